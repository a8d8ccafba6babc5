/*
 * Moves a widget with the pointer, keeping the running drag in one static record rather than in
 * the drag widgets. OnButtonDown fills the record; after that, Update compares the record with its
 * own target, moves that target while the button is down and clears the record on release. The
 * target and the root are found in the first Update, so no press can start a drag before it.
 */
#include "ui/widgets/ui_drag_widget.h"

#include <algorithm>

#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/dev/console.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/widget_ref.h"

namespace ui {

namespace {

// The drag shared by every drag widget.
struct DragState {
  // Goes null when the widget is destroyed, which is why the drag code tests it before use.
  WidgetRef dragged;
  // Pointer position minus the dragged widget's position at the press.
  Vec2 grabOffset;
};

DragState& Drag() {
  static DragState state;
  return state;
}

void RunLine(const std::string& line) {
  if (!line.empty()) console::Console::Instance().Execute(line);
}

}  // namespace

UIDragWidget::UIDragWidget(UIWidget* parent) : UIWidget(parent) { SetKind(kKindDrag); }

UIWidget* UIDragWidget::GetDraggedWidget() { return Drag().dragged; }

void UIDragWidget::CancelDrag() { Drag().dragged.Reset(); }

bool UIDragWidget::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  startDragScript_ = script::GetString(table, "StartDragScript", "");
  endDragScript_ = script::GetString(table, "EndDragScript", "");
  doNotPushToFront_ = script::GetBool(table, "DoNotPushToFront", false);
  // The UI manager's own widget dragging must never take a drag widget.
  SetDraggable(false);
  return true;
}

void UIDragWidget::Resolve() {
  root_ = this;
  while (root_->GetParent()) root_ = root_->GetParent();
  UIWidget* parent = GetParent();
  // In a panel holding a window holding this handle, the window moves. With the handle directly in
  // the panel, the parent is the root, so the handle itself moves and the panel stays.
  dragTarget_ = parent && parent != root_ ? parent : this;
  resolvePending_ = false;
}

bool UIDragWidget::OnButtonDown(Vec2 position, int button) {
  const bool taken = UIWidget::OnButtonHeld(position, button);
  DragState& drag = Drag();
  if (resolvePending_ || drag.dragged || button != 0 || !HitTest(position)) return taken;
  drag.dragged = dragTarget_;
  // Keeping the offset stops the widget from jumping to the pointer: pressed at x 0.5 with its
  // left edge at 0.4, it stays 0.1 to the left of the pointer.
  drag.grabOffset = position - dragTarget_->GetAbsolutePos();
  if (!doNotPushToFront_) {
    UIManager::Instance().BringToFront(root_);
  }
  // Runs once the drag is recorded, so the line already finds the dragged widget through
  // GetDraggedWidget.
  RunLine(startDragScript_);
  return taken;
}

bool UIDragWidget::Update(float dt) {
  if (resolvePending_) Resolve();
  if (!UIWidget::Update(dt)) return false;
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  const bool down = pointer->buttons[0].down;
  DragState& drag = Drag();
  if (drag.dragged && drag.dragged == dragTarget_) {
    if (down) {
      const Vec2 size = dragTarget_->GetSize();
      Vec2 position = pointer->position - drag.grabOffset;
      // A width of 0.3 limits x to 0 to 0.7. The upper limit is applied last, so a widget of width
      // 1.2 ends at -0.2, its right edge on the screen's.
      position.x = std::min(std::max(position.x, 0.0f), 1.0f - size.x);
      position.y = std::min(std::max(position.y, 0.0f), 1.0f - size.y);
      dragTarget_->SetAbsolutePos(position);
    } else {
      // Cleared before the end script runs, so that the script sees no drag in progress.
      drag.dragged = nullptr;
      RunLine(endDragScript_);
    }
  } else if (drag.dragged && !down) {
    drag.dragged = nullptr;
  }
  return true;
}

std::unique_ptr<UIWidget> UIDragWidget::Clone() const {
  auto copy = std::make_unique<UIDragWidget>(GetParent());
  copy->Rename(NextCloneName());
  CopyTo(*copy);
  // The root and the target are not copied: the clone's resolvePending_ is still true, so it finds
  // its own in its first update.
  copy->startDragScript_ = startDragScript_;
  copy->endDragScript_ = endDragScript_;
  copy->doNotPushToFront_ = doNotPushToFront_;
  return copy;
}

bool UIDragWidget::SaveExtra(WriteLua& writer) const {
  UIWidget::SaveExtra(writer);
  if (!startDragScript_.empty()) writer.WriteText("StartDragScript", startDragScript_);
  if (!endDragScript_.empty()) writer.WriteText("EndDragScript", endDragScript_);
  if (doNotPushToFront_) writer.WriteInt("DoNotPushToFront", 1);
  return true;
}

}  // namespace ui
