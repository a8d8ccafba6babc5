// How the hidden-object game state hands mouse and key events on: the front overlay's scene,
// touch scrolling, the popup manager and, last, the room.

#include "app/flow/game_flow_manager.h"
#include "app/flow/transition.h"
#include "graphics/screen.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/input/hom_touch_scroll.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/states/hom_game_state.h"
#include "ui/dev/console.h"
#include "ui/dev/debug_menu.h"
#include "ui/ui_manager.h"
#include "vfx/background/bg_scene.h"

using hom::HOMPopupManager;

namespace {

// Button 0 is the primary one, and other numbers count as secondary.
hom::PointerButton ButtonOf(const input::ButtonState& button) {
  return button.button == 0 ? hom::PointerButton::kPrimary : hom::PointerButton::kSecondary;
}

bool UsesMultiTouch() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  return options && options->UsesMultiTouch();
}

// A half runs until both its phase counters have gone below 0.
bool IsRunning(gameflow::GameTransition& half) { return half.Motion().remaining >= 0.0f || half.Hold().remaining >= 0.0f; }

// Keys go to whoever edits text, and to nobody while the console is open.
bool KeysTakenElsewhere() {
  // The console is tested first, so keys are withheld while it is open even if no text widget has
  // the focus.
  return console::Console::IsConsoleOpen() || ui::UIManager::Instance().GetFocusedTextWidget() != nullptr;
}

// The cutscene bars see clicks and keys only while a non-interactive scene plays.
bool CutsceneBarsTakeClick() {
  hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
  // OnClick both handles the click and reports whether it was used, so it is called once per click
  // and only while the bars have clients.
  return bars.HasClients() && bars.OnClick();
}

bool CutsceneBarsTakeKey(uint32_t key) {
  hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
  return bars.HasClients() && bars.OnKey(key);
}

}  // namespace

// ---- questions of the routing ----

hom::HOMTouchScroll* HOMGameState::ActiveTouchScroll() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  // Null covers both missing options and touch scrolling that is switched off, which lets callers
  // settle both with one test.
  return options && options->UsesTouchScroll() ? hom::HOMTouchScroll::Instance() : nullptr;
}

background::BGScene* HOMGameState::FrontScene() { return HOMPopupManager::Instance().GetFrontScene(); }

bool HOMGameState::IsLocked(int kind) { return hom::HOMInteractionManager::Instance().IsInputLocked(kind); }

gameflow::GameTransition* HOMGameState::CurrentHalf() const {
  // The outgoing half goes first; the incoming one is considered only after fromTransition_ has
  // been cleared.
  return fromTransition_ ? fromTransition_.get() : toTransition_.get();
}

// Besides answering whether a transition stops the click, this speeds up a running half that has a
// faster speed set. A speed-up of 1.0 or less changes nothing.
bool HOMGameState::MeetTransitionHalf() {
  gameflow::GameTransition* half = CurrentHalf();
  if (!half || !IsRunning(*half)) return false;
  if (half->GetSpeedUp() > 1.0f) half->SetSpeed(half->GetSpeedUp());
  // The outgoing half blocks clicks for as long as it runs, the incoming one only if it does not
  // let the state update.
  return half == fromTransition_.get() || !half->AllowsStateUpdate();
}

bool HOMGameState::IsInputRefused(int /*kind*/, hom::PointerButton /*button*/, const Vec2& /*point*/) {
  if (fromTransition_) return true;
  const gameflow::ScreenTransitions* screen = gameflow::GameFlowManager::Instance().GetTransitions();
  return screen && screen->IsRunning();
}

void HOMGameState::UpdateTouchScroll(float dt) {
  hom::HOMTouchScroll* scroll = ActiveTouchScroll();
  if (!scroll) return;
  scroll->Update(dt);
  // The time gathered here is what ReleaseTouchScroll compares to recognise a double release.
  if (CountsTouchTime()) touchTime_ += dt;
}

// ---- buttons ----

void HOMGameState::OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) {
  if (hom::HOMTouchScroll* scroll = ActiveTouchScroll()) scroll->OnPress(0, pointer.position);
  HandleButtonDown(button, pointer);
}

void HOMGameState::OnButtonDownN(int index, const input::ButtonState& button, const input::PointerState& pointer) {
  // Index 0 is dropped because OnButtonDown already handles the first pointer; taking it here too
  // would deliver that press twice.
  if (index > 0 && UsesMultiTouch()) HandleButtonDown(button, pointer);
}

