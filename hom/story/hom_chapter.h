#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/notify_event.h"

namespace hom {

struct ChapterInfo;
class ChapterData;
class GlobalHintData;
class GoalData;
class HOMOverlay;
class HOMRoom;
class RoomData;

// The chapter manager. Starting a chapter makes the saved progress consistent with it (earlier
// global hints and goals count as started and done, the chapter's items, keywords and actions
// are applied, the chapter is recorded as the current one), then presents it: the game moves to
// the chapter's room, queues the chapter card, plays the chapter's cutscene in front of the card
// and runs the chapter's end actions once the card has faded out. One chapter at a time runs
// through this cycle; the card's closing ends it.
//
// The chapter card is an overlay of the chapter type made by the item-kind library, which
// installs its maker at start-up (SetCardMaker); the card reads its timing and presentation
// switches here and fires the four card events.
//
// Life cycle: one manager, built on first use by Instance over the process's chapter, global
// hint, goal and room tables; the save store calls ResetInstance when a profile is added or
// selected, the system options' shutdown calls ShutdownInstance. Main thread only.
class HOMChapter {
 public:
  // Whether the chapter is reached by play (the game state, the chapter action: inconsistencies
  // are logged, cheat actions do not run) or jumped to by the developer chapter menu (no
  // warnings, cheat actions run).
  enum class Reached { kByJump, kByPlay };
  // Whether the game state loads the chapter's room at once, before the chapter is applied.
  enum class RoomLoad { kKeep, kLoad };
  // Makes the chapter card for the chapter's name; null when it cannot.
  using CardMaker = std::unique_ptr<HOMOverlay> (*)(const std::string& chapterName);

  static HOMChapter& Instance();
  // Resets the process's manager when it was built; never builds it (a profile loaded before
  // any chapter started has nothing to forget).
  static void ResetInstance();
  // Shuts the process's manager down when it was built, puts the card's settings back to their
  // defaults (the game sets its own at start-up) and takes the card maker out.
  static void ShutdownInstance();
  // The process's manager started with these arguments.
  static bool StartChapter(const std::string& name, Reached reached, RoomLoad load);
  // Null takes the installed maker out.
  static void SetCardMaker(CardMaker maker) { cardMaker_ = maker; }
  static CardMaker GetCardMaker() { return cardMaker_; }

  // The tables must outlive the manager. Listens to the popup manager (overlays started, closing
  // and removed) and the room manager (rooms loaded).
  HOMChapter(const ChapterData& chapters, GlobalHintData& hints, const GoalData& goals, const RoomData& rooms);
  ~HOMChapter();
  HOMChapter(const HOMChapter&) = delete;
  HOMChapter& operator=(const HOMChapter&) = delete;

  // Refused (logged, false, nothing changed) while another chapter is presented and for an
  // unknown name; otherwise applies the chapter and starts presenting it.
  bool Start(const std::string& name, Reached reached, RoomLoad load);
  // Play begins on a profile that has no chapter recorded yet (a new game, or a save from before
  // chapters were recorded): the chapter its progress stands in (ChapterData's keyword walk) is
  // recorded as the current one, neither applied nor presented. Play sets the next chapter's
  // keywords before that chapter starts; without the record, the walk would already answer the
  // next chapter and its start would count as a restart of it.
  void RecordChapterOfProgress();
  // The card has faded out and the player sees the chapter's room: a chapter with a message
  // ("Desc") has it shown by the current game state (HOMGameState::ShowChapterMessage, with the
  // chapter's number, 1 for the first); a state that does not show it itself leaves it to the
  // room, as a global hint's text is shown, the chapter's number appended to the text key.
  void ShowChapterMessage();
  // The card has faded out: the chapter's end actions run on the current state's room.
  void RunEndActions();
  // Idle again: no current chapter, no presentation step taken.
  void Reset();
  // Reset, and the listeners go.
  void Shutdown();

  const ChapterInfo* GetCurrent() const { return current_; }
  bool HasRoomChangeStarted() const { return roomChangeStarted_; }
  bool IsCardShown() const { return cardShown_; }
  bool HasCutsceneStarted() const { return cutsceneStarted_; }

  // The card's timing (seconds, fade-speed factors) and presentation switches.
  static constexpr float kCardTime = 5.0f;
  static constexpr float kCardTimeScale = 1.0f;
  static constexpr float kCardSkipSpeed = 4.0f;
  float cardTime = kCardTime;
  float cardTimeScale = kCardTimeScale;
  float cardSkipSpeed = kCardSkipSpeed;
  // While the card fades out: its texts follow the background's fade.
  bool fadeTextWithCard = false;
  // While the card fades out: its picture follows the background's fade.
  bool syncFades = false;
  // The card's picture and background fade in from black, over a dark room without a background
  // picture.
  bool fadeInFromBlack = false;
  // A click that ends the card's hold speeds its fade-out up by cardSkipSpeed.
  bool clickSpeedsFade = false;

  // Fired by the card: when it starts (with the chapter), on its first visible frame, when its
  // time is up or the player clicks it, and when it has faded out.
  num::NotifyEventEx<HOMOverlay, const ChapterInfo> OnCardShown;
  num::NotifyEventEx<HOMOverlay, const ChapterInfo> OnCardVisible;
  num::NotifyEventEx<HOMOverlay, const ChapterInfo> OnCardTimeUp;
  num::NotifyEventEx<HOMOverlay, const ChapterInfo> OnCardGone;

 private:
  enum class Warnings { kSilent, kLogged };

  void Listen();
  void RestoreCardSettings();
  static void OnOverlayStarted(HOMOverlay* overlay, void* listener, void* userData);
  static void OnOverlayClosing(HOMOverlay* overlay, void* listener, void* userData);
  static void OnOverlayRemoved(HOMOverlay* overlay, void* listener, void* userData);
  static void OnRoomLoaded(HOMRoom* room, void* listener, void* userData);

  void SwitchProfileMode(const ChapterInfo& chapter);
  void ForceRoomLoad(const ChapterInfo& chapter);
  void ApplyGlobalHints(const ChapterInfo& chapter);
  void ApplyGoals(const ChapterInfo& chapter);
  void ApplyItems(const ChapterInfo& chapter, Warnings warnings);
  void ApplyKeywords(const ChapterInfo& chapter, Warnings warnings);
  void RecordChapter(const ChapterInfo& chapter, const ChapterInfo* previous);
  void ChangeToChapterRoom();
  void ShowChapterCard();
  void ReleaseOtherRoomResources();
  void StartChapterCutscene();

  inline static CardMaker cardMaker_ = nullptr;

  const ChapterData& chapters_;
  GlobalHintData& hints_;
  const GoalData& goals_;
  const RoomData& rooms_;
  const ChapterInfo* current_ = nullptr;
  // The queued card, until the manager is idle again.
  const HOMOverlay* card_ = nullptr;
  bool roomChangeStarted_ = false;
  bool cardShown_ = false;
  bool cutsceneStarted_ = false;
  bool forcingRoomLoad_ = false;
};

}  // namespace hom
