/*
 * Passes the events of the editor's own key and pointer listeners on to EditorMain, or to an open
 * child editor for clicks, releases and the wheel, unless a gate drops them. The gates are the
 * closing flag, for keys also the open console, and for key presses the just-opened flag. Opened
 * runs Open and then ResetRepeatTimer, which enables the listeners and sets that flag; the next
 * Update or key release clears it. The editor key requests closing and disables the listeners, as
 * OnClose does.
 */
#include "editor/minigames/hom_minigame_editor_main.h"

#include "editor/sub_editor.h"
#include "hom/hom_sys_opt.h"
#include "ui/dev/console.h"

namespace hom {

namespace {

// F1, the system options' default.
constexpr int kDefaultEditorKey = 112;

int EditorKey() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->GetMinigameEditorKey() : kDefaultEditorKey;
}

bool ConsoleOpen() { return console::Console::IsConsoleOpen(); }

// Each comparison counts as 0 or 1: 240 gives 1 - 0 = 1, -120 gives 0 - 1 = -1, and 0 stays 0.
int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

HOMMinigameEditorMain::HOMMinigameEditorMain(HOMMinigameBase& game)
    : EditorMain(&game), game_(game), keys_(*this), mouse_(*this) {
  // Off until ResetRepeatTimer, so that no event reaches an editor that has not been opened.
  SetListenersEnabled(false);
}

HOMMinigameEditorMain::~HOMMinigameEditorMain() = default;

std::unique_ptr<HOMMinigameEditor> HOMMinigameEditorMain::Opened(std::unique_ptr<HOMMinigameEditorMain> editor) {
  if (!editor) return nullptr;
  editor->Open();
  editor->ResetRepeatTimer();
  return editor;
}

void HOMMinigameEditorMain::Update(float dt) {
  EditorMain::Update(dt);
  justOpened_ = false;
}

void HOMMinigameEditorMain::Render(const Vec2& origin, float scale) { EditorMain::Render(origin, scale); }

void HOMMinigameEditorMain::Close() { OnClose(); }

void HOMMinigameEditorMain::OnKeyDown(int key) {
  // Without the last check the press that opened the editor could match the editor key below and
  // close it again at once.
  if (ConsoleOpen() || IsClosing() || justOpened_) return;
  if (key == EditorKey()) {
    // Marks the editor as closing but leaves it alive, since this call can come from its own key
    // listener.
    RequestClose();
    SetListenersEnabled(false);
    return;
  }
  EditorMain::OnKeyDown(key);
}

void HOMMinigameEditorMain::OnKeyRepeat(int key) {
  if (ConsoleOpen() || IsClosing()) return;
  EditorMain::OnKeyRepeat(key);
}

void HOMMinigameEditorMain::OnKeyReleased() {
  if (ConsoleOpen() || IsClosing()) return;
  justOpened_ = false;
}

void HOMMinigameEditorMain::OnMouseMove(const Vec2& previous, const Vec2& position) {
  if (IsClosing()) return;
  EditorMain::OnMouseMove(previous, position);
}

void HOMMinigameEditorMain::OnMouseDown(int button, const Vec2& position) {
  if (IsClosing()) return;
  EditorMain::OnMouseDown(button, position);
}

void HOMMinigameEditorMain::OnMouseClick(int button, const Vec2& position) {
  if (IsClosing()) return;
  if (editor::SubEditor* child = GetChild()) {
    child->OnMouseClick(button, position);
    return;
  }
  EditorMain::OnMouseClick(button, position);
}

void HOMMinigameEditorMain::OnMouseUp(int button, const Vec2& position) {
  if (IsClosing()) return;
  if (editor::SubEditor* child = GetChild()) {
    child->OnMouseUp(button, position);
    return;
  }
  EditorMain::OnMouseUp(button, position);
}

void HOMMinigameEditorMain::OnMouseWheel(int delta, const Vec2& position) {
  if (IsClosing()) return;
  if (editor::SubEditor* child = GetChild()) {
    // The child gets a single step whatever the size of delta; EditorMain below gets delta as it
    // came.
    child->OnMouseWheel(Sign(delta), position);
    return;
  }
  EditorMain::OnMouseWheel(delta, position);
}

void HOMMinigameEditorMain::ResetRepeatTimer() {
  EditorMain::ResetRepeatTimer();
  SetListenersEnabled(true);
  justOpened_ = true;
}

void HOMMinigameEditorMain::OnClose() { SetListenersEnabled(false); }

void HOMMinigameEditorMain::SetListenersEnabled(bool on) {
  keys_.SetEnabled(on);
  mouse_.SetEnabled(on);
}

void HOMMinigameEditorMain::Keys::OnKeyUp(const input::KeyState& /*key*/) { editor_.OnKeyReleased(); }

// The names cross here: a press arrives as OnMouseClick, while OnMouseDown is called for a button
// that is held.
void HOMMinigameEditorMain::Mouse::OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) {
  editor_.OnMouseClick(button.button, pointer.position);
}

void HOMMinigameEditorMain::Mouse::OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) {
  editor_.OnMouseUp(button.button, pointer.position);
}

void HOMMinigameEditorMain::Mouse::OnButtonHeld(const input::ButtonState& button, const input::PointerState& pointer) {
  editor_.OnMouseDown(button.button, pointer.position);
}

void HOMMinigameEditorMain::Mouse::OnWheel(int step, const input::PointerState& pointer) {
  editor_.OnMouseWheel(step, pointer.position);
}

}  // namespace hom
