/*
 * Runs a countdown and turns what remains into a progress from 0 to 1.
 */
#include "core/math_counter.h"

#include <algorithm>

#include "core/vec.h"

namespace math {

void Counter::Update(float dt) { remaining -= dt; }

void Counter::UpdateClamped(float dt) {
  Update(dt);
  // Zero itself would not pass IsDone, which tests for below zero.
  remaining = std::max(remaining, -kEpsilon);
}

float Counter::GetProgress() const {
  const float r = duration > kEpsilon ? remaining / duration : 0.0f;
  return std::clamp(1.0f - r, 0.0f, 1.0f);
}

}  // namespace math
