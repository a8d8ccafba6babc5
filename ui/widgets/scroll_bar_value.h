#pragma once

namespace ui {

// What the lists ask of a slider they use as a scroll bar: its value, 0 at the start of the
// track and 1 at its end. The slider kinds implement it. Main thread only.
class ScrollBarValue {
 public:
  virtual ~ScrollBarValue() = default;

  virtual float GetValue() const = 0;
  // Stores the value clamped to 0–1; fires no event.
  virtual void SetValue(float value) = 0;
};

}  // namespace ui
