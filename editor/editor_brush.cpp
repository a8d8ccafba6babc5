#include "editor/editor_brush.h"

#include <algorithm>

#include "editor/editor_main.h"
#include "ui/input/keyboard_manager.h"

namespace editor {

void EditorBrush::AdjustValue(float delta) { value_ = std::clamp(value_ + delta, 0.0f, 1.0f); }

Vec2 EditorBrush::GetMousePosition() const {
  if (!editor_) return Vec2();
  const float scale = editor_->GetRenderScale();
  const Vec2 pointer = editor_->GetMousePosition();
  return editor_->GetRenderOrigin() + (scale != 0.0f ? pointer / scale : pointer);
}

float EditorBrush::GetScale() const { return editor_ ? editor_->GetRenderScale() : 1.0f; }

bool EditorBrush::IsShiftDown() { return input::IsShiftDown(); }

bool EditorBrush::IsCtrlDown() { return input::IsCtrlDown(); }

}  // namespace editor
