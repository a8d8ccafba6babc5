#include "core/math_angle.h"

#include <algorithm>
#include <cmath>

#include "core/screen_metrics.h"

namespace math {

namespace {

float DegreesFromAtan2(float y, float x) { return std::atan2(y, x) * kRadToDeg + 180.0f; }

Vec2 InPixels(const Vec2& v) {
  const ScreenMetrics& screen = GetScreenMetrics();
  return Vec2(v.x * static_cast<float>(screen.width), v.y * static_cast<float>(screen.height));
}

// Wraps by one turn at most; the tracker's update keeps its angles close to the range.
float WrapOnce(float a) {
  if (a >= 360.0f) return a - 360.0f;
  if (a < 0.0f) return a + 360.0f;
  return a;
}

// Beyond this many degrees, stepping by whole turns no longer changes the value in single
// precision, so the remainder is taken at once.
constexpr float kStepWrapLimit = 360.0f * 4096.0f;

}  // namespace

Vec2 AngleToVector(float degrees) {
  const float theta = degrees * kDegToRad;
  return Vec2(-std::sin(theta), -std::cos(theta));
}

Vec2 AngleToVectorAspect(float degrees) {
  Vec2 v = AngleToVector(degrees);
  v.y *= GetScreenMetrics().aspect;
  return v;
}

float VectorAngle(const Vec2& v) { return DegreesFromAtan2(v.x, v.y); }

float DirectionAngle(const Vec2& a, const Vec2& b) { return DegreesFromAtan2(b.x - a.x, b.y - a.y); }

float ScreenDirectionAngle(const Vec2& a, const Vec2& b) {
  const Vec2 d = InPixels(b - a);
  return DegreesFromAtan2(d.x, d.y);
}

float AngleBetween(const Vec2& a, const Vec2& b) {
  return (std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) * kRadToDeg;
}

float ScreenVectorAngle(const Vec2& a, const Vec2& b) {
  Vec2 pa = InPixels(a);
  Vec2 pb = InPixels(b);
  pa.Normalize();
  pb.Normalize();
  // Rounding can push the product of two unit vectors just past 1, where acos has no value.
  const float cosine = std::clamp(Vec2::Dot(pa, pb), -1.0f, 1.0f);
  return std::acos(cosine) * kRadToDeg;
}

float AngleDiff(float a, float b) {
  const float d = b - a;
  if (d > 180.0f) return 360.0f - d;
  if (d < -180.0f) return d + 360.0f;
  return d;
}

void WrapAngle(float& angle) {
  if (std::fabs(angle) >= kStepWrapLimit) angle = std::fmod(angle, 360.0f);
  while (angle < 0.0f) angle += 360.0f;
  while (angle >= 360.0f) angle -= 360.0f;
}

void AngleTracker::Init(float turnSpeed, float startAngle) {
  angle = target = startAngle;
  speed = turnSpeed;
  scale = 1.0f;
}

void AngleTracker::Update(float dt) {
  float step = dt * speed;
  angle = WrapOnce(angle);
  target = WrapOnce(target);
  const float d = std::fabs(target - angle);
  // Beyond a half turn the short way round crosses 0/360.
  if (d > 180.0f) step = -step;
  const float snapRange = std::fabs(2.0f * step);
  if (d < snapRange || d > 360.0f - snapRange) {
    angle = target;
    return;
  }
  if (target > angle) {
    angle += step;
  } else {
    angle -= step;
  }
}

float AngleTracker::Distance() const {
  const float d = std::fabs(target - angle);
  return d > 180.0f ? 360.0f - d : d;
}

Vec2 AngleTracker::Direction() const { return AngleToVector(angle); }

Vec2 AngleTracker::DirectionAspect() const { return AngleToVectorAspect(angle); }

Vec2 AngleTracker::SideDirection() const {
  const float theta = angle * kDegToRad;
  return Vec2(-std::sin(theta + kQuarterTurn), -std::sin(theta + kHalfTurn));
}

}  // namespace math
