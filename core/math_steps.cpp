#include "core/math_steps.h"

#include <algorithm>
#include <cmath>

#include "core/vec.h"

namespace math {

void SnapToSteps(float& value, int count, float lo, float hi) {
  if (count < 2 || !(lo <= hi)) return;
  if (value < lo) {
    value = lo;
    return;
  }
  if (value > hi) {
    value = hi;
    return;
  }
  const float step = (hi - lo) / static_cast<float>(count);
  for (float g = lo; g < hi; g += step) {
    if (g <= value && value <= g + step) {
      value = g + step / 2.0f > value ? g : g + step;
      return;
    }
    // A step too small to move g in single precision would never end the walk.
    if (g + step == g) return;
  }
}

int WholeSteps(float length, float step) {
  constexpr float kTolerance = 0.00001f;
  if (std::fabs(step) <= kTolerance) return 0;
  const float quotient = length / step;
  // Out of the int range (or not a number) the count has no meaning: none.
  if (!(std::fabs(quotient) < 2.0e9f)) return 0;
  const float whole = std::ceil(quotient);
  if (std::fabs(whole - quotient) <= kTolerance) return static_cast<int>(whole);
  return static_cast<int>(quotient);
}

Phases::Phases(float first, float second) : breaks_{first, second} {}

void Phases::AddBreak(float t) {
  for (float b : breaks_) {
    if (FloatNear(b, t)) return;
  }
  breaks_.push_back(t);
  std::sort(breaks_.begin(), breaks_.end(), FloatLess);
}

int Phases::FindPhase(float t) const {
  const int count = static_cast<int>(breaks_.size());
  for (int i = 1; i < count; ++i) {
    if (t < breaks_[i]) return i;
  }
  return count - 1;
}

float Phases::PhaseProgress(float t) const {
  const int i = FindPhase(t);
  const float progress = (t - breaks_[i - 1]) / (breaks_[i] - breaks_[i - 1]);
  return std::clamp(progress, 0.0f, 1.0f);
}

}  // namespace math
