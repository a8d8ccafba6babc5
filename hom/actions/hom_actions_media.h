#pragma once

#include <memory>

#include "core/vec.h"
#include "hom/actions/hom_action.h"

namespace cutscene {
class VFXEntry;
class Video;
class VideoObject;
}  // namespace cutscene

namespace hom {

// The keywords that play sound, music, videos and cutscenes, open dialogs and stories, write the
// journal, and keep an item locked to an object of a playing video. Most do their work in Execute
// and are done at once; START_STORY waits while another story shows, and SYNC_TO_VIDEO stays
// pending for as long as its video object lives. Complaints are BADDATA lines beginning with the
// record's name. Main thread only.

// TRIGGER_SOUND: plays Var1 as the kind Var2 says: "instant" (or any other text), "loop",
// "sting", "music", "set" (re-selected even when current with a Var3) or "event" (a room sound
// event); a plain sound event without a kind.
class HOMActionTriggerSound : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// START_CUTSCENE: a cutscene item named Var1 over the whole screen in front of the room, or, with
// a target and a Var2 empty or beginning with 0, over the target's rectangle just behind it.
class HOMActionStartCutscene : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// PLAY_VIDEO: the video state plays the video Var1 and then returns to the current state; Var2
// runs on the room once the video is over, or at once when the video state refuses it.
class HOMActionPlayVideo : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// SYNC_TO_VIDEO: the target item follows the object Var2 of the video item Var1: it takes the
// object's alpha, rotation, scale and position every frame. It waits for the video item's video
// to exist, and ends when the video item goes before that or when the video is handed back.
class HOMActionSyncToVideo : public HOMAction {
 public:
  using HOMAction::HOMAction;
  // Stops listening to the item registry and the cutscene entry manager.
  ~HOMActionSyncToVideo() override;
  void Execute() override;
  void Tick(float seconds) override;
  bool HasValue1() const override { return videoObject != nullptr; }
  bool HasValue2() const override { return videoObject != nullptr; }
  bool HasValue3() const override { return videoObject != nullptr; }
  bool HasOffset() const override { return videoObject != nullptr; }
  Vec2 GetOffset() const override { return offset; }
  bool BlocksPlayer() const override { return false; }
  bool IsPersistent() const override { return true; }
  // Runs for as long as the object lives, however long the video plays, rather than the run
  // timer's seconds.
  bool IsDone() const override { return done; }

  // The video item while its video is being waited for; then null.
  ItemRef videoItem;
  // The video item's video and the object followed, while it lives.
  cutscene::Video* video = nullptr;
  cutscene::VideoObject* videoObject = nullptr;
  Vec2 offset;

 private:
  // Finds the object once the video item has its video.
  void LookUp();
  void StopListening();
  static void OnEntryReleased(cutscene::VFXEntry* entry, void* listener, void* userData);
};

// START_VIDEO_OVERLAY: a video overlay plays Var1 with the player kind Var2 ("video" when empty)
// over the action's room (else the target's).
class HOMActionStartVideoOverlay : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// START_DIALOG and START_DIALOG_HIDE: the dialog overlay plays the dialog scene Var1 over the
// room, with the end actions Var2 and the background effect Var3; the hiding one hides the target
// item while the dialog runs. A dialog already open is not opened twice.
class HOMActionStartDialog : public HOMAction {
 public:
  enum class Hide { kNo, kYes };
  HOMActionStartDialog(HOMItem* target, const ActionInfo* record, HOMRoom* room, Hide hide)
      : HOMAction(target, record, room), hideItem(hide == Hide::kYes) {}
  void Execute() override;

  bool hideItem;
};

// END_DIALOG: the dialog overlay named Var1 is closed, which cuts its dialog short.
class HOMActionEndDialog : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// START_STORY and START_STORY_FADE: a story overlay shows the story Var1 with the end actions
// Var2 and the opening and closing animations named in Var3; the fading one comes in through
// "fadetoblack". While another story shows, it waits and opens once that one has gone.
class HOMActionStartStory : public HOMAction {
 public:
  enum class Fade { kNo, kYes };
  HOMActionStartStory(HOMItem* target, const ActionInfo* record, HOMRoom* room, Fade fadeIn)
      : HOMAction(target, record, room), fade(fadeIn == Fade::kYes) {}
  void Execute() override;
  void Tick(float seconds) override;
  // Waits however long the story before it shows, rather than the run timer's seconds.
  bool IsDone() const override { return done; }

  bool fade;

 private:
  // Opens the story unless another still shows.
  void TryOpen();
};

// ADD_JOURNAL and SHOW_JOURNAL: the journal entry Var1 gains the pages Var2 and the room hears of
// the record's item; the showing one also opens the journal screen when the entry has new pages,
// and with an empty Var1 just opens it.
class HOMActionJournal : public HOMAction {
 public:
  enum class Show { kNo, kYes };
  HOMActionJournal(HOMItem* target, const ActionInfo* record, HOMRoom* room, Show showScreen)
      : HOMAction(target, record, room), show(showScreen == Show::kYes) {}
  void Execute() override;

  bool show;
};

std::unique_ptr<HOMAction> CreateTriggerSoundAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartCutsceneAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreatePlayVideoAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSyncToVideoAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartVideoOverlayAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartDialogAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartDialogHideAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateEndDialogAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartStoryAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartStoryFadeAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateAddJournalAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateShowJournalAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
