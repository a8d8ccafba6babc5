#include "core/math_steps.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(SnapToSteps, SnapsToTheNearestStepAndClamps) {
  struct Case {
    float in;
    int count;
    float lo, hi, out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.3f, 4, 0, 1, 0.25f},
      {0.375f, 4, 0, 1, 0.5f},  // half-way goes up
      {0.1f, 4, 0, 1, 0.0f},
      {1.7f, 4, 0, 1, 1.0f},
      {-0.2f, 4, 0, 1, 0.0f},
      {0.3f, 1, 0, 1, 0.3f},  // fewer than two steps: untouched
      {0.3f, 4, 1, 0, 0.3f},  // empty range: untouched
      {0.3f, 4, nan, 1, 0.3f},
      {4.9f, 2, 4, 8, 4.0f},
      {5.0f, 2, 4, 8, 6.0f},
      {7.5f, 2, 4, 8, 8.0f},
  };
  for (const Case& c : cases) {
    float v = c.in;
    math::SnapToSteps(v, c.count, c.lo, c.hi);
    EXPECT_FLOAT_EQ(v, c.out) << c.in << " " << c.count << " [" << c.lo << ", " << c.hi << "]";
  }
}

TEST(WholeSteps, CountsWholeStepsAndForgivesRoundingJustBelowAWholeNumber) {
  struct Case {
    float length, step;
    int steps;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.5f, 0.1f, 5},          // 0.5 / 0.1 is a hair off 5 in single precision
      {0.499f, 0.1f, 4},        // well below 5: truncated
      {0.3f, 0.1f + 0.02f, 2},  // a row of 0.1 plus spacing 0.02 fits twice in 0.3
      {0.4999999f, 0.1f, 5},
      {1.0f, 0.000005f, 0},     // a step within 0.00001 of 0 holds nothing
      {1.0f, -0.000005f, 0},
      {-0.25f, 0.1f, -2},       // truncated towards 0
      {nan, 0.1f, 0},
      {1e30f, 0.001f, 0},       // beyond any count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(math::WholeSteps(c.length, c.step), c.steps) << c.length << " / " << c.step;
  }
}

TEST(SnapToSteps, EndsWhenTheStepIsTooSmallToMove) {
  // The range spans one unit in the last place of 1e8, split into far finer steps.
  float v = 100000008.0f;
  math::SnapToSteps(v, 1000, 1e8f, 100000008.0f);
  EXPECT_EQ(v, 100000008.0f);
}

TEST(Phases, FindsThePhaseAndItsProgress) {
  math::Phases phases(0.0f, 1.0f);
  phases.AddBreak(0.8f);
  phases.AddBreak(0.2f);
  ASSERT_EQ(phases.Breaks().size(), 4u);
  EXPECT_FLOAT_EQ(phases.Breaks()[1], 0.2f);
  EXPECT_FLOAT_EQ(phases.Breaks()[2], 0.8f);

  struct Case {
    float t;
    int phase;
    float progress;
  };
  const Case cases[] = {{0.1f, 1, 0.5f}, {0.5f, 2, 0.5f}, {0.9f, 3, 0.5f}, {1.5f, 3, 1.0f},
                        {-1.0f, 1, 0.0f}, {0.2f, 2, 0.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(phases.FindPhase(c.t), c.phase) << c.t;
    EXPECT_NEAR(phases.PhaseProgress(c.t), c.progress, 1e-5f) << c.t;
  }

  phases.AddBreak(0.200005f);
  EXPECT_EQ(phases.Breaks().size(), 4u);
}

TEST(Phases, ConstructorKeepsItsOrder) {
  const math::Phases phases(1.0f, 0.0f);
  ASSERT_EQ(phases.Breaks().size(), 2u);
  EXPECT_EQ(phases.Breaks()[0], 1.0f);
  EXPECT_EQ(phases.Breaks()[1], 0.0f);
}

}  // namespace
