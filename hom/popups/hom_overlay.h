#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "ui/widget_ref.h"

namespace background {
class BGScene;
}

namespace hom {

class HOMMinigameOverlayAnim;
class HOMOverlayEffect;

// The kinds of screen overlay; 0 is the base's.
enum OverlayType : int {
  kOverlayUnknown = 0,
  kOverlayMinigame = 1,
  kOverlayDialog = 2,
  kOverlayStory = 3,
  kOverlayTutorial = 4,
  kOverlayChapter = 5,
  kOverlayVideo = 6,
};

// Which animation an overlay is playing.
enum class OverlayAnimState { kNone = 0, kOpening = 1, kClosing = 2 };

// Which button of a pointer went up.
enum class PointerButton { kPrimary, kSecondary };

// An overlay's answer to the game state's save attempt: go on with the state's own saving, the
// attempt is done without it, or saving is refused for now.
enum class SaveVerdict : int { kGoOn = 0, kDone = 1, kRefused = 2 };

// A screen layer above the room (a running mini-game, a dialog, a story page, a tutorial step,
// the chapter card, a video). Overlays are not widgets: each kind derives from this class and is
// handed to the popup manager (HOMPopupManager::QueuePopup), which owns it from then on, starts
// it, updates or pauses it every frame, offers it input from the front of its list down, draws
// it, closes it and deletes it once it is closed.
//
// The virtual operations are the questions the manager asks; the comment of each gives the
// base's answer. Opening and closing animations and background effects are made by name for an
// overlay through the slots of hom_overlay_effect.h (HOMOverlayAnims, HOMOverlayEffects); the
// base owns the running one of each. A name nobody makes leaves the overlay without it, so it
// opens or closes at once. A closing animation marks its overlay closed when it ends.
// Main thread only.
class HOMOverlay {
 public:
  // Type 0, enabled, nothing started, requested or closed; the panel is not owned.
  HOMOverlay(const std::string& name, ui::UIWidget* panel);
  // Deletes the animation and the effect.
  virtual ~HOMOverlay();
  HOMOverlay(const HOMOverlay&) = delete;
  HOMOverlay& operator=(const HOMOverlay&) = delete;

  // "Minigame", "Dialog", "Story", "Tutorial", "Chapter"; "Unknown" for any other type (the
  // video's included).
  static std::string GetTypeName(int type);

  // --- Questions of the manager ----------------------------------------------------------------

  // False. A full-screen overlay hides what lies under it.
  virtual bool IsFullScreen() const { return false; }
  // Whether the entries behind it are drawn: false behind an effect that hides the scene; else
  // true while animating, else not IsFullScreen.
  virtual bool IsSeeThrough() const;
  // False. An exclusive request closes every live overlay first; a running one holds the queue.
  virtual bool IsExclusive() const { return false; }
  // False. Such a request closes the live overlays of its type first.
  virtual bool ReplacesSameType() const { return false; }
  // True: the game counts as paused while the overlay is listed.
  virtual bool PausesGame() const { return true; }
  // False: the overlays behind it are paused unless they keep running.
  virtual bool RunsBehind() const { return false; }
  // True. A closed overlay answering false is parked until it agrees.
  virtual bool CanDelete() const { return true; }
  // False: the HUD hides its button while a live overlay answers false.
  virtual bool AllowsHUDInput() const { return false; }
  // True: the HUD closes its sliding panels while a live overlay answers false.
  virtual bool ShowsHUD() const { return true; }
  // True: the room plays no room sounds while a live overlay answers false.
  virtual bool AllowsRoomAudio() const { return true; }
  // False: tutorial triggers wait while a live overlay animates or answers true.
  virtual bool HoldsTutorialTriggers() const { return false; }
  // False: while popups are up only overlays answering true are updated and get input.
  virtual bool TakesInputOverPopups() const { return false; }
  // False: an overlay answering true is moved to the front after every update.
  virtual bool StaysInFront() const { return false; }
  // Null: the scene that takes the raw pointer input while the overlay is in front.
  virtual background::BGScene* GetScene() const { return nullptr; }
  // True while close is requested, it runs behind others or it animates: it is updated even
  // behind an overlay that pauses the rest.
  virtual bool KeepsRunning() const;
  // False: what the overlay shows has not ended yet. True: its content is over (a mini-game that
  // is leaving) and the overlay closes by itself; nothing more is to be done with it.
  virtual bool IsContentFinished() const { return false; }

  // --- Questions of the overlay animations -----------------------------------------------------

  // True: an animation that holds a captured picture of the overlay captures it again only while
  // the overlay answers true, and a kind that cannot tell is taken again every frame.
  virtual bool IsContentChanged() const { return true; }
  // Null: the panel the overlay currently shows as its frame.
  virtual ui::UIWidget* GetFramePanel() const { return nullptr; }

  // --- Life ------------------------------------------------------------------------------------

  // Called once when the manager opens the overlay: marks it started, makes and starts the named
  // effect (replacing the running one) and plays the named opening animation. The answer is the
  // animation's answer to its first update, false without an animation.
  virtual bool Start(const std::string& openAnimation, const std::string& effect);
  // Plays the named closing animation (none while the application quits) and tells the effect
  // to end; closed at once when neither is left, else by the animation's end or, once the
  // effect has gone, by the manager's next close. Sets the close request.
  virtual void Close(const std::string& closeAnimation);
  // Close without animation.
  virtual void CloseNow() { Close(std::string()); }
  // Every frame while it runs: advances the animation, deleted once its time ran out, and the
  // effect, deleted once finished.
  virtual void Update(float dt);
  // Every frame while it is paused: Update with a time step of 0.
  virtual void UpdateIdle() { Update(0.0f); }