void HOMGameState::HandleButtonDown(const input::ButtonState& button, const input::PointerState& pointer) {
  const Vec2& point = pointer.position;
  // Both answers are kept for the rest of the press, since held, move and release events depend on
  // where the press began. They are set before the early returns, so a press that goes nowhere is
  // remembered as well.
  pressOverWidget_ = ui::UIManager::Instance().IsOverUI(point);
  // A click on the open debug menu is the menu's alone: the room behind must not take it too.
  pressRefused_ = IsInputRefused(0, ButtonOf(button), point) || dd::DebugMenu::Instance().Covers(point);
  // MeetTransitionHalf stands first so that a click speeds up the transition even when it lands on
  // a widget or is refused.
  if (MeetTransitionHalf() || pressOverWidget_ || pressRefused_) return;
  if (hom::HOMDevEditor* editor = OpenEditorNow()) {
    editor->OnButtonDown(button.button, point);
    return;
  }
  // From here the order is the front scene, the mouse lock, the popups and then the room, and the
  // first taker ends the walk.
  if (background::BGScene* scene = FrontScene()) {
    scene->OnMouseClick(button, pointer);
    return;
  }
  if (IsLocked(hom::kLockMouse)) return;
  if (HOMPopupManager::Instance().OnMouseDown(point, ButtonOf(button))) return;
  if (inputBlock_ != InputBlock::kFree || !room_) return;
  room_->OnButtonDown(ButtonOf(button), point);
}

void HOMGameState::OnButtonHeld(const input::ButtonState& button, const input::PointerState& pointer) {
  const Vec2& point = pointer.position;
  // The refusal is asked again because a transition may have started after the button went down.
  if (pressOverWidget_ || pressRefused_ || IsInputRefused(0, ButtonOf(button), point)) return;
  if (hom::HOMDevEditor* editor = OpenEditorNow()) {
    editor->OnButtonHeld(button.button, point);
    return;
  }
  if (background::BGScene* scene = FrontScene()) {
    scene->OnMouseDown(button, pointer);
    return;
  }
  if (IsLocked(hom::kLockMouse) || inputBlock_ != InputBlock::kFree || !room_) return;
  room_->OnButtonHeld(ButtonOf(button), point);
}

void HOMGameState::OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) {
  HandleButtonUp(0, button, pointer);
}

void HOMGameState::OnButtonUpN(int index, const input::ButtonState& button, const input::PointerState& pointer) {
  if (index > 0 && UsesMultiTouch()) HandleButtonUp(index, button, pointer);
}

// Returns true when the release ended a drag, so that scrolling does not also count as a click.
// Otherwise it looks for a double release, which sets the zoom to 1.0, and lets the click go on.
bool HOMGameState::ReleaseTouchScroll(const Vec2& point) {
  hom::HOMTouchScroll* scroll = ActiveTouchScroll();
  if (!scroll) return false;
  // Read before OnRelease, which ends the press this question is about.
  const bool dragged = scroll->IsDragBeyondThreshold();
  scroll->OnRelease(0);
  if (dragged) return true;
  if (!CountsTouchTime()) return false;
  const float reach = kDoubleReleasePixels * g_screen.inverseWidth;
  const Vec2 moved = point - lastRelease_;
  // The limit in pixels is turned into a fraction of the screen width, and squares are compared to
  // avoid a root. For example, a limit of 20 pixels at a width of 1000 gives 0.02, so the squared
  // distance must be below 0.0004.
  if (touchTime_ < kDoubleReleaseSeconds && Vec2::Dot(moved, moved) < reach * reach) {
    scroll->ZoomTo(1.0f, false, false);
  }
  touchTime_ = 0.0f;
  lastRelease_ = point;
  return false;
}

void HOMGameState::HandleButtonUp(int index, const input::ButtonState& button, const input::PointerState& pointer) {
  const Vec2& point = pointer.position;
  // The flags are copied and cleared at once, so none of the returns below can leave them set for
  // the next press.
  const bool pressOverWidget = pressOverWidget_;
  const bool pressRefused = pressRefused_;
  pressOverWidget_ = false;
  pressRefused_ = false;
  // The scroll hears of the release before the tests that follow, so a transition or a refused
  // press cannot leave its drag open.
  if (index == 0 && ReleaseTouchScroll(point)) return;
  if (MeetTransitionHalf() || pressRefused || dd::DebugMenu::Instance().Covers(point)) return;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  const hom::PointerButton which = ButtonOf(button);
  background::BGScene* scene = FrontScene();
  hom::HOMDevEditor* editor = OpenEditorNow();
  // A click belongs to the UI if either end of it was over a widget. An open editor then ignores
  // it, but the front scene still gets its release.
  if (pressOverWidget || ui::UIManager::Instance().IsOverUI(point)) {
    if (editor) return;
    if (scene) {
      scene->OnMouseUp(button, pointer);
      return;
    }
    if (CutsceneBarsTakeClick()) return;
    if (IsLocked(hom::kLockMouse) || popups.OnUIClick(point, which) || inputBlock_ != InputBlock::kFree) return;
    // The room learns of a click on the UI through a call of its own, so it can tell it from a
    // click on its items.
    if (room_) room_->OnButtonUpOverUI(which, point);
    return;
  }
  if (editor) {
    editor->OnButtonUp(button.button, point);
    return;
  }
  if (scene) {
    scene->OnMouseUp(button, pointer);
    return;
  }
  if (CutsceneBarsTakeClick() || IsLocked(hom::kLockMouse)) return;
  // The first pointer and the further ones have separate calls, here and in the room below; the
  // index is passed along for the latter.
  const bool taken = index == 0 ? popups.OnClick(point, which) : popups.OnClickIndexed(index, point, which);
  if (taken || inputBlock_ != InputBlock::kFree || !room_) return;
  if (index == 0) {
    room_->OnButtonUp(which, point);
  } else {
    room_->OnButtonUpIndexed(index, which, point);
  }
}

