#pragma once

#include <memory>
#include <string>

#include "core/math_angle.h"
#include "ui/ui_widget.h"

namespace ui {

// A needle image (state image 5, "DialImg") turned about a pivot to show a value 0–1 as an
// angle within a sweep of "MaxAngle" degrees centred on angle 0 (value 0.5); "IsReversed" puts
// value 1 at the start of the sweep. The needle turns toward the value it is given at
// "DialSpeed" degrees per second, the shorter way round. It takes no input. Kind "dial". Main
// thread only.
class UIDialWidget : public UIWidget {
 public:
  static constexpr int kImageNeedle = 5;

  explicit UIDialWidget(UIWidget* parent = nullptr, const std::string& name = "");

  bool Load(const luaplus::LuaObject& table) override;
  // The dial's keys (not the base's "Tip").
  bool SaveExtra(WriteLua& writer) const override;
  // The base update, the needle's animation, then the needle turns.
  bool Update(float dt) override;
  // The base drawing, then the needle about the pivot.
  bool Render(bool force) override;
  std::unique_ptr<UIWidget> Clone() const override;

  // The needle turns to the value's angle; immediate puts it there at once.
  void SetValue(float value, bool immediate);
  // The value of the target angle, or of the needle's current angle.
  float GetValue(bool target) const;
  // Degrees in [0, 360).
  float ValueToAngle(float value) const;
  // The angle taken the short way round from the sweep's centre, as a value 0–1.
  float AngleToValue(float degrees) const;

  float GetAngle() const { return tracker_.angle; }
  float GetTargetAngle() const { return tracker_.target; }
  float GetSpeed() const { return tracker_.speed; }
  float GetAngleOffset() const { return angleOffset_; }
  float GetMaxAngle() const { return maxAngle_; }
  bool IsReversed() const { return reversed_; }

 private:
  float angleOffset_ = 0.0f;
  float maxAngle_ = 180.0f;
  Vec2 dialOffset_;
  Vec2 dialAxis_;
  bool reversed_ = false;
  math::AngleTracker tracker_;
};

}  // namespace ui
