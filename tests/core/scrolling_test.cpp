#include "core/scrolling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/fake_scrolling_host.h"

namespace {

// A scrolled view with limits and permissions set by the test; counts the stops.
class TestScrolling : public math::Scrolling {
 public:
  void GetLimits(Vec2* min, Vec2* max) const override {
    *min = minLimit;
    *max = maxLimit;
  }
  bool CanScroll() const override { return canScroll; }
  bool MapsMouseTo4x3() const override { return mapsTo4x3; }
  void OnScrollStopped() override { ++stops; }

  Vec2 minLimit{-10.0f, -10.0f};
  Vec2 maxLimit{10.0f, 10.0f};
  bool canScroll = true;
  bool mapsTo4x3 = true;
  int stops = 0;
};

class ScrollingTest : public ::testing::Test {
 protected:
  FakeScrollingHost host;
  TestScrolling view;
};

TEST_F(ScrollingTest, EdgeBandsMoveByHowDeepTheMouseIs) {
  struct Case {
    Vec2 mouse;
    float zoom;
    Vec2 expected;  // after one update of 1 s from (0, 0)
  };
  const Case cases[] = {
      {{0.02f, 0.5f}, 1.0f, {-0.12f, 0.0f}},   // (0.1 - 0.02) × 1.5
      {{0.1f, 0.5f}, 1.0f, {0.0f, 0.0f}},      // the band is open at its inner edge
      {{0.9f, 0.9f}, 1.0f, {0.0f, 0.0f}},
      {{0.95f, 0.5f}, 1.0f, {0.075f, 0.0f}},
      {{0.0f, 1.0f}, 1.0f, {-0.15f, 0.15f}},   // a corner moves both axes, at full speed
      {{0.02f, 0.5f}, 2.0f, {-0.24f, 0.0f}},   // the zoom multiplies the step
  };
  for (const Case& c : cases) {
    view.SetPosition(Vec2(0.0f, 0.0f));
    view.SetZoom(c.zoom);
    host.mouse = c.mouse;
    view.Update(1.0f);
    EXPECT_NEAR(view.GetPosition().x, c.expected.x, 1e-6f) << c.mouse.x << ", " << c.mouse.y;
    EXPECT_NEAR(view.GetPosition().y, c.expected.y, 1e-6f) << c.mouse.x << ", " << c.mouse.y;
    EXPECT_EQ(view.HasMoved(), c.expected != Vec2(0.0f, 0.0f));
  }
}

TEST_F(ScrollingTest, AGlideIsLinearLandsOnItsTargetAndBlocksEdgeScrolling) {
  host.mouse = Vec2(0.0f, 0.5f);  // deep in the left band all along
  view.BeginScrollTo(Vec2(1.0f, 0.0f), 1.0f);
  view.Update(0.25f);
  EXPECT_NEAR(view.GetPosition().x, 0.25f, 1e-6f);
  EXPECT_EQ(view.GetPosition().y, 0.0f);
  view.Update(0.35f);
  view.Update(0.3f);
  EXPECT_NEAR(view.GetPosition().x, 0.9f, 1e-6f);
  view.Update(0.3f);  // runs out 0.2 s early: exactly on the target, not past it
  EXPECT_EQ(view.GetPosition(), Vec2(1.0f, 0.0f));
  EXPECT_EQ(view.GetPosition().x, 1.0f);
  EXPECT_FALSE(view.IsGliding());
  view.Update(0.1f);  // the next frame scrolls by the mouse again
  EXPECT_NEAR(view.GetPosition().x, 1.0f - 0.015f, 1e-6f);
}

TEST_F(ScrollingTest, ScrollToFinishEndsTheGlideOnItsTarget) {
  view.BeginScrollTo(Vec2(0.4f, 0.2f), 2.0f);
  view.Update(0.5f);
  view.ScrollToFinish();
  EXPECT_EQ(view.GetPosition(), Vec2(0.4f, 0.2f));
  EXPECT_FALSE(view.IsGliding());
}

TEST_F(ScrollingTest, AMoveIsClampedIntoTheLimits) {
  view.minLimit = Vec2(0.0f, 0.0f);
  view.maxLimit = Vec2(2.0f, 1.0f);
  view.SetPosition(Vec2(1.18f, 0.0f));
  host.mouse = Vec2(0.98f, 0.98f);  // would take x to 1.3 and y to 0.12
  view.Update(1.0f);
  EXPECT_EQ(view.GetPosition(), Vec2(1.0f, 0.0f));
  EXPECT_EQ(view.GetPosition().x, 1.0f);
}

TEST_F(ScrollingTest, AnOutOfLimitsPositionWaitsForTheNextMove) {
  view.minLimit = Vec2(0.0f, 0.0f);
  view.maxLimit = Vec2(2.0f, 2.0f);
  view.SetPosition(Vec2(5.0f, 5.0f));
  view.Update(0.1f);  // the mouse rests in the middle
  EXPECT_EQ(view.GetPosition(), Vec2(5.0f, 5.0f));
  host.mouse = Vec2(0.5f, 0.05f);
  view.Update(0.1f);
  EXPECT_EQ(view.GetPosition(), Vec2(1.0f, 1.0f));
}

TEST_F(ScrollingTest, OnScrollStoppedFiresOnceAfterTheLastMovingFrame) {
  host.mouse = Vec2(0.02f, 0.5f);
  view.Update(0.1f);
  view.Update(0.1f);
  host.mouse = Vec2(0.5f, 0.5f);
  view.Update(0.1f);
  view.Update(0.1f);
  view.Update(0.1f);
  EXPECT_EQ(view.stops, 1);

  host.mouse = Vec2(0.02f, 0.5f);
  view.Update(0.1f);
  view.canScroll = false;
  host.mouse = Vec2(0.5f, 0.5f);
  view.Update(0.1f);
  view.Update(0.1f);
  EXPECT_EQ(view.stops, 1);  // nothing happens while scrolling is off
  EXPECT_TRUE(view.HasMoved());
  view.canScroll = true;
  view.Update(0.1f);
  EXPECT_EQ(view.stops, 2);
}

TEST_F(ScrollingTest, TheFullScreen4x3ModeRemapsTheMouse) {
  struct Case {
    bool fullScreen4x3, mapsTo4x3;
    float mouseX, expectedX;
  };
  const Case cases[] = {
      {true, true, 0.13f, -(0.1f - 0.0066667f) * 1.5f},  // 0.13 counts as 0.0067
      {true, true, 0.5f, 0.0f},
      {true, true, 0.9f, 0.15f},   // beyond the visible part: clamped to the border
      {false, true, 0.13f, 0.0f},  // not in that mode
      {true, false, 0.13f, 0.0f},  // the subclass refuses the remapping
  };
  for (const Case& c : cases) {
    host.fullScreen4x3 = c.fullScreen4x3;
    view.mapsTo4x3 = c.mapsTo4x3;
    host.mouse = Vec2(c.mouseX, 0.5f);
    view.SetPosition(Vec2(0.0f, 0.0f));
    view.Update(1.0f);
    EXPECT_NEAR(view.GetPosition().x, c.expectedX, 1e-5f) << c.mouseX;
  }
}

TEST(Scrolling, WithoutAHostThereIsNoMouseToScrollWith) {
  TestScrolling view;
  view.Update(1.0f);
  EXPECT_FALSE(view.HasMoved());
  EXPECT_EQ(view.GetPosition(), Vec2(0.0f, 0.0f));
}

TEST(Scrolling, ClampPositionShowsOneScreenOfTheArea) {
  struct Case {
    Vec2 position, min, max;
    float zoom;
    Vec2 expected;
  };
  const Case cases[] = {
      {{3.0f, -1.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}, 1.0f, {1.0f, 0.0f}},
      {{3.0f, 3.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}, 2.0f, {3.0f, 3.0f}},    // upper 4 - 0.5
      {{9.0f, 9.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}, 2.0f, {3.5f, 3.5f}},
      {{0.5f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f}, 1.0f, {1.0f, 1.0f}},    // empty: min wins
      {{9.0f, -9.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}, 0.0f, {9.0f, -9.0f}},  // no zoom: untouched
      {{9.0f, -9.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}, std::nanf(""), {9.0f, -9.0f}},
  };
  for (const Case& c : cases) {
    Vec2 position = c.position;
    math::Scrolling::ClampPosition(&position, c.min, c.max, c.zoom);
    EXPECT_EQ(position, c.expected) << c.position.x << ", " << c.position.y << " zoom " << c.zoom;
  }
}

}  // namespace
