/*
 * Moves a scroll position by its velocity and pulls it back when it leaves its bounds, each axis
 * on its own. Callers own the position and velocity and pass them in on each step; only
 * VelocityRing keeps state. Coast and SpringBack share the same pull, but only SpringBack snaps
 * onto the bound.
 */
#include "core/kinetic_scroll.h"

#include <cmath>

namespace math {

namespace {

// The bound an out-of-range value passed.
float PassedBound(float value, float min, float max) { return value < min ? min : max; }

void SpringAxis(float* value, float min, float max, float dt) {
  if (IsWithin(*value, min, max)) return;
  const float bound = PassedBound(*value, min, max);
  // At 12 with a maximum of 10 and dt 0.02, the step is -2 * 5 * 0.02 = -0.2, giving 11.8. Steps
  // shrink with the distance, hence the snap that ends the approach.
  const float step = (bound - *value) * kSpringRate * dt;
  if (std::fabs(step) <= kSpringSnap) {
    *value = bound;
  } else {
    *value += step;
  }
}

void CoastAxis(float* value, float* velocity, float min, float max, float dt, bool wasWithin,
               bool cyclic) {
  if (wasWithin) {
    *value += *velocity * dt;
    if (cyclic) *value = WrapCyclic(*value, max);
    return;
  }
  *velocity = 0.0f;
  *value += (PassedBound(*value, min, max) - *value) * kSpringRate * dt;
}

}  // namespace

void VelocityRing::Push(const Vec2& velocity) {
  // The index moves first, so it names the newest sample.
  index_ = (index_ + 1) % kSize;
  samples_[index_] = velocity;
}

Vec2 VelocityRing::Average() const {
  Vec2 sum;
  for (const Vec2& sample : samples_) sum += sample;
  // Unfilled slots count as zero: a single push of 8 into a cleared ring averages 2.
  return sum / static_cast<float>(kSize);
}

void VelocityRing::Clear() {
  for (Vec2& sample : samples_) sample.SetZero();
  index_ = 0;
}

bool IsWithin(float value, float min, float max) { return min <= value && value <= max; }

bool IsWithin(const Vec2& value, const Vec2& min, const Vec2& max) {
  return IsWithin(value.x, min.x, max.x) && IsWithin(value.y, min.y, max.y);
}

bool SpringBack(Vec2* position, const Vec2& min, const Vec2& max, float dt) {
  SpringAxis(&position->x, min.x, max.x, dt);
  SpringAxis(&position->y, min.y, max.y, dt);
  return IsWithin(*position, min, max);
}

void Coast(Vec2* position, Vec2* velocity, const Vec2& min, const Vec2& max, float dt,
           CyclicAxes cyclic) {
  // Tested before the move, so an axis that crosses its bound in this step keeps its velocity
  // until the next call. From 9.9 with velocity 10, maximum 10 and dt 0.02, it reaches 10.09 and
  // is stopped one call later.
  const bool withinX = IsWithin(position->x, min.x, max.x);
  const bool withinY = IsWithin(position->y, min.y, max.y);
  *velocity *= kCoastVelocityDecay;
  CoastAxis(&position->x, &velocity->x, min.x, max.x, dt, withinX, cyclic.x);
  CoastAxis(&position->y, &velocity->y, min.y, max.y, dt, withinY, cyclic.y);
}

bool HasComeToRest(const Vec2& velocity) {
  return std::fabs(velocity.x) < kRestSpeed && std::fabs(velocity.y) < kRestSpeed;
}

float WrapCyclic(float value, float max) {
  // A maximum of 0 would add or subtract nothing forever; an infinite value never gets in range.
  if (!(max > 0.0f) || !std::isfinite(value)) return value;
  if (value < 0.0f) {
    // The remainder keeps the sign of the value: with a maximum of 100, -250 leaves -50, which
    // becomes 50.
    value = std::fmod(value, max);
    if (value < 0.0f) value += max;
  }
  if (value > max) {
    const float rest = std::fmod(value, max);
    // Exact multiples land on the maximum and not on 0: 200 gives 100, while 250 gives 50.
    value = rest == 0.0f ? max : rest;
  }
  return value;
}

}  // namespace math
