#include "ui/ui_widget.h"

#include <utility>

namespace ui {

namespace {

bool IsEventId(int event) { return event >= 0 && event < UIWidget::kEventCount; }

}  // namespace

void UIWidget::SetEventCallback(int event, EventCallback callback) {
  if (IsEventId(event)) callbacks_[event] = std::move(callback);
}

bool UIWidget::HasEventCallback(int event) const { return IsEventId(event) && callbacks_[event]; }

bool UIWidget::FireEvent(int event) {
  if (!HasEventCallback(event)) return false;
  // A copy: the callback may bind another in its place.
  const EventCallback callback = callbacks_[event];
  callback(event, this);
  return true;
}

}  // namespace ui
