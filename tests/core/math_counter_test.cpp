/*
 * Checks a countdown whose remaining time falls with each update while its progress rises from 0
 * to 1. Zero remaining already reads as full progress, but the counter is done only once remaining
 * is negative. The clamped update stops at -0.00001 and not at 0, so a clamped counter still
 * counts as done.
 */
#include "core/math_counter.h"

#include <gtest/gtest.h>

namespace {

TEST(Counter, RunsDownAndIsDoneOnlyBelowZero) {
  math::Counter counter(2.0f);
  for (int i = 0; i < 3; ++i) counter.Update(0.5f);
  EXPECT_FLOAT_EQ(counter.GetProgress(), 0.75f);
  counter.Update(0.5f);
  EXPECT_EQ(counter.remaining, 0.0f);
  EXPECT_FALSE(counter.IsDone());
  EXPECT_FLOAT_EQ(counter.GetProgress(), 1.0f);
  counter.Update(0.5f);
  EXPECT_TRUE(counter.IsDone());
  EXPECT_FLOAT_EQ(counter.GetProgress(), 1.0f);
}

TEST(Counter, ProgressFollowsTheUsersConventions) {
  struct Case {
    float duration, remaining, progress;
  };
  const Case cases[] = {
      {2.0f, -1.0f, 1.0f},     // idle
      {2.0f, 3.0f, 0.0f},      // more remaining than the duration
      {0.00001f, 5.0f, 1.0f},  // a duration this short is over at once
      {0.0f, 0.0f, 1.0f},
      {4.0f, 1.0f, 0.75f},
  };
  for (const Case& c : cases) {
    // Setting remaining apart from the duration reaches odd states directly: 3 left of 2 gives 1 -
    // 3/2 = -0.5, which is held at 0.
    const math::Counter counter(c.duration, c.remaining);
    EXPECT_FLOAT_EQ(counter.GetProgress(), c.progress) << c.duration << " " << c.remaining;
  }
}

TEST(Counter, ClampedUpdateStopsJustBelowZero) {
  math::Counter counter(1.0f);
  counter.UpdateClamped(10.0f);
  EXPECT_FLOAT_EQ(counter.remaining, -0.00001f);
  EXPECT_TRUE(counter.IsDone());
  counter.UpdateClamped(0.001f);
  EXPECT_FLOAT_EQ(counter.remaining, -0.00001f);
}

// Owners derive counters whose update does more; the clamped update must go through it.
class DoubleSpeedCounter : public math::Counter {
 public:
  using Counter::Counter;
  void Update(float dt) override { Counter::Update(2.0f * dt); }
};

TEST(Counter, ClampedUpdateCallsTheOverriddenUpdate) {
  DoubleSpeedCounter counter(1.0f);
  math::Counter& base = counter;
  // The override must run here: 1 - 2 * 0.25 = 0.5, while Counter::Update alone would leave 0.75.
  base.UpdateClamped(0.25f);
  EXPECT_FLOAT_EQ(counter.remaining, 0.5f);
}

}  // namespace
