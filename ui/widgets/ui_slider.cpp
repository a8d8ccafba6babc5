/*
 * Turns pointer positions and wheel steps into a value from 0 to 1 and draws a knob at that value.
 * The base class holds the value, the knob size and the settings; the horizontal slider adds the
 * press. A press inside the widened track sets pressed_ and takes the manager's capture, held
 * events and Update feed later positions to TakeValueAt, and the release clears the press before
 * it takes the last value. Pointer and wheel changes go through SetValue, which clamps, and then
 * fire the change event.
 */
#include "ui/widgets/ui_slider.h"

#include <algorithm>

#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"

namespace ui {

// --- Both sliders ------------------------------------------------------------------------------

UISliderBase::UISliderBase(UIWidget* parent, const std::string& name, int kind, bool vertical)
    : UIWidget(parent, name), vertical_(vertical) {
  SetKind(kind);
}

// Most keys fall back to the member's present value, so a table that leaves one out keeps what the
// code or an earlier load set.
bool UISliderBase::Load(const luaplus::LuaObject& table) {
  UIWidget::Load(table);
  const std::string knob = script::GetString(table, "SliderIcon", "");
  if (!knob.empty()) LoadStateImage(kImageKnob, knob);
  useMouseWheel_ = script::GetBool(table, "UseMouseWheel", useMouseWheel_);
  mouseWheelSpeed_ = script::GetFloat(table, "MouseWheelSpeed", mouseWheelSpeed_);
  enableInput_ = script::GetBool(table, "EnableInput", enableInput_);
  // Goes through SetValue so that a number from the file is clamped: 1.5 becomes 1. No event fires
  // while loading.
  SetValue(script::GetFloat(table, "SliderValue", value_));
  hideDisabled_ = script::GetBool(table, "HideDisabled", hideDisabled_);
  // Cleared before measuring, so the size of an earlier knob cannot remain if the image has none
  // to give.
  knobSize_ = Vec2();
  GetImage(kImageKnob).GetNativeSize(&knobSize_, 1.0f);
  return true;
}

bool UISliderBase::SaveExtra(WriteLua& writer) const {
  writer.WriteFloat("SliderValue", value_);
  writer.WriteVec2("SliderSize", knobSize_);
  writer.WriteFloat("MouseWheelSpeed", mouseWheelSpeed_);
  writer.WriteInt("UseMouseWheel", useMouseWheel_ ? 1 : 0);
  // Written only when off. Load keeps the present value for a missing key, and a new slider starts
  // with input on, so leaving the key out means on.
  if (!enableInput_) writer.WriteInt("EnableInput", 0);
  const UISprite& knob = GetImage(kImageKnob);
  if (knob.HasImage()) writer.WriteString("SliderIcon", GetImageName(knob));
  if (hideDisabled_) writer.WriteInt("HideDisabled", 1);
  return true;
}

bool UISliderBase::Update(float dt) {
  GetImage(kImageKnob).UpdateFrame(dt);
  return UIWidget::Update(dt);
}

bool UISliderBase::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  if (IsActive() || !hideDisabled_) {
    const Vec2 position = GetAbsolutePos();
    const Vec2 size = GetSize();
    // A vertical track of size (0.1, 0.4) at value 0.25 puts the centre at (0.05, 0.1) from the
    // top left corner: value 0 is the top and 1 the bottom.
    const Vec2 centre = vertical_ ? position + Vec2(size.x * 0.5f, size.y * value_)
                                  : position + Vec2(size.x * value_, size.y * 0.5f);
    UISprite& knob = GetImage(kImageKnob);
    // The centre, not the edge, sits on the value, so at 0 and 1 half of the knob reaches past the
    // track. UISlider::HitTest widens its area to match.
    PlaceImageAt(knob, centre - knobSize_ * 0.5f, knobSize_, GetColor());
    DrawPlacedImage(knob);
  }
  return true;
}

