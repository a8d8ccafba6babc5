/*
 * Slides a widget between two stored positions, driven by a state and a countdown timer. Open and
 * Close start or reverse a slide, Update moves the widget along it, and SetOpen ends it at either
 * position. UIStdSlidingPanel works out both positions in Attach and is disabled until then.
 */
#include "ui/ui_sliding_panel.h"

#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

// --- General controller ------------------------------------------------------------------------

void UIGenSlidingPanel::Place(Vec2 position) {
  if (!widget_) return;
  if (UsesAbsolutePosition()) {
    widget_->SetAbsolutePos(position);
  } else {
    widget_->SetPos(position);
  }
}

Vec2 UIGenSlidingPanel::CurrentPosition() const {
  const UIWidget* widget = widget_;
  if (!widget) return Vec2();
  return UsesAbsolutePosition() ? widget->GetAbsolutePos() : widget->GetPos();
}

void UIGenSlidingPanel::BringPanelToFront() {
  if (!widget_ || !BringsToFront()) return;
  UIManager::Instance().BringToFront(widget_->GetRoot());
}

void UIGenSlidingPanel::Open() {
  if (!IsEnabled()) return;
  if (state_ == kClosed) {
    timer_.remaining = timer_.duration;
    state_ = kOpening;
    Place(closedPosition_);
  } else if (state_ == kClosing) {
    state_ = kOpening;
    // Mirrors the timer so the widget does not jump: a close with 0.2 of 0.5 s left has run for
    // 0.3 s, so the opening gets 0.3 s to go back. Close does the same.
    timer_.remaining = timer_.duration - timer_.remaining;
  } else {
    return;
  }
  BringPanelToFront();
}

void UIGenSlidingPanel::Close() {
  if (!IsEnabled()) return;
  if (state_ == kOpen) {
    timer_.remaining = timer_.duration;
    state_ = kClosing;
    Place(openPosition_);
  } else if (state_ == kOpening) {
    state_ = kClosing;
    timer_.remaining = timer_.duration - timer_.remaining;
  }
}

void UIGenSlidingPanel::SetOpen(bool open) {
  timer_.remaining = -1.0f;
  state_ = open ? kOpen : kClosed;
  Place(open ? openPosition_ : closedPosition_);
  if (open) BringPanelToFront();
}

void UIGenSlidingPanel::Update(float dt) {
  if (!IsEnabled() || (state_ != kOpening && state_ != kClosing)) return;
  timer_.Update(dt);
  const bool opening = state_ == kOpening;
  if (timer_.IsDone()) {
    // Finishing through SetOpen puts the widget exactly on its end position, however far the last
    // step overran.
    SetOpen(opening);
    return;
  }
  const float progress = timer_.GetProgress();
  const Vec2 from = opening ? closedPosition_ : openPosition_;
  const Vec2 to = opening ? openPosition_ : closedPosition_;
  Place(from + (to - from) * progress);
}

// --- Standard panel ----------------------------------------------------------------------------

bool UIStdSlidingPanel::Attach(UIWidget* widget, int direction, float distance, float duration) {
  if (!widget) return false;
  if (attached_ && widget == widget_) {
    SetOpen(true);
    return true;
  }
  if (direction < kUp || direction > kRight) return false;
  if (attached_) {
    // This must come before widget_ and the positions are replaced, since SetOpen moves the old
    // widget to its own open position.
    SetOpen(true);
    attached_ = false;
  }
  widget_ = widget;
  // CurrentPosition reads widget_, so the new widget has to be stored first.
  openPosition_ = CurrentPosition();
  if (distance <= 0.0f) {
    distance = direction == kUp || direction == kDown ? widget->GetSize().y : widget->GetSize().x;
  }
  // Indexed by Direction, whose range was checked above. The y axis grows downwards, so up is the
  // negative offset.
  const Vec2 offsets[] = {{0.0f, -distance}, {0.0f, distance}, {-distance, 0.0f}, {distance, 0.0f}};
  closedPosition_ = openPosition_ + offsets[direction];
  if (duration > 0.0f) timer_ = math::Counter(duration);
  attached_ = true;
  return true;
}

}  // namespace ui
