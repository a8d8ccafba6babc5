/*
 * Checks the conversions between vectors and angles in degrees, their variants that allow for the
 * screen's aspect, the wrapping of angles, and AngleTracker, which turns towards a target over
 * time. Tests that depend on the screen size use the fixture; the others need no published size.
 */
#include "core/math_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/screen_metrics.h"

namespace {

// In degrees; it leaves room for the rounded conversion factors.
constexpr float kAngleTolerance = 0.01f;

// The screen size is process-wide; each test publishes the one it needs.
class AngleTest : public ::testing::Test {
 protected:
  void SetUp() override { math::PublishScreenSize(1366, 768); }
};

TEST_F(AngleTest, VectorAngleAndAngleToVectorRoundTripTheCompassPoints) {
  struct Case {
    Vec2 v;
    float angle;
  };
  // Angles grow from up through left and down to right, with y pointing down. Straight up comes
  // out as 360, not 0.
  const Case cases[] = {{Vec2(0, -1), 360.0f}, {Vec2(-1, 0), 90.0f}, {Vec2(0, 1), 180.0f},
                        {Vec2(1, 0), 270.0f}};
  for (const Case& c : cases) {
    const float angle = math::VectorAngle(c.v);
    EXPECT_NEAR(angle, c.angle, kAngleTolerance) << c.v.x << "," << c.v.y;
    // The degree factors are not exact inverses; a full turn is off by about 0.0012 rad.
    const Vec2 back = math::AngleToVector(angle);
    EXPECT_NEAR(back.x, c.v.x, 0.002f);
    EXPECT_NEAR(back.y, c.v.y, 0.002f);
  }
  EXPECT_NEAR(math::DirectionAngle(Vec2(0.5f, 0.5f), Vec2(0.2f, 0.5f)), 90.0f, kAngleTolerance);
}

TEST_F(AngleTest, AspectVersionsScaleByTheScreen) {
  const float aspect = 1366.0f / 768.0f;
  EXPECT_FLOAT_EQ(math::GetScreenMetrics().aspect, aspect);
  const Vec2 v = math::AngleToVectorAspect(180.0f);
  EXPECT_NEAR(v.y, aspect, 0.001f);
  // Equal screen-unit steps right and down are longer across in pixels.
  const float angle = math::ScreenDirectionAngle(Vec2(0, 0), Vec2(0.1f, 0.1f));
  // The step is 136.6 pixels across and 76.8 down, giving about 240.7 degrees; on a square screen
  // it would be 225.
  const float expected = std::atan2(136.6f, 76.8f) * 57.2957f + 180.0f;
  EXPECT_NEAR(angle, expected, kAngleTolerance);
  EXPECT_NEAR(math::ScreenVectorAngle(Vec2(1, 0), Vec2(0, 1)), 90.0f, kAngleTolerance);
  EXPECT_NEAR(math::ScreenVectorAngle(Vec2(1, 0), Vec2(-1, 0)), 180.0f, kAngleTolerance);
}

TEST_F(AngleTest, ScreenVectorAngleOfParallelVectorsIsZeroNotNan) {
  // Normalising in single precision can leave the dot product a hair above 1.
  for (float x = 0.01f; x < 1.0f; x += 0.013f) {
    const Vec2 v(x, 0.37f * x + 0.11f);
    const float angle = math::ScreenVectorAngle(v, v * 3.0f);
    EXPECT_FALSE(std::isnan(angle)) << x;
    // Wider than kAngleTolerance because the arc cosine is steep near 1: a dot product one float
    // step below 1 already gives about 0.02 degrees.
    EXPECT_NEAR(angle, 0.0f, 0.05f) << x;
  }
}

TEST_F(AngleTest, AngleBetweenIsSignedAndUnwrapped) {
  EXPECT_NEAR(math::AngleBetween(Vec2(1, 0), Vec2(0, 1)), 90.0f, kAngleTolerance);
  EXPECT_NEAR(math::AngleBetween(Vec2(0, 1), Vec2(1, 0)), -90.0f, kAngleTolerance);
  // From -170 to +170 degrees (y-up terms): 340, not the wrapped -20.
  EXPECT_NEAR(math::AngleBetween(Vec2(-0.9848f, -0.1736f), Vec2(-0.9848f, 0.1736f)), 340.0f, 0.1f);
}

TEST(AngleDiff, TakesTheShortWayRound) {
  struct Case {
    float a, b, diff;
  };
  // A way through zero comes out positive in either order, as 10 and 350 both ways give 20. Only
  // without that crossing does the sign show the direction: 90 to 30 gives -60.
  const Case cases[] = {{10, 350, 20}, {350, 10, 20}, {0, 270, 90}, {30, 90, 60}, {90, 30, -60}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(math::AngleDiff(c.a, c.b), c.diff) << c.a << " " << c.b;
}

TEST(WrapAngle, BringsAnglesIntoOneTurn) {
  struct Case {
    float in, out;
  };
  // The range includes 0 but not 360, so 720 becomes 0. For 1e7, 27777 whole turns are 9999720,
  // which leaves 280.
  const Case cases[] = {{-30, 330}, {720, 0}, {359.5f, 359.5f}, {-1080, 0}, {1e7f, 280}};
  for (const Case& c : cases) {
    float a = c.in;
    math::WrapAngle(a);
    EXPECT_FLOAT_EQ(a, c.out) << c.in;
  }
}

TEST(WrapAngle, ReturnsForValuesNoTurnCanChange) {
  // Neighbouring floats of this size lie much further apart than 360, so taking off one turn at a
  // time would never change the value.
  float huge = 3e30f;
  math::WrapAngle(huge);
  EXPECT_GE(huge, 0.0f);
  EXPECT_LT(huge, 360.0f);
  float infinite = std::numeric_limits<float>::infinity();
  math::WrapAngle(infinite);
  // Infinity has no remainder; the result is NaN, not an angle in range.
  EXPECT_TRUE(std::isnan(infinite));
}

TEST(AngleTracker, TurnsTheShortWayThroughZero) {
  math::AngleTracker tracker;
  // The first argument is the speed in degrees per second and the second the starting angle, so
  // 0.1 s makes a step of 9.
  tracker.Init(90.0f, 350.0f);
  EXPECT_EQ(tracker.scale, 1.0f);
  tracker.target = 10.0f;
  EXPECT_FLOAT_EQ(tracker.Distance(), 20.0f);
  tracker.Update(0.1f);
  EXPECT_FLOAT_EQ(tracker.angle, 359.0f);
  // From 359 the target is 11 away, within two steps of 9, so the angle lands on it.
  tracker.Update(0.1f);
  EXPECT_FLOAT_EQ(tracker.angle, 10.0f);
  EXPECT_EQ(tracker.Distance(), 0.0f);
}

TEST(AngleTracker, StepsTowardTheTargetAndSnapsWithinTwoSteps) {
  math::AngleTracker tracker;
  tracker.Init(100.0f, 90.0f);
  tracker.target = 45.0f;
  tracker.Update(0.1f);
  EXPECT_FLOAT_EQ(tracker.angle, 80.0f);
  tracker.Update(0.1f);
  EXPECT_FLOAT_EQ(tracker.angle, 70.0f);
  // At 70 the target is 25 away, more than two steps of 10, so this is still a full step.
  tracker.Update(0.1f);
  EXPECT_FLOAT_EQ(tracker.angle, 60.0f);
  tracker.Update(0.1f);  // 15 away, within two steps of 10
  EXPECT_FLOAT_EQ(tracker.angle, 45.0f);
}

TEST(AngleTracker, LeavesTheRangeOnlyUntilTheNextUpdate) {
  math::AngleTracker tracker;
  tracker.Init(100.0f, 5.0f);
  tracker.target = 300.0f;  // 65 the short way, down through 0
  tracker.Update(0.1f);
  EXPECT_FLOAT_EQ(tracker.angle, -5.0f);
  // The -5 is first brought back to 355 and then stepped down by 10.
  tracker.Update(0.1f);
  EXPECT_FLOAT_EQ(tracker.angle, 345.0f);
}

TEST_F(AngleTest, TrackerDirectionsFollowTheAngle) {
  math::AngleTracker tracker;
  tracker.Init(0.0f, 90.0f);
  EXPECT_EQ(tracker.Direction(), math::AngleToVector(90.0f));
  EXPECT_EQ(tracker.DirectionAspect(), math::AngleToVectorAspect(90.0f));
  // The rounded factor matters: with an exact one, the cosine would differ by about 0.0003, more
  // than the tolerance below.
  const float theta = 90.0f * 0.01745f;
  // The side is the direction turned on by 90 degrees: at 90 the tracker points left and its side
  // points down.
  const Vec2 side = tracker.SideDirection();
  EXPECT_NEAR(side.x, -std::cos(theta), 0.0001f);
  EXPECT_NEAR(side.y, std::sin(theta), 0.0001f);
}

}  // namespace