void UISliderBase::SetValue(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

// Divides the distance from the track's start by its length: with the left edge at 0.2 and a width
// of 0.4, a point at x = 0.3 gives 0.1 / 0.4 = 0.25. Points beyond an end give 0 or 1 through the
// clamp in SetValue. The event fires even when the value stays the same, so handlers must accept
// repeats.
void UISliderBase::TakeValueAt(Vec2 point) {
  const Vec2 offset = point - GetAbsolutePos();
  const Vec2 size = GetSize();
  // A track without length leaves the value alone rather than dividing by zero.
  const float length = vertical_ ? size.y : size.x;
  if (length > 0.0f) SetValue((vertical_ ? offset.y : offset.x) / length);
  FireEvent(kEventSliderChange);
}

bool UISliderBase::AcceptsWheel() const { return enableInput_ && useMouseWheel_; }

// The sum may leave the range and is clamped: from 0.1, three steps back at speed 0.05 give -0.05,
// stored as 0.
void UISliderBase::TurnWheel(int step) {
  SetValue(value_ + static_cast<float>(step) * mouseWheelSpeed_);
  FireEvent(kEventSliderChange);
}

// Assigns the fields directly, so no event fires on the copy. The value needs no clamp because the
// source already keeps it within 0 to 1.
void UISliderBase::CopySliderTo(UISliderBase& target) const {
  CopyTo(target);
  target.value_ = value_;
  target.knobSize_ = knobSize_;
  target.useMouseWheel_ = useMouseWheel_;
  target.mouseWheelSpeed_ = mouseWheelSpeed_;
  target.enableInput_ = enableInput_;
  target.hideDisabled_ = hideDisabled_;
}

// --- The horizontal slider ---------------------------------------------------------------------

UISlider::UISlider(UIWidget* parent, const std::string& name)
    : UISliderBase(parent, name, kKindSlider, false) {}

bool UISlider::Load(const luaplus::LuaObject& table) {
  UISliderBase::Load(table);
  followWhileDown_ = script::GetBool(table, "FollowWhileDown", followWhileDown_);
  return true;
}

bool UISlider::SaveExtra(WriteLua& writer) const {
  UISliderBase::SaveExtra(writer);
  // Written so that an editor's save keeps it: the default is on.
  if (!followWhileDown_) writer.WriteInt("FollowWhileDown", 0);
  return true;
}

// Polls the pointer for positions outside the hit area, so the knob keeps following there. Points
// inside are left to OnButtonHeld calls from elsewhere, which avoids taking the same position
// twice.
bool UISlider::Update(float dt) {
  const bool visible = UISliderBase::Update(dt);
  if (GetEnableInput() && followWhileDown_ && pressed_) {
    const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
    if (pointer && !HitTest(pointer->position)) OnButtonHeld(pointer->position, 0);
  }
  return visible;
}

std::unique_ptr<UIWidget> UISlider::Clone() const {
  auto copy = std::make_unique<UISlider>(GetParent(), NextCloneName());
  CopySliderTo(*copy);
  copy->followWhileDown_ = followWhileDown_;
  return copy;
}

bool UISlider::HitTest(const Vec2& point) {
  if (UIWidget::HitTest(point)) return true;
  if (GetUseMask()) return false;
  const float halfKnob = GetKnobSize().x * 0.5f;
  Vec2 min = GetAbsolutePos() - Vec2(halfKnob, 0.0f);
  const Vec2 size = GetSize() + Vec2(halfKnob * 2.0f, 0.0f);
  Vec2 max = min + size;
  if (GetCacheMode()) {
    // Computed before min is moved, because both corners are measured from the same uncached
    // corner.
    max = min + GetCacheMax() * size;
    min = min + GetCacheMin() * size;
  }
  return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
}

// Children are offered the press first, but one that takes it does not stop the slider from
// starting its own. The button is not checked, so either one can start a press.
bool UISlider::OnButtonDown(Vec2 position, int button) {
  if (!IsActive() || !IsVisible()) return false;
  const bool taken = OfferChildrenInOrder([&](UIWidget* child) { return child->OnButtonDown(position, button); });
  if (!HitTest(position)) return taken;
  // A track without width gives no value to take, so no press starts on it.
  pressed_ = GetEnableInput() && GetSize().x > 0.0f;
  if (pressed_ && manager_->GetCapture() != this) {
    manager_->ReleaseCapture(nullptr);
    manager_->SetCapture(this);
  }
  return taken || pressed_ || GetBlockAll();
}

bool UISlider::OnButtonHeld(Vec2 position, int button) {
  // While the press lasts the slider handles the event itself and its children are not offered it.
  // The result is the block setting, so the caller may see false although the value changed.
  if (GetEnableInput() && pressed_ && (followWhileDown_ || HitTest(position))) {
    TakeValueAt(position);
    return GetBlockAll();
  }
  return OfferChildrenInOrder([&](UIWidget* child) { return child->OnButtonHeld(position, button); });
}

bool UISlider::OnButtonUp(Vec2 position, int button) {
  manager_->ReleaseCapture(this);
  // The press ends before the active and visible checks, so a slider hidden or disabled in
  // mid-press does not stay pressed. Handlers of the events below already see IsPressed as false.
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (!IsActive() || !IsVisible()) return false;
  bool taken = false;
  if (wasPressed) {
    TakeValueAt(position);
  } else {
    taken = OfferChildrenInOrder([&](UIWidget* child) { return child->OnButtonUp(position, button); });
  }
  const bool hit = HitTest(position);
  if (wasPressed || hit) {
    // Fires after TakeValueAt, so a release handler reads the final value.
    const bool handled = FireEvent(button == 0 ? kEventLmbRelease : kEventRmbRelease);
    taken = taken || handled || wasPressed;
  }
  return taken || (GetBlockAll() && hit);
}

bool UISlider::OnDrop(Vec2 start, Vec2 position, UIWidget* /*dragged*/) {
  // Tests where the drag started, but takes the value at the drop position, which may lie past the
  // track and is then clamped.
  if (IsActive() && IsVisible() && pressed_ && (followWhileDown_ || HitTest(start))) {
    if (GetEnableInput()) TakeValueAt(position);
    if (OfferChildrenInOrder([&](UIWidget* child) { return child->OnDrag(start, position); })) return true;
  }
  return GetBlockAll() || (pressed_ && GetEnableInput());
}

bool UISlider::OnWheel(int step, Vec2 position) {
  if (IsActive() && IsVisible() && HitTest(position) && AcceptsWheel()) {
    const UIWidget* focused = manager_->GetFocusedWidget();
    // Leaves without calling the base handler. In the other cases the base still receives the
    // step, even after the slider has used it, and decides the result.
    if (focused && focused != this) return false;
    TurnWheel(step);
  }
  return UIWidget::OnWheel(step, position);
}

}  // namespace ui