  // --- Drawing ---------------------------------------------------------------------------------

  virtual void Render(const Vec2& origin, float scale) = 0;
  // Just before Render: the background effect, unless an animation runs and the effect does not
  // draw during animations.
  virtual void RenderEffect(const Vec2& origin, float scale);
  // After the room, for the front-most started overlay only: nothing in the base.
  virtual void RenderUI(const Vec2& /*origin*/, float /*scale*/) {}
  // Drawn with the room's front layer; the base draws nothing there.
  virtual void RenderWithRoomFront(const Vec2& /*origin*/, float /*scale*/) {}
  // The overlay's title; none for the base.
  virtual std::string GetTitle() const { return std::string(); }
  virtual void RenderDebug(const Vec2& /*origin*/, float /*scale*/) {}

  // --- Input: true consumes --------------------------------------------------------------------

  // False.
  virtual bool OnKeyDown(int /*key*/) { return false; }
  // A button of a numbered pointer other than the first went up over the scene: true.
  virtual bool OnClickIndexed(int /*pointer*/, const Vec2& /*position*/, PointerButton /*button*/) { return true; }
  // A button went down over the scene: false, so that kinds that do not look at presses leave
  // them to the room as before.
  virtual bool OnMouseDown(const Vec2& /*position*/, PointerButton /*button*/) { return false; }
  // A button went up over the scene: true.
  virtual bool OnClick(const Vec2& /*position*/, PointerButton /*button*/) { return true; }
  // A button went up over a widget: true.
  virtual bool OnUIClick(const Vec2& /*position*/, PointerButton /*button*/) { return true; }
  // True.
  virtual bool OnMouseMove(const Vec2& /*position*/) { return true; }
  // True: the room is not refreshed while the overlay takes part in input.
  virtual bool HandlesRoomRefresh() { return true; }
  // Speeds the running animation up to its end (its fast flag); nothing without one.
  virtual void SkipAnimation();

  // --- Saving ----------------------------------------------------------------------------------

  // True: the overlay looks after a save attempt of that context itself.
  virtual bool HandlesSave(int /*context*/) const { return true; }
  // kDone when HandlesSave, else kGoOn.
  virtual SaveVerdict GetSaveVerdict(int context) const {
    return HandlesSave(context) ? SaveVerdict::kDone : SaveVerdict::kGoOn;
  }

  // --- Hints and the developer dump ------------------------------------------------------------

  // True: the overlay shows a hint of that kind.
  virtual bool ShowHint(int /*kind*/) { return true; }
  // 0 no hint, 1 hint given, 2 not now: 1 when ShowHint gives one, else 0.
  virtual int RequestHint(int kind) { return ShowHint(kind) ? 1 : 0; }
  // Logs "OVERLAY TYPE : " and the type's name.
  virtual void DebugPrint() const;

  // --- State -----------------------------------------------------------------------------------

  const std::string& GetName() const { return name_; }
  int GetType() const { return type_; }
  ui::UIWidget* GetPanel() const { return panel_; }
  OverlayAnimState GetAnimState() const { return animState_; }
  bool IsAnimating() const { return animState_ != OverlayAnimState::kNone; }
  bool IsStarted() const { return started_; }
  bool IsCloseRequested() const { return closeRequested_; }
  // A closed overlay is finished and removed by the manager's next active update.
  bool IsClosed() const { return closed_; }
  bool IsLive() const { return !closed_; }
  // A disabled overlay is skipped by the manager's update, drawing and input.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Asks the manager to close the overlay on its next full update.
  void RequestClose() { closeRequested_ = true; }
  // Finished without closing: the manager drops an overlay that never started so. A closing
  // animation marks its overlay so when it ends.
  void MarkClosed() { closed_ = true; }

  // Replaces the running animation by a new one of that name (none for a name nobody makes),
  // opening or closing: the overlay's own Update(0), then the animation's Start and Update(0).
  // The answer is the animation's to that update; false without one.
  bool PlayAnimation(const std::string& name, OverlayAnimState mode);
  // The running opening or closing animation; null when none.
  HOMMinigameOverlayAnim* GetAnimation() const { return animation_.get(); }
  // The running background effect; null when none.
  HOMOverlayEffect* GetEffect() const { return effect_.get(); }
  // The rectangle the overlay covers, in normalised screen units: the whole screen unless the
  // kind sets it. A drop shadow frames it.
  const Vec2& GetRectPosition() const { return rectPosition_; }
  const Vec2& GetRectSize() const { return rectSize_; }

 protected:
  void SetType(int type) { type_ = type; }
  // The manager finds an overlay by its name.
  void SetName(const std::string& name) { name_ = name; }
  // A kind that finds its panel only when it starts; not owned.
  void SetPanel(ui::UIWidget* panel) { panel_ = ui::WidgetRef(panel); }
  void SetAnimState(OverlayAnimState state) { animState_ = state; }
  void SetRect(const Vec2& position, const Vec2& size) {
    rectPosition_ = position;
    rectSize_ = size;
  }

 private:
  std::string name_;
  int type_ = kOverlayUnknown;
  ui::WidgetRef panel_;
  std::unique_ptr<HOMMinigameOverlayAnim> animation_;
  std::unique_ptr<HOMOverlayEffect> effect_;
  OverlayAnimState animState_ = OverlayAnimState::kNone;
  Vec2 rectPosition_{0.0f, 0.0f};
  Vec2 rectSize_{1.0f, 1.0f};
  bool started_ = false;
  bool closeRequested_ = false;
  bool closed_ = false;
  bool enabled_ = true;
};

}  // namespace hom
