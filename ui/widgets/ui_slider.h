#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/widgets/scroll_bar_value.h"
#include "ui/ui_widget.h"

namespace ui {

// What the two sliders share: a value 0–1 along a track, shown by a knob image (state image 5,
// "SliderIcon") centred on the track at the value, and changed by the pointer and the wheel
// while "EnableInput" is set. Every change made by the pointer or the wheel fires
// "slider_change" (event 18); SetValue fires nothing. Owners read the value directly; the lists
// use a slider as their scroll bar. Main thread only.
class UISliderBase : public UIWidget, public ScrollBarValue {
 public:
  static constexpr int kImageKnob = 5;

  // The keys both sliders read after the base keys; the knob size is the knob image's size.
  bool Load(const luaplus::LuaObject& table) override;
  // Both sliders' keys (not the base's "Tip").
  bool SaveExtra(WriteLua& writer) const override;
  // The knob's animation, then the base update.
  bool Update(float dt) override;
  // The base drawing and, when it drew, the knob (unless inactive with "HideDisabled").
  bool Render(bool force) override;

  // Clamped to 0–1; no event.
  void SetValue(float value) override;
  float GetValue() const override { return value_; }
  // Zero without a knob image.
  Vec2 GetKnobSize() const { return knobSize_; }
  // For sliders built in code: a panel file takes the knob image's own size.
  void SetKnobSize(const Vec2& size) { knobSize_ = size; }
  bool GetEnableInput() const { return enableInput_; }
  void SetEnableInput(bool on) { enableInput_ = on; }
  bool GetUseMouseWheel() const { return useMouseWheel_; }
  void SetUseMouseWheel(bool on) { useMouseWheel_ = on; }
  float GetMouseWheelSpeed() const { return mouseWheelSpeed_; }
  void SetMouseWheelSpeed(float step) { mouseWheelSpeed_ = step; }
  bool GetHideDisabled() const { return hideDisabled_; }
  void SetHideDisabled(bool on) { hideDisabled_ = on; }

 protected:
  UISliderBase(UIWidget* parent, const std::string& name, int kind, bool vertical);
  // The base fields and the slider settings.
  void CopySliderTo(UISliderBase& target) const;
  // The value at a point of the track, then "slider_change".
  void TakeValueAt(Vec2 point);
  // "EnableInput" and "UseMouseWheel" are both set.
  bool AcceptsWheel() const;
  // The value moves by step × the wheel speed, then "slider_change".
  void TurnWheel(int step);

 private:
  bool vertical_;
  float value_ = 0.0f;
  Vec2 knobSize_;
  bool useMouseWheel_ = true;
  float mouseWheelSpeed_ = 0.05f;
  bool enableInput_ = true;
  bool hideDisabled_ = false;
};

// The horizontal slider: the value runs from the left edge (0) to the right edge (1). A press on
// the track, widened by half the knob on both sides, holds the UI manager's capture until the
// release; while held the knob follows the pointer, also outside the track with
// "FollowWhileDown". Kind "slider". Main thread only.
class UISlider : public UISliderBase {
 public:
  explicit UISlider(UIWidget* parent = nullptr, const std::string& name = "");

  bool Load(const luaplus::LuaObject& table) override;
  bool SaveExtra(WriteLua& writer) const override;
  // With "FollowWhileDown", a held slider follows pointer 0 when it is off the track.
  bool Update(float dt) override;
  std::unique_ptr<UIWidget> Clone() const override;
  // The base hit test, or (without "UseMask") the track widened by half the knob width.
  bool HitTest(const Vec2& point) override;
  bool OnButtonDown(Vec2 position, int button) override;
  bool OnButtonHeld(Vec2 position, int button) override;
  // Ends the press and the capture: a pressed slider takes the value; "lmb_release" (left
  // button) or "rmb_release" fires when it was pressed or is hit.
  bool OnButtonUp(Vec2 position, int button) override;
  bool OnDrop(Vec2 start, Vec2 position, UIWidget* dragged) override;
  // Nothing while another widget has the keyboard focus.
  bool OnWheel(int step, Vec2 position) override;

  bool GetFollowWhileDown() const { return followWhileDown_; }
  void SetFollowWhileDown(bool on) { followWhileDown_ = on; }
  bool IsPressed() const { return pressed_; }

 private:
  bool followWhileDown_ = true;
  bool pressed_ = false;
};

}  // namespace ui
