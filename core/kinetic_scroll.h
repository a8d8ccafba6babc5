#pragma once

#include "core/vec.h"

// The motion shared by the kinetic touch scrollers (the drag-and-zoom controller and the
// touch-scroll widgets): a ring of the last four velocities, a coasting step and a spring-back
// step that keep a position in [min, max] axis by axis, and the wrap of a cyclic axis. Bounds
// are inclusive everywhere.

namespace math {

// Per update while a finger drags, so that a finger that stops makes the release average decay.
constexpr float kDragVelocityDecay = 0.4f;
// Per update while coasting.
constexpr float kCoastVelocityDecay = 0.95f;
// The share of an overshoot pulled back per second.
constexpr float kSpringRate = 5.0f;
// A spring-back step no longer than this lands on the bound.
constexpr float kSpringSnap = 0.00001f;
// Below this speed on both axes a coast has died out.
constexpr float kRestSpeed = 0.0001f;

// The velocities of the last four updates.
class VelocityRing {
 public:
  static constexpr int kSize = 4;

  // Advances the write index (3 wraps to 0), then stores the velocity there.
  void Push(const Vec2& velocity);
  // The sum of the four samples divided by 4.
  Vec2 Average() const;
  // Zeroes the samples and the write index.
  void Clear();
  int GetIndex() const { return index_; }

 private:
  Vec2 samples_[kSize];
  int index_ = 0;
};

bool IsWithin(float value, float min, float max);
// Both axes within their bounds.
bool IsWithin(const Vec2& value, const Vec2& min, const Vec2& max);

// One spring-back step: an axis out of [min, max] moves 5 × dt of the way back to the bound it
// passed, and lands on it when that step is at most 0.00001. True when both axes are within
// their bounds afterwards.
bool SpringBack(Vec2* position, const Vec2& min, const Vec2& max, float dt);

// Which axes of a coasting position wrap around [0, max] instead of stopping at the bounds.
struct CyclicAxes {
  bool x = false;
  bool y = false;
};

// One coasting step: the velocity decays by 0.95; an axis that was within its bounds moves by
// velocity × dt (then wraps when cyclic); an axis that was out of them loses its velocity and is
// pulled 5 × dt of the way back to the bound it passed.
void Coast(Vec2* position, Vec2* velocity, const Vec2& min, const Vec2& max, float dt,
           CyclicAxes cyclic = {});

// Both velocity components are below the rest speed in magnitude.
bool HasComeToRest(const Vec2& velocity);

// Wraps into [0, max] as adding max while below 0 and then subtracting it while above max would
// (so max itself stays max), computed in one step so that no overshoot takes many rounds. A
// maximum of 0 or less (content no larger than its view) leaves the value as it is.
float WrapCyclic(float value, float max);

}  // namespace math
