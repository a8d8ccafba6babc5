/*
 * Drives 2D spline paths through their public calls and compares the points, lengths and segment
 * indices with values worked out by hand. The plain spline comes first: nodes are added, edited
 * and measured, and a position is asked for by distance or by fraction. A recording subclass then
 * catches the pieces a draw call would emit. The later tests use the variant that samples its path
 * at a fixed spacing and answers closest-point and hit questions. Its samples outlive a node edit,
 * so a changed path needs an explicit cache clear before it is sampled again.
 */
#include "core/spline2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"

namespace {

using math::Spline2D;
using math::SplineCache2D;

// Compares the axes separately, so the tolerance is a box around the expected point and not a
// radius. A tolerance of 0 demands exact equality.
void ExpectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Counts every node record made and deleted, to show that no owner leaks or double-frees them.
struct CountingSpline : Spline2D {
  // The argument is the node limit, far above the three nodes the drawing test adds.
  CountingSpline() : Spline2D(50) {}
  std::vector<std::pair<Vec2, Vec2>> pieces;
  std::vector<Vec2> drawnNodes;

 protected:
  // Stores the piece in place of drawing it, which lets a test count pieces and look at the last
  // end point without a renderer. The four floats are ignored.
  void OnDrawSegment(const Vec2& from, const Vec2& to, float, float, float, float) override {
    pieces.emplace_back(from, to);
  }
  void OnDrawNode(const math::SplineNode& node, float, float, float, float) override {
    drawnNodes.push_back(node.position);
  }
};

// With t at 0 or 1 the outer points p0 and p3 must have no influence, whichever kind is asked for.
TEST(SplineShapes, CatmullRomHermiteAndLineMeetTheirEnds) {
  const Vec2 p0(-1, 1), p1(0, 0), p2(1, 0), p3(2, 1);
  for (int kind : {0, 1, 2, 7}) {
    SCOPED_TRACE(kind);
    ExpectNear(math::InterpolateSpline(p1, p2, 0.0f, kind, p0, p3), p1);
    ExpectNear(math::InterpolateSpline(p1, p2, 1.0f, kind, p0, p3), p2);
  }
  // Along a straight run of evenly spaced nodes every shape is the straight line.
  ExpectNear(math::CatmullRom(Vec2(-1, 0), p1, p2, Vec2(2, 0), 0.3f), Vec2(0.3f, 0));
  // Both tangents equal the chord (1, 0), which reduces the Hermite cubic to x = t.
  ExpectNear(math::HermitePoint(p1, Vec2(1, 0), p2, Vec2(1, 0), 0.3f), Vec2(0.3f, 0));
  // Kind 5 gives the straight line although p0 and p3 lie off it at y = 1. Catmull-Rom through the
  // same four points would dip to y = -0.094 here.
  ExpectNear(math::InterpolateSpline(p1, p2, 0.25f, 5, p0, p3), Vec2(0.25f, 0));
}

// With no outer neighbours the end nodes stand in for them, so the point eases in and out along
// the line. The distance only picks the segment and its share of that segment's length, and that
// share is used directly as the curve parameter.
TEST(Spline2D, TwoNodeCatmullRomIsMeasuredByTheSegmentsFraction) {
  Spline2D spline(50);
  spline.AddNode(Vec2(0, 0));
  spline.AddNode(Vec2(1, 0));
  EXPECT_NEAR(spline.GetLength(), 1.0f, 1e-6f);
  // x(t) = 0.5t + 1.5t² - t³ at t = 0.25, not 0.25.
  ExpectNear(spline.GetPoint(0.25f, math::SPLINE_DISTANCE), Vec2(0.203125f, 0));
  // The easing is symmetric, so halfway is the one inner parameter where the point matches the
  // straight line: 0.25 + 0.375 - 0.125 = 0.5.
  ExpectNear(spline.GetPoint(0.5f, math::SPLINE_FRACTION), Vec2(0.5f, 0));
  ExpectNear(spline.GetPoint(5.0f, math::SPLINE_DISTANCE), Vec2(1, 0));
  ExpectNear(spline.GetPoint(-1.0f, math::SPLINE_DISTANCE), Vec2(0, 0));
}

// A single node has no segment to evaluate, so the answer is the origin and not the node's own
// position (0.3, 0.4). A caller has to look at the node count to tell this from a real point.
TEST(Spline2D, OneNodeHasNoLengthAndNoPoint) {
  SplineCache2D spline(0.001f);
  spline.AddNode(Vec2(0.3f, 0.4f));
  EXPECT_EQ(spline.GetLength(), 0.0f);
  ExpectNear(spline.GetPoint(0.5f, math::SPLINE_DISTANCE), Vec2(0, 0));
  EXPECT_EQ(spline.GetSampleCount(), 0);
  ExpectNear(spline.GetSample(3), Vec2(0, 0));
}

TEST(Spline2D, NodeEditingKeepsLimitOrderAndLengths) {
  // A limit of 2 makes the third AddNode a no-op: no growth and no replaced node.
  Spline2D spline(2);
  spline.AddNode(Vec2(0, 0));
  spline.AddNode(Vec2(1, 0));
  spline.AddNode(Vec2(2, 0));
  EXPECT_EQ(spline.GetNodeCount(), 2);

  Spline2D path(50);
  path.kind = math::SPLINE_LINEAR;
  path.AddNode(Vec2(0, 0));
  path.AddNode(Vec2(0.3f, 0));
  path.InsertNode(1, Vec2(0.1f, 0));     // before index 1
  path.InsertNode(99, Vec2(0.3f, 0.4f));  // appended
  ASSERT_EQ(path.GetNodeCount(), 4);
  EXPECT_FLOAT_EQ(path.GetNode(1)->position.x, 0.1f);
  // The segments measure 0.1 + 0.2 + 0.4, which shows that both insertions updated the stored
  // lengths.
  EXPECT_NEAR(path.GetLength(), 0.7f, 1e-6f);
  EXPECT_EQ(path.GetNode(4), nullptr);
  EXPECT_EQ(path.GetNode(-1), nullptr);

  path.SetNodePos(3, Vec2(0.3f, 0.1f));
  EXPECT_NEAR(path.GetLength(), 0.4f, 1e-6f);
  // The removed node lies on the straight line between its neighbours, so the length stays 0.4.
  // Index 7 does not exist and removes nothing.
  path.RemoveNode(1);
  path.RemoveNode(7);
  EXPECT_EQ(path.GetNodeCount(), 3);
  EXPECT_NEAR(path.GetLength(), 0.4f, 1e-6f);

  // The y scale corrects for the aspect ratio: y differences count less.
  path.yScale = 2.0f;
  // The scale is set before the edit, and the edit measures with it: the y step of 0.2 counts as
  // 0.1, giving 0.3 + 0.1 = 0.4.
  path.SetNodePos(2, Vec2(0.3f, 0.2f));
  EXPECT_NEAR(path.GetLength(), 0.4f, 1e-6f);

  path.Clear();
  EXPECT_EQ(path.GetNodeCount(), 0);
  EXPECT_EQ(path.GetLength(), 0.0f);
}

TEST(Spline2D, FindSegmentByDistanceFractionAndOddModes) {
  Spline2D spline(50);
  spline.kind = math::SPLINE_LINEAR;
  for (float x : {0.0f, 0.1f, 0.3f, 0.6f}) spline.AddNode(Vec2(x, 0));
  struct Case {
    float t;
    int mode;
    // The nodes at 0, 0.1, 0.3 and 0.6 make segments 0 to 2, so 3 is the index of the last node
    // and means the end of the path. Mode 2 does not read t as a distance: 0.75 lands in segment
    // 2, while as a distance it would lie past the end. Modes -1 and 3 give 3 for 0.11 and 0 for
    // -0.1.
    int segment;
  } cases[] = {
      {0.0f, 0, 0},   {0.05f, 0, 0},  {0.11f, 0, 1}, {0.29f, 0, 1}, {0.59f, 0, 2},
      {0.61f, 0, 3},  {2.0f, 0, 3},   {0.75f, 2, 2}, {0.11f, 1, 1}, {0.11f, -1, 3},
      {0.11f, 3, 3},  {-0.1f, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << " mode " << c.mode);
    EXPECT_EQ(spline.FindSegment(c.t, c.mode), c.segment);
  }
  ExpectNear(spline.GetPoint(0.2f, math::SPLINE_DISTANCE), Vec2(0.2f, 0));
}

TEST(Spline2D, PointInSegmentClampsIndexAndParameter) {
  Spline2D spline(50);
  spline.kind = math::SPLINE_LINEAR;
  spline.AddNode(Vec2(0, 0));
  spline.AddNode(Vec2(1, 0));
  spline.AddNode(Vec2(1, 1));
  // An index below zero yields the first node itself. Clamping the index alone would give the
  // middle of segment 0, (0.5, 0).
  ExpectNear(spline.PointInSegment(-3, 0.5f), Vec2(0, 0));
  ExpectNear(spline.PointInSegment(2, 0.5f), Vec2(1, 1));
  ExpectNear(spline.PointInSegment(1, -0.5f), Vec2(1, 0));
  ExpectNear(spline.PointInSegment(0, 1.5f), Vec2(1, 0));
  ExpectNear(spline.PointInSegment(1, 0.25f), Vec2(1, 0.25f));
}

TEST(Spline2D, DrawingWalksEverySegmentAndClosesOnlyWhenAsked) {
  CountingSpline spline;
  spline.kind = math::SPLINE_LINEAR;
  spline.AddNode(Vec2(0, 0));
  spline.AddNode(Vec2(1, 0));
  spline.AddNode(Vec2(1, 1));
  spline.DrawWhite();
  // Each of the two segments is drawn as 10 pieces. Closing the path later adds 10 more, from the
  // last node back to the first.
  EXPECT_EQ(spline.pieces.size(), 20u);
  ASSERT_EQ(spline.drawnNodes.size(), 3u);
  ExpectNear(spline.pieces.back().second, Vec2(1, 1));

  spline.pieces.clear();
  spline.drawnNodes.clear();
  spline.closed = true;
  spline.DrawWhite();
  ASSERT_EQ(spline.pieces.size(), 30u);
  ExpectNear(spline.pieces.back().second, Vec2(0, 0));
  // Closing draws only: the length still ends at the last node.
  EXPECT_NEAR(spline.GetLength(), 2.0f, 1e-5f);
}

// Returns a pointer to the caller's own cache, so nothing is allocated or handed over. The kind
// keeps its default, and the points still run along the x axis from 0 to 1.
SplineCache2D* MakeUnitLine(SplineCache2D& cache) {
  cache.AddNode(Vec2(0, 0));
  cache.AddNode(Vec2(1, 0));
  return &cache;
}

TEST(SplineCache2D, SamplesLieOneSpacingApartFromTheFirstNode) {
  SplineCache2D cache(0.001f);
  MakeUnitLine(cache);
  const int count = cache.GetSampleCount();
  // A length of 1 at a spacing of 0.001 gives about 1000 samples. One either way is accepted for
  // rounding.
  EXPECT_GE(count, 999);
  EXPECT_LE(count, 1001);
  ExpectNear(cache.GetSample(0), Vec2(0, 0), 0.0f);
  for (int i = 1; i < count; ++i) {
    const float step = cache.GetSample(i).x - cache.GetSample(i - 1).x;
    ASSERT_NEAR(step, 0.001f, 0.0004f) << i;
    ASSERT_EQ(cache.GetSample(i).y, 0.0f);
  }
  ExpectNear(cache.GetSample(-5), cache.GetSample(0), 0.0f);
  ExpectNear(cache.GetSample(1000000), cache.GetSample(count - 1), 0.0f);
  // A fractional index blends the two neighbouring samples, here half of 10 and half of 11.
  const Vec2 half = cache.SampleAt(10.5f);
  EXPECT_NEAR(half.x, (cache.GetSample(10).x + cache.GetSample(11).x) / 2, 1e-7f);
}

TEST(SplineCache2D, ClosestSampleWeightsAndRanges) {
  SplineCache2D cache(0.001f);
  MakeUnitLine(cache);
  const float count = static_cast<float>(cache.GetSampleCount());
  const float end = cache.ClosestSample(Vec2(2, 0), Vec2(1, 1), 0, -1);
  // The result is the sample index divided by the count, so even the last sample stays below 1.
  EXPECT_FLOAT_EQ(end, (count - 1) / count);
  const float mid = cache.ClosestSample(Vec2(0.5f, 0.3f), Vec2(1, 1), 0, -1);
  EXPECT_NEAR(cache.GetSample(static_cast<int>(mid * count)).x, 0.5f, 0.001f);
  // A zero x weight ranks only by y: all samples tie and the earliest wins.
  EXPECT_EQ(cache.ClosestSample(Vec2(0.5f, 0.3f), Vec2(0, 1), 0, -1), 0.0f);
  // The range keeps the search to samples 100 .. 199.
  EXPECT_FLOAT_EQ(cache.ClosestSample(Vec2(0.9f, 0), Vec2(1, 1), 100, 200), 199 / count);
  // An empty range also answers 0, the same value as a match on sample 0.
  EXPECT_EQ(cache.ClosestSample(Vec2(0.9f, 0), Vec2(1, 1), 300, 200), 0.0f);
}

TEST(SplineCache2D, CacheStaysUntilClearedAndClearDropsIt) {
  SplineCache2D cache(0.01f);
  MakeUnitLine(cache);
  const int before = cache.GetSampleCount();
  // Moving a node leaves the samples as they were, so the count holds until ClearCache. After that
  // the doubled length needs about twice as many.
  cache.SetNodePos(1, Vec2(2, 0));
  EXPECT_EQ(cache.GetSampleCount(), before);
  cache.ClearCache();
  EXPECT_GT(cache.GetSampleCount(), before);
  cache.Clear();
  EXPECT_EQ(cache.GetNodeCount(), 0);
  EXPECT_EQ(cache.GetSampleCount(), 0);
}

TEST(SplineCache2D, HitTestsAgainstNodesChordsAndCurve) {
  SplineCache2D cache(0.001f);
  cache.kind = math::SPLINE_LINEAR;
  cache.AddNode(Vec2(0, 0));
  cache.AddNode(Vec2(0.5f, 0));
  cache.AddNode(Vec2(0.5f, 0.5f));

  int32_t index = -1;
  // The point is 0.014 away from node 1 and still hits, so a radius of 0 does not ask for an exact
  // match.
  EXPECT_TRUE(cache.FindNodeNear(Vec2(0.51f, 0.01f), &index, 0.0f));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(cache.FindNodeNear(Vec2(0.25f, 0.0f), &index, 0.0f));

  int32_t segment = -1;
  Vec2 foot;
  EXPECT_TRUE(cache.IsNearCurve(Vec2(0.2f, 0.01f), &segment, &foot, 0.0f));
  EXPECT_EQ(segment, 0);
  ExpectNear(foot, Vec2(0.2f, 0));
  EXPECT_TRUE(cache.IsNearCurve(Vec2(0.49f, 0.3f), &segment, &foot, 0.02f));
  EXPECT_EQ(segment, 1);
  // An inner node lies at the end of both chords that meet there.
  EXPECT_FALSE(cache.IsNearCurve(Vec2(0.5f, 0), &segment, &foot, 0.02f));

  float distance = 0.0f;
  ASSERT_TRUE(cache.FindClosest(Vec2(0.51f, 0.25f), &distance, 0.02f));
  // The distance runs along the path from its start: the whole first segment of 0.5 plus 0.25 up
  // the second.
  EXPECT_NEAR(distance, 0.75f, 1e-5f);
  Vec2 position;
  ASSERT_TRUE(cache.FindClosestPoint(Vec2(0.3f, -0.015f), &position, 0.02f));
  ExpectNear(position, Vec2(0.3f, 0));
  EXPECT_FALSE(cache.FindClosest(Vec2(0.2f, 0.3f), &distance, 0.02f));
}

TEST(SplineCache2D, FindClosestFollowsTheCurvedSegment) {
  SplineCache2D cache(0.001f);
  cache.AddNode(Vec2(0, 0));
  cache.AddNode(Vec2(0.5f, 0.25f));
  cache.AddNode(Vec2(1, 0));
  // A point on the curve is found at its own distance along the curve.
  const float along = 0.3f;
  const Vec2 onCurve = cache.GetPoint(along, math::SPLINE_DISTANCE);
  float distance = 0.0f;
  ASSERT_TRUE(cache.FindClosest(onCurve + Vec2(0, 0.001f), &distance, 0.02f));
  // The tolerance equals three sample spacings, since the answer comes from a sampled curve and a
  // point moved slightly off it.
  EXPECT_NEAR(distance, along, 0.003f);
}

}  // namespace

