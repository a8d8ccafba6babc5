#pragma once

namespace math {

// A countdown in seconds. It has no start or stop of its own; its users set the fields:
//   made with a duration d: duration = d, remaining = d      made idle: remaining = -1
//   (re)started: remaining = duration                          stopped:   remaining = -1
//   done: remaining < 0
class Counter {
 public:
  Counter() = default;
  explicit Counter(float seconds) : duration(seconds), remaining(seconds) {}
  Counter(float seconds, float remainingSeconds) : duration(seconds), remaining(remainingSeconds) {}
  virtual ~Counter() = default;
  Counter(const Counter&) = default;
  Counter& operator=(const Counter&) = default;

  virtual void Update(float dt);
  // Updates, then keeps remaining from running further than a hair below zero, so that a finished
  // counter stays done without its overshoot growing.
  virtual void UpdateClamped(float dt);

  bool IsDone() const { return remaining < 0.0f; }
  // 0 at the start, 1 at the end, clamped; 1 at once for a duration of (nearly) zero.
  float GetProgress() const;

  float duration = 0.0f;
  float remaining = 0.0f;
};

}  // namespace math
