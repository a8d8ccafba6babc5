#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cutscene/dialog/dialog.h"
#include "hom/popups/hom_overlay.h"
#include "hom/scene_refs.h"

namespace hom {
class HOMItem;
class HOMRoom;

// Shows the subtitles a scene's bubble text names, following the runner's voice-over time. A
// text that names no subtitle group (or no subtitle player to be had) reports finished at once,
// and the runner shows its bubble texts unchanged from then on.
class HOMDialogSubtitleListener : public cutscene::DialogListener {
 public:
  // The runner is not owned; it owns this listener.
  explicit HOMDialogSubtitleListener(const cutscene::DialogRunner* dialog) : dialog_(dialog) {}

  // Makes the subtitle player on first use (none while no maker is installed).
  void OnText(const std::string& text) override;
  // Takes the line at the runner's voice-over time; true when it changed.
  bool Update(float dt) override;
  std::string GetText() const override { return text_; }

 private:
  const cutscene::DialogRunner* dialog_;
  std::unique_ptr<cutscene::SubtitlePlayer> subtitles_;
  std::string text_;
};

// The dialog overlay (type kOverlayDialog, named "dialog" until SetDialog names it after its
// dialog): plays a dialog scene over a room through the cutscene library's runner, hides the
// scene item the dialog stands in for while it runs, runs the actions the dialog's choices name
// on the room and, once the dialog has finished, its own end actions, exactly once. Clicks and
// pointer moves stop here; keys pass on. A newer dialog replaces it at once (CloseNow: no end
// actions); Close while the runner plays cuts the dialog short and waits for it to finish.
//
// When its room is released the overlay follows to the released room's parent (none: actions
// and end actions are dropped and the linked item's group is not touched); a linked item that
// is destroyed is forgotten. The system options' CreateDialogElement makes it. Main thread only.
class HOMDialogElement : public HOMOverlay {
 public:
  static constexpr const char* kName = "dialog";

  // The room is not owned and may be null.
  HOMDialogElement(HOMRoom* room, std::string endActions);
  ~HOMDialogElement() override;

  // Names the dialog scene to play; the overlay takes its name. Always true.
  virtual bool SetDialog(const std::string& dialogName);
  // Shows the item linked before (forgetting it) and links this one (null: none).
  void SetLinkedItem(HOMItem* item);
  // Shows or hides the linked item: every item of the room in its first group when it has
  // groups, else the item alone; forget drops the link afterwards.
  enum class Link { kKeep, kForget };
  void ShowLinkedItem(bool show, Link link);
  // Runs the end actions on the room unless they have run: emptied first, so a second call does
  // nothing.
  void RunEndActions();

  // The other answers are the base's: not full screen, exclusive, running behind or in front;
  // it pauses the game, lets the HUD show and the room play its sounds.
  bool ReplacesSameType() const override { return true; }
  bool AllowsHUDInput() const override { return true; }

  // The animation name is not used; an empty effect is the system options' dialog effect.
  bool Start(const std::string& openAnimation, const std::string& effect) override;
  void Close(const std::string& closeAnimation) override;
  void CloseNow() override;
  void Update(float dt) override;
  // The runner stands still for the frame.
  void UpdateIdle() override;
  void Render(const Vec2& origin, float scale) override;
  void RenderUI(const Vec2& origin, float scale) override;

  // Keys pass on (the base's answer); clicks and pointer moves stop here (the base's too).
  // No hint now.
  int RequestHint(int /*kind*/) override { return 2; }

  // The room the dialog plays over (not owned); may be null.
  HOMRoom* GetRoom() const { return room_; }
  HOMItem* GetLinkedItem() const { return linkedItem_; }
  const std::string& GetDialogName() const { return dialogName_; }
  // The action names run once the dialog has finished; empty once they have run.
  const std::string& GetEndActions() const { return endActions_; }
  cutscene::DialogRunner* GetRunner() const { return runner_.get(); }

 private:
  static void OnRoomReleased(HOMRoom* room, void* listener, void* userData);
  uint64_t ListenerId() const { return reinterpret_cast<uintptr_t>(this); }
  void RunActions(const std::string& actions);
  // The runner has finished: idle, every actor gone.
  bool RunnerFinished() const { return runner_->IsIdle() && runner_->HasNoActors(); }

  RoomRef room_;
  ItemRef linkedItem_;
  std::unique_ptr<cutscene::DialogRunner> runner_;
  std::string dialogName_;
  std::string endActions_;
  bool rendersInUI_ = false;
  bool skipsEndActionsOnExit_ = true;
  bool paused_ = false;
};

}  // namespace hom