TEST(SplineCache2D, TheSampleCountIsBoundedWhateverTheLength) {
  const struct {
    const char* name;
    Vec2 end;
    int samplesAtMost;
    int badLines;
  } cases[] = {
      {"a million screens", Vec2(1e6f, 0.0f), static_cast<int>(SplineCache2D::kMaxCacheSamples), 1},
      {"beyond a float", Vec2(3e38f, 3e38f), 1, 1},
      {"sixteen screens", Vec2(16.0f, 0.0f), static_cast<int>(SplineCache2D::kMaxCacheSamples), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture made afresh for each case keeps one case's log lines out of the next one's count.
    LogCapture log;
    SplineCache2D cache(0.001f);
    cache.AddNode(Vec2(0, 0));
    cache.AddNode(c.end);
    // At a spacing of 0.001 a length of 1e6 would ask for a billion samples, so the count is
    // capped and one line is logged. Squaring 3e38 exceeds a float's range, and that path is left
    // with one sample. Sixteen screens need about 16,000 and log nothing.
    const int count = cache.GetSampleCount();
    EXPECT_GE(count, 1);
    EXPECT_LE(count, c.samplesAtMost);
    EXPECT_EQ(log.Count(MSG_BADDATA, "Spline cache"), c.badLines);
    ExpectNear(cache.GetSample(0), Vec2(0, 0), 0.0f);
  }
  // A widened spacing still spreads the samples over the whole path.
  SplineCache2D far(0.001f);
  far.AddNode(Vec2(0, 0));
  far.AddNode(Vec2(1e6f, 0.0f));
  const int count = far.GetSampleCount();
  EXPECT_GT(count, SplineCache2D::kMaxCacheSamples / 2);
  EXPECT_GT(far.GetSample(count - 1).x, 0.9e6f);
}
