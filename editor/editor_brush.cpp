/*
 * Supplies what brushes share: a clamped value, the help line, the modifier keys, and the editor's
 * origin, scale and pointer, with neutral defaults when there is no editor.
 */
#include "editor/editor_brush.h"

#include <algorithm>

#include "editor/editor_main.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"

namespace editor {

namespace {

const Vec2 kBrushOwnHelpPosition(0.01f, 0.5f);

}  // namespace

void EditorBrush::AdjustValue(float delta) { value_ = std::clamp(value_ + delta, 0.0f, 1.0f); }

// Printed through "%s", so a percent sign in the help text is not read as a format.
void EditorBrush::RenderHelp() { FontManager::Instance().Print(kBrushOwnHelpPosition, "%s", helpText_.c_str()); }

Vec2 EditorBrush::GetOrigin() const { return editor_ ? editor_->GetRenderOrigin() : Vec2(); }

Vec2 EditorBrush::GetMousePosition() const {
  if (!editor_) return Vec2();
  const float scale = editor_->GetRenderScale();
  const Vec2 pointer = editor_->GetMousePosition();
  // With origin (10, 10), scale 2 and pointer (100, 50) this gives (60, 35). A scale of 0 leaves
  // the pointer undivided.
  return editor_->GetRenderOrigin() + (scale != 0.0f ? pointer / scale : pointer);
}

float EditorBrush::GetScale() const { return editor_ ? editor_->GetRenderScale() : 1.0f; }

bool EditorBrush::IsShiftDown() { return input::IsShiftDown(); }

bool EditorBrush::IsCtrlDown() { return input::IsCtrlDown(); }

bool EditorBrush::IsAltDown() { return input::IsAltDown(); }

}  // namespace editor