// ---- moves and the wheel ----

void HOMGameState::OnMove(const Vec2& from, const Vec2& to) {
  // A press that began on a widget or was refused must not drag things in the scene or the room,
  // so moves are dropped until the release clears the flags.
  if (pressOverWidget_ || pressRefused_) return;
  if (hom::HOMDevEditor* editor = OpenEditorNow()) {
    editor->OnMove(from, to);
    return;
  }
  if (background::BGScene* scene = FrontScene()) {
    scene->OnMouseMove(from, to);
    return;
  }
  // The scroll gets the drag before the mouse lock and the popups are asked, so neither of them
  // stops it.
  if (hom::HOMTouchScroll* scroll = ActiveTouchScroll()) scroll->OnDrag(from, to);
  if (IsLocked(hom::kLockMouse)) return;
  if (HOMPopupManager::Instance().OnMouseMove(0, to) || inputBlock_ != InputBlock::kFree || !room_) return;
  room_->OnMouseMove(from, to);
}

void HOMGameState::OnWheel(int step, const input::PointerState& pointer) {
  if (hom::HOMDevEditor* editor = OpenEditorNow()) {
    editor->OnWheel(step);
    return;
  }
  if (hom::HOMTouchScroll* scroll = ActiveTouchScroll()) {
    // The point (0.5, 0.5) is the middle of the screen, so the wheel zooms about the centre
    // wherever the pointer is; a negative step reverses the change.
    scroll->ZoomAt(Vec2(0.5f, 0.5f), kWheelZoomStep * static_cast<float>(step));
  }
  if (background::BGScene* scene = FrontScene()) {
    scene->ForwardEditorInput(step, pointer);
    return;
  }
  if (IsLocked(hom::kLockMouse) || inputBlock_ != InputBlock::kFree || !room_) return;
  room_->OnMouseWheel(step, pointer);
}

// ---- keys ----

void HOMGameState::OnKeyDown(const input::KeyState& key) {
  if (KeysTakenElsewhere()) return;
  // The save-level keys and an open editor come before the front scene, so they work while a scene
  // is showing. The debug keys, popups and room come after it.
  if (HandleSaveLevelKey(key.code) || HandleOpenEditorKey(key.code)) return;
  if (background::BGScene* scene = FrontScene()) {
    scene->OnKeyDown(key);
    return;
  }
  if (HandleDebugMenuKeys(key.code) || HandleDebugKeys(key.code)) return;
  if (CutsceneBarsTakeKey(key.code)) return;
  if (IsLocked(hom::kLockKeys) || HOMPopupManager::Instance().OnKeyDown(key.code)) return;
  // New editors open only when neither the key lock nor a popup has taken the key.
  if (OpenEditor(key.code)) return;
  if (inputBlock_ != InputBlock::kFree || !room_) return;
  room_->OnEditorKeyDown(key.code);
}

void HOMGameState::OnKeyHeld(const input::KeyState& key) {
  // The order differs from OnKeyDown: an open editor takes the repeat directly, and the popups are
  // not asked.
  if (KeysTakenElsewhere()) return;
  if (hom::HOMDevEditor* editor = OpenEditorNow()) {
    editor->OnKeyHeld(key.code);
    return;
  }
  if (background::BGScene* scene = FrontScene()) {
    scene->OnKeyRepeat(key);
    return;
  }
  if (IsLocked(hom::kLockKeys) || inputBlock_ != InputBlock::kFree || !room_) return;
  room_->OnKeyHeld(key);
}

void HOMGameState::OnChar(int code) {
  // An open editor silences typed characters and does not receive them; it works from key-down and
  // key-held events.
  if (KeysTakenElsewhere() || OpenEditorNow()) return;
  if (background::BGScene* scene = FrontScene()) {
    scene->OnChar(code);
    return;
  }
  if (IsLocked(hom::kLockKeys) || inputBlock_ != InputBlock::kFree || !room_) return;
  room_->OnEditorChar(code);
}
