/*
 * Turns drags, drops, held buttons and wheel steps into slider values by way of the slider base.
 * The pointer sets the value only while input is enabled; children are offered a drag or a held
 * button even when the slider itself was missed.
 */
#include "ui/widgets/ui_ver_slider.h"

namespace ui {

UIVerSlider::UIVerSlider(UIWidget* parent, const std::string& name)
    : UISliderBase(parent, name, kKindVerSlider, true) {}

std::unique_ptr<UIWidget> UIVerSlider::Clone() const {
  auto copy = std::make_unique<UIVerSlider>(GetParent(), NextCloneName());
  CopySliderTo(*copy);
  return copy;
}

bool UIVerSlider::OnDrag(Vec2 start, Vec2 position) { return FollowDrag(start, position, false); }

bool UIVerSlider::OnDrop(Vec2 start, Vec2 position, UIWidget* /*dragged*/) {
  return FollowDrag(start, position, true);
}

bool UIVerSlider::FollowDrag(Vec2 start, Vec2 position, bool dropped) {
  if (!IsActive() || !IsVisible()) return false;
  // Tests where the drag began, not where the pointer is now, so the value keeps following a
  // pointer that has left the slider.
  if (HitTest(start)) {
    if (GetEnableInput()) TakeValueAt(position);
    if (dropped) FireEvent(kEventLmbRelease);
  }
  return OfferChildrenInOrder([&](UIWidget* child) { return child->OnDrag(start, position); });
}

bool UIVerSlider::OnButtonHeld(Vec2 position, int button) {
  const bool hit = IsActive() && IsVisible() && HitTest(position);
  if (hit && GetEnableInput()) TakeValueAt(position);
  if (OfferChildrenInOrder([&](UIWidget* child) { return child->OnButtonHeld(position, button); })) return true;
  return hit && GetBlockAll();
}

bool UIVerSlider::OnWheel(int step, Vec2 position) {
  if (!IsActive() || !IsVisible() || !HitTest(position)) return false;
  if (AcceptsWheel()) TurnWheel(step);
  // The base handler gets the step as well, and its answer is the result whether or not the value
  // was turned.
  return UIWidget::OnWheel(step, position);
}

}  // namespace ui
