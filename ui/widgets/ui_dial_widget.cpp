/*
 * Converts a value from 0 to 1 into a needle angle and draws the needle there. SetValue puts a
 * target angle into the tracker, Update lets the tracker turn its current angle, and Render draws
 * from that current angle; GetValue runs the conversion backwards from either one. The tracker
 * holds angles without angleOffset_, which Render alone adds, so the offset moves the picture but
 * never the value.
 */
#include "ui/widgets/ui_dial_widget.h"

#include <algorithm>

#include "graphics/quad_builder.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace ui {

namespace {

constexpr float kDefaultSpeed = 180.0f;
constexpr float kDefaultValue = 0.5f;

}  // namespace

UIDialWidget::UIDialWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindDial);
  // The middle value gives angle 0, so a new dial starts at rest in the centre of its sweep.
  tracker_.Init(kDefaultSpeed, ValueToAngle(kDefaultValue));
}

bool UIDialWidget::Load(const luaplus::LuaObject& table) {
  UIWidget::Load(table);
  angleOffset_ = std::clamp(script::GetFloat(table, "AngleOffset", 0.0f), -360.0f, 360.0f);
  maxAngle_ = std::clamp(script::GetFloat(table, "MaxAngle", 180.0f), 1.0f, 360.0f);
  dialOffset_ = script::GetVec2(table, "DialOffset", Vec2());
  dialAxis_ = script::GetVec2(table, "DialAxis", Vec2());
  reversed_ = script::GetBool(table, "IsReversed", false);
  // Comes after MaxAngle and IsReversed are read, because ValueToAngle uses both; set earlier, the
  // value would be placed in the old sweep.
  SetValue(script::GetFloat(table, "DialPos", kDefaultValue), true);
  // Without the key the current speed stays, and so it does for zero or a negative speed.
  const float speed = script::GetFloat(table, "DialSpeed", tracker_.speed);
  if (speed > 0.0f) tracker_.speed = speed;
  const std::string needle = script::GetString(table, "DialImg", "");
  UISprite& image = GetImage(kImageNeedle);
  if (!needle.empty()) image.Load(needle, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), image.IsAdditive());
  return true;
}

bool UIDialWidget::SaveExtra(WriteLua& writer) const {
  writer.WriteFloat("AngleOffset", angleOffset_);
  writer.WriteFloat("MaxAngle", maxAngle_);
  writer.WriteVec2("DialOffset", dialOffset_);
  writer.WriteVec2("DialAxis", dialAxis_);
  writer.WriteInt("IsReversed", reversed_ ? 1 : 0);
  // Saves the value the needle is heading for, so a dial saved in mid-turn loads at its
  // destination.
  writer.WriteFloat("DialPos", GetValue(true));
  writer.WriteFloat("DialSpeed", tracker_.speed);
  writer.WriteString("DialImg", GetImageName(GetImage(kImageNeedle)));
  return true;
}

float UIDialWidget::ValueToAngle(float value) const {
  value = std::clamp(value, 0.0f, 1.0f);
  if (reversed_) value = 1.0f - value;
  const float half = maxAngle_ * 0.5f;
  // With a sweep of 180, value 0 gives -90, which wraps to 270, value 0.5 gives 0 and value 1
  // gives 90.
  float angle = half * 2.0f * value - half;
  math::WrapAngle(angle);
  return angle;
}

float UIDialWidget::AngleToValue(float degrees) const {
  if (maxAngle_ <= 0.0f) return 0.0f;
  math::WrapAngle(degrees);
  // The sweep is centred on 0: angles past the half turn lie before it (270 is −90), or the
  // start of the sweep would read back as its end.
  if (degrees > 180.0f) degrees -= 360.0f;
  // With a sweep of 180, 270 has become -90 and gives 0, while 45 gives 0.75. An angle outside the
  // sweep, such as 120, is clamped to the nearer end.
  const float value = std::clamp((maxAngle_ * 0.5f + degrees) / maxAngle_, 0.0f, 1.0f);
  return reversed_ ? 1.0f - value : value;
}

void UIDialWidget::SetValue(float value, bool immediate) {
  tracker_.target = ValueToAngle(value);
  if (immediate) tracker_.angle = tracker_.target;
}

float UIDialWidget::GetValue(bool target) const { return AngleToValue(target ? tracker_.target : tracker_.angle); }

bool UIDialWidget::Update(float dt) {
  const bool visible = UIWidget::Update(dt);
  GetImage(kImageNeedle).UpdateFrame(dt);
  tracker_.Update(dt);
  return visible;
}

bool UIDialWidget::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  UISprite& needle = GetImage(kImageNeedle);
  const Vec2 pivot = GetAbsolutePos() + GetSize() * 0.5f + dialOffset_;
  float angle = angleOffset_ + tracker_.angle;
  Vec2 centre = pivot;
  if (dialAxis_.x != 0.0f || dialAxis_.y != 0.0f) {
    Vec2 axis = dialAxis_;
    // DialAxis runs from the pivot to the centre of the needle image at angle 0. It turns with the
    // needle, offset included, so the same point of the image stays on the pivot.
    RotateScreenVector(&axis, -angle * math::kDegToRad);
    centre += axis;
  }
  math::WrapAngle(angle);
  const float scale = GetRenderScale();
  Vec2 size;
  needle.GetNativeSize(&size, scale);
  needle.SetTransform((centre - GetRenderOrigin()) * scale, size, angle, GetColor());
  needle.RenderRotated();
  return true;
}

std::unique_ptr<UIWidget> UIDialWidget::Clone() const {
  auto copy = std::make_unique<UIDialWidget>(GetParent(), NextCloneName());
  CopyTo(*copy);
  copy->angleOffset_ = angleOffset_;
  copy->maxAngle_ = maxAngle_;
  copy->dialOffset_ = dialOffset_;
  copy->dialAxis_ = dialAxis_;
  copy->reversed_ = reversed_;
  copy->tracker_ = tracker_;
  return copy;
}

}  // namespace ui
