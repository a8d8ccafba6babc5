#pragma once

#include "core/vec.h"

// Angles are in degrees and measure directions on the screen, whose y grows downward: 0 is
// straight up, 90 left, 180 down, 270 right.
namespace math {

// (-sin θ, -cos θ) of the angle.
Vec2 AngleToVector(float degrees);
// The same with y scaled by the screen's width / height, for directions in screen units.
Vec2 AngleToVectorAspect(float degrees);
// The direction angle of a vector, 0..360.
float VectorAngle(const Vec2& v);
// The direction angle from a to b in screen units, and the same measured in pixels.
float DirectionAngle(const Vec2& a, const Vec2& b);
float ScreenDirectionAngle(const Vec2& a, const Vec2& b);
// The signed angle from a to b (counter-clockwise in y-up terms), not wrapped.
float AngleBetween(const Vec2& a, const Vec2& b);
// The unsigned angle between two vectors measured in pixels, 0..180.
float ScreenVectorAngle(const Vec2& a, const Vec2& b);
// b - a taken the short way round; a difference beyond a half turn comes back positive.
float AngleDiff(float a, float b);
// Brings the angle into [0, 360).
void WrapAngle(float& angle);

// Turns an angle toward a target at a fixed speed (degrees per second).
class AngleTracker {
 public:
  void Init(float turnSpeed, float startAngle);
  void Update(float dt);
  // How far the angle is from the target, the shorter way round.
  float Distance() const;
  Vec2 Direction() const;
  Vec2 DirectionAspect() const;
  // The direction turned a quarter turn: (-cos θ, sin θ).
  Vec2 SideDirection() const;

  float angle = 0.0f;
  float target = 0.0f;
  float speed = 0.0f;
  float scale = 1.0f;  // kept for the owners; the tracker itself does not use it
};

}  // namespace math
