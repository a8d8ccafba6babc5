#include "core/kinetic_scroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using math::CyclicAxes;
using math::VelocityRing;

TEST(VelocityRing, AveragesTheLastFourSamples) {
  VelocityRing ring;
  EXPECT_EQ(ring.Average(), Vec2(0.0f, 0.0f));
  ring.Push(Vec2(4.0f, -8.0f));
  EXPECT_EQ(ring.Average(), Vec2(1.0f, -2.0f));  // three zero samples still count
  ring.Push(Vec2(0.0f, 4.0f));
  ring.Push(Vec2(0.0f, 4.0f));
  ring.Push(Vec2(0.0f, 4.0f));
  EXPECT_EQ(ring.Average(), Vec2(1.0f, 1.0f));
  ring.Push(Vec2(8.0f, 0.0f));  // the fifth replaces the first
  EXPECT_EQ(ring.Average(), Vec2(2.0f, 3.0f));
  EXPECT_EQ(ring.GetIndex(), 1);

  ring.Clear();
  EXPECT_EQ(ring.GetIndex(), 0);
  EXPECT_EQ(ring.Average(), Vec2(0.0f, 0.0f));
}

TEST(SpringBack, PullsEachAxisBackAndSnapsTheLastTinyStep) {
  struct Case {
    float start, dt, expected;
    bool within;
  };
  const Case cases[] = {
      {-0.1f, 0.02f, -0.09f, false},     // a tenth of the overshoot per 0.02 s
      {1.3f, 0.02f, 1.27f, false},       // past the maximum (1)
      {-0.000015f, 0.1f, 0.0f, true},    // a step of 0.0000075 lands on the bound
      {-0.00003f, 0.1f, -0.000015f, false},  // a step of 0.000015 does not
      {0.4f, 0.02f, 0.4f, true},         // within range: untouched
  };
  for (const Case& c : cases) {
    Vec2 position(c.start, 0.5f);
    EXPECT_EQ(math::SpringBack(&position, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), c.dt), c.within)
        << c.start;
    EXPECT_NEAR(position.x, c.expected, 1e-7f) << c.start;
    EXPECT_EQ(position.y, 0.5f);
  }
}

TEST(SpringBack, ConvergesOntoTheBoundExactly) {
  Vec2 position(-0.2f, 1.5f);
  int frames = 0;
  while (!math::SpringBack(&position, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 0.02f)) {
    ASSERT_LT(++frames, 200);
  }
  EXPECT_EQ(position.x, 0.0f);
  EXPECT_EQ(position.y, 1.0f);
  EXPECT_GT(frames, 50);  // 10 % a frame takes a while from 0.5 down to 0.0001
}

TEST(Coast, MovesWithinRangeAndPullsBackOutside) {
  Vec2 position(0.5f, 1.2f);
  Vec2 velocity(-1.0f, 3.0f);
  math::Coast(&position, &velocity, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 0.1f);
  EXPECT_FLOAT_EQ(velocity.x, -0.95f);  // decayed first, then applied
  EXPECT_FLOAT_EQ(position.x, 0.405f);
  EXPECT_EQ(velocity.y, 0.0f);          // out of range: the component is lost at once
  EXPECT_FLOAT_EQ(position.y, 1.1f);    // and half the overshoot (5 × 0.1) is pulled back
}

TEST(Coast, WrapsOnlyTheCyclicAxes) {
  Vec2 position(0.95f, 0.95f);
  Vec2 velocity(2.0f, 2.0f);
  CyclicAxes cyclic;
  cyclic.x = true;
  math::Coast(&position, &velocity, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 0.1f, cyclic);
  EXPECT_NEAR(position.x, 0.14f, 1e-6f);
  EXPECT_FLOAT_EQ(position.y, 1.14f);
}

TEST(Coast, ACyclicAxisWithoutRangeEnds) {
  Vec2 position(0.0f, 0.0f);
  Vec2 velocity(-2.0f, 1.0f);
  math::Coast(&position, &velocity, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), 0.1f, {true, true});
  EXPECT_FLOAT_EQ(position.x, -0.19f);  // moved, but no wrap on a range of 0
  EXPECT_FLOAT_EQ(position.y, 0.095f);
}

TEST(HasComeToRest, LooksAtTheMagnitudeOfBothComponents) {
  EXPECT_TRUE(math::HasComeToRest(Vec2(0.00005f, -0.00009f)));
  EXPECT_FALSE(math::HasComeToRest(Vec2(-1.0f, 0.0f)));  // coasting towards the start
  EXPECT_FALSE(math::HasComeToRest(Vec2(0.0f, 0.0001f)));
}

TEST(WrapCyclic, WrapsIntoTheRangeAndLeavesAnEmptyRangeAlone) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value, max, expected;
  };
  const Case cases[] = {
      {-0.25f, 1.0f, 0.75f}, {2.5f, 1.0f, 0.5f},  {2.0f, 1.0f, 1.0f},  // max itself stays
      {1.0f, 1.0f, 1.0f},    {0.0f, 1.0f, 0.0f},  {-1.0f, 1.0f, 0.0f},
      {-3.5f, 2.0f, 0.5f},   {5.0f, 0.0f, 5.0f},  {-5.0f, 0.0f, -5.0f},  // nothing to wrap into
      {-5.0f, -1.0f, -5.0f}, {inf, 1.0f, inf},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(math::WrapCyclic(c.value, c.max), c.expected) << c.value << " in " << c.max;
  }
  // An overshoot of a billion ranges is one step, and lands inside.
  const float far = math::WrapCyclic(-1.0e6f, 0.001f);
  EXPECT_GE(far, 0.0f);
  EXPECT_LE(far, 0.001f);
  EXPECT_EQ(math::WrapCyclic(0.5f, std::nanf("")), 0.5f);
}

}  // namespace
