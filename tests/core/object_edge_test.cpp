#include "core/object_edge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "core/screen_metrics.h"

namespace {

using math::ObjectEdge;

// A disc (or a ring when inner > 0) inside the box pos .. pos + size, measured in pixels so
// that it stays round on a screen that is not square.
class RingShape : public math::ObjectEdgeBase {
 public:
  RingShape(const Vec2& pos, float outerPixels, float innerPixels)
      : pos_(pos), outer_(outerPixels), inner_(innerPixels) {}
  bool Contains(const Vec2& p) const override {
    const float d = PixelDistance(p, Centre());
    return d <= outer_ && d >= inner_;
  }
  Vec2 GetPos() const override { return pos_; }
  Vec2 GetSize() const override { return Vec2(2 * outer_ / kWidth, 2 * outer_ / kHeight); }
  Vec2 Centre() const { return pos_ + GetSize() * 0.5f; }
  static float PixelDistance(const Vec2& a, const Vec2& b) {
    return std::hypot((a.x - b.x) * kWidth, (a.y - b.y) * kHeight);
  }
  static constexpr float kWidth = 1024.0f;
  static constexpr float kHeight = 512.0f;

 private:
  Vec2 pos_;
  float outer_;
  float inner_;
};

class EmptyShape : public math::ObjectEdgeBase {
 public:
  bool Contains(const Vec2&) const override { return false; }
  Vec2 GetPos() const override { return Vec2(0.25f, 0.25f); }
  Vec2 GetSize() const override { return Vec2(0.125f, 0.25f); }
};

class ObjectEdgeTest : public testing::Test {
 protected:
  void SetUp() override { math::PublishScreenSize(1024, 512); }

  // Distance in pixels of a relative point from the ring's boundary circle of the given radius.
  static float OffCircle(const RingShape& ring, const Vec2& relative, float radius) {
    return std::fabs(RingShape::PixelDistance(ring.GetPos() + relative, ring.Centre()) - radius);
  }
  static std::vector<Vec2> Build(const math::ObjectEdgeBase& shape, float a, float b, bool c,
                                 int kind) {
    ObjectEdge edge;
    edge.Build(shape, a, b, c, kind);
    return edge.GetPoints();
  }
};

bool Same(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) return false;
  }
  return true;
}

int CountOf(const std::vector<Vec2>& points, const Vec2& p) {
  return static_cast<int>(std::count_if(points.begin(), points.end(),
                                        [&](const Vec2& q) { return q == p; }));
}

TEST_F(ObjectEdgeTest, KindNamesBothWays) {
  struct Case {
    const char* text;
    int kind;
  } cases[] = {{"line", 0},    {"EDGE", 1}, {"RADIAL", 2}, {"Radial_Rev", 3},
               {"outline", 4}, {"ring", 0}, {"", 0},       {"radial ", 0}};
  for (const Case& c : cases) EXPECT_EQ(ObjectEdge::KindFromName(c.text), c.kind) << c.text;
  EXPECT_STREQ(ObjectEdge::KindName(3), "radial_rev");
  EXPECT_STREQ(ObjectEdge::KindName(9), "line");
  EXPECT_STREQ(ObjectEdge::KindName(-1), "line");
}

TEST_F(ObjectEdgeTest, OutlineGoesRoundOnceWithEachCornerOnce) {
  // 32 pixels are 1/32 across and 1/16 down on this screen.
  const Vec2 size(0.25f, 0.125f);
  ObjectEdge edge;
  edge.BuildRect(Vec2(0.25f, 0.25f), size, 32, 0, false);
  const std::vector<Vec2>& points = edge.GetPoints();
  ASSERT_EQ(points.size(), 20u);
  EXPECT_TRUE(points.front() == Vec2(0, 0));
  for (const Vec2& corner : {Vec2(0, 0), Vec2(0, size.y), size, Vec2(size.x, 0)})
    EXPECT_EQ(CountOf(points, corner), 1) << corner.x << "," << corner.y;
  // Down the left, along the bottom, up the right, back along the top: each step one spacing.
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 step = points[(i + 1) % points.size()] - points[i];
    EXPECT_NEAR(std::fabs(step.x) + std::fabs(step.y) * 0.5f, 1.0f / 32, 1e-6f) << i;
  }
  EXPECT_TRUE(points[2] == Vec2(0, size.y));
  EXPECT_TRUE(edge.GetBoundsMin() == Vec2(0, 0));
  EXPECT_TRUE(edge.GetBoundsMax() == size);

  // A margin widens the box on every side.
  edge.BuildRect(Vec2(0.25f, 0.25f), size, 32, 16, false);
  EXPECT_TRUE(edge.GetBoundsMin() == Vec2(-1.0f / 64, -1.0f / 32));
  EXPECT_TRUE(edge.GetBoundsMax() == size + Vec2(1.0f / 64, 1.0f / 32));
  EXPECT_TRUE(Same(edge.GetPoints(), Build(ObjEdgeRect(Vec2(0.25f, 0.25f), size), 32, 16, false,
                                           ObjectEdge::OUTLINE)));
}

TEST_F(ObjectEdgeTest, EmptyShapeRules) {
  EmptyShape empty;
  ObjectEdge outline;
  outline.Build(empty, 8, 0, true, ObjectEdge::OUTLINE);
  EXPECT_FALSE(outline.GetPoints().empty());
  EXPECT_TRUE(Same(Build(empty, 8, 0, true, ObjectEdge::LINE), outline.GetPoints()));
  EXPECT_TRUE(Build(empty, 8, 0, true, ObjectEdge::EDGE).empty());
  // Each ray that never enters ends at its last sample, one screen unit out or just short of it.
  const std::vector<Vec2> rays = Build(empty, 10, 0, false, ObjectEdge::RADIAL);
  ASSERT_EQ(rays.size(), 36u);
  const Vec2 centre = empty.GetSize() * 0.5f;
  for (const Vec2& p : rays) EXPECT_NEAR((p - centre).Length(), 1.0f, 10.0f / 1024);
}

TEST_F(ObjectEdgeTest, OutOfRangeKindBuildsLine) {
  const RingShape disc(Vec2(0.25f, 0.25f), 40, 0);
  const std::vector<Vec2> line = Build(disc, 4, 0, true, ObjectEdge::LINE);
  EXPECT_FALSE(line.empty());
  EXPECT_TRUE(Same(Build(disc, 4, 0, true, 9), line));
}

TEST_F(ObjectEdgeTest, LineFollowsTheDrawnShapeNotItsBox) {
  const RingShape disc(Vec2(0.25f, 0.25f), 40, 0);
  for (bool midpoint : {false, true}) {
    SCOPED_TRACE(midpoint);
    const std::vector<Vec2> points = Build(disc, 2, 0, midpoint, ObjectEdge::LINE);
    ASSERT_GT(points.size(), 40u);
    // A sample is off the boundary by at most one step (2 pixels), half that with the midpoint.
    const float tolerance = midpoint ? 1.01f : 2.01f;
    for (const Vec2& p : points) ASSERT_LE(OffCircle(disc, p, 40), tolerance);
    // The loop starts at the top of the left side and runs down it.
    EXPECT_LT(points[0].y, 2.01f / 512);
    EXPECT_LT(points[0].y, points[1].y);
    EXPECT_GT(points[0].x, points[1].x);
  }
  // An inward offset keeps every point inside.
  for (const Vec2& p : Build(disc, 2, 3, false, ObjectEdge::LINE))
    ASSERT_TRUE(disc.Contains(disc.GetPos() + p));
}

TEST_F(ObjectEdgeTest, EdgeTracesTheBoundaryCellsAndCloses) {
  const RingShape disc(Vec2(0.25f, 0.25f), 40, 0);
  const std::vector<Vec2> points = Build(disc, 4, 0, false, ObjectEdge::EDGE);
  ASSERT_GT(points.size(), 40u);
  EXPECT_LT(points.size(), 80u);
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2& p = points[i];
    ASSERT_LE(RingShape::PixelDistance(disc.GetPos() + p, disc.Centre()), 40.0f) << i;
    ASSERT_GE(RingShape::PixelDistance(disc.GetPos() + p, disc.Centre()), 40.0f - 2 * 4.0f) << i;
    // Neighbouring cells: at most one step apart on each axis.
    const Vec2 step = points[(i + 1) % points.size()] - p;
    ASSERT_LE(std::fabs(step.x) * 1024, 4.01f) << i;
    ASSERT_LE(std::fabs(step.y) * 512, 4.01f) << i;
  }
  // A push moves each point away from the centre by b pixels across.
  const std::vector<Vec2> pushed = Build(disc, 4, 8, false, ObjectEdge::EDGE);
  ASSERT_EQ(pushed.size(), points.size());
  const Vec2 centre = disc.GetSize() * 0.5f;
  for (size_t i = 0; i < points.size(); ++i)
    EXPECT_NEAR((pushed[i] - centre).Length() - (points[i] - centre).Length(), 8.0f / 1024, 1e-5f);
}

TEST_F(ObjectEdgeTest, RadialFindsTheOuterBoundaryOfARing) {
  const RingShape ring(Vec2(0.5f, 0.25f), 50, 20);
  for (bool midpoint : {false, true}) {
    const std::vector<Vec2> points = Build(ring, 15, 0, midpoint, ObjectEdge::RADIAL);
    ASSERT_EQ(points.size(), 24u);
    // Rays step 15 pixels across, fewer when they run steeply on this wide screen.
    for (const Vec2& p : points) EXPECT_LE(OffCircle(ring, p, 50), 15.0f);
    EXPECT_TRUE(Same(points, Build(ring, 15, 0, midpoint, ObjectEdge::RADIAL_REV)));
  }
  // The first ray points straight up.
  const std::vector<Vec2> fine = Build(ring, 1, 0, false, ObjectEdge::RADIAL);
  ASSERT_EQ(fine.size(), 360u);
  EXPECT_NEAR(fine[0].x, ring.GetSize().x / 2, 1e-6f);
  EXPECT_LT(fine[0].y, ring.GetSize().y / 2);
  EXPECT_LE(OffCircle(ring, fine[90], 50), 1.01f);
}

TEST_F(ObjectEdgeTest, RadialStepBelowOneDegreeIsRaisedToOne) {
  const RingShape disc(Vec2(0.25f, 0.25f), 30, 0);
  for (float a : {0.0f, -4.0f, 0.5f}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Build(disc, a, 0, true, ObjectEdge::RADIAL).size(), 360u);
  }
}

TEST_F(ObjectEdgeTest, PointsAreRelativeToTheShape) {
  const RingShape here(Vec2(0.25f, 0.25f), 40, 10);
  const RingShape there(Vec2(0.5f, 0.375f), 40, 10);
  for (int kind = ObjectEdge::LINE; kind <= ObjectEdge::OUTLINE; ++kind) {
    SCOPED_TRACE(ObjectEdge::KindName(kind));
    const std::vector<Vec2> a = Build(here, 4, 2, true, kind);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(Same(a, Build(there, 4, 2, true, kind)));
  }
}

TEST_F(ObjectEdgeTest, RandomPointsComeFromTheList) {
  ObjectEdge edge;
  EXPECT_TRUE(edge.RandomPoint() == Vec2(0, 0));
  EXPECT_TRUE(edge.RandomSpreadPoint(2, 0) == Vec2(0, 0));

  math::PublishScreenSize(512, 512);
  edge.BuildRect(Vec2(0.5f, 0.5f), Vec2(0.25f, 0.25f), 16, 0, false);
  const std::vector<Vec2>& points = edge.GetPoints();
  const Vec2 centre(0.125f, 0.125f);
  CRandSeed(7);
  for (int i = 0; i < 20; ++i) {
    EXPECT_GT(CountOf(points, edge.RandomPoint()), 0);
    EXPECT_GT(CountOf(points, edge.RandomSpreadPoint(1, 0)), 0);
  }
  // Twice as far from the centre, or turned a quarter round about it.
  CRandSeed(7);
  const Vec2 p = edge.RandomPoint();
  CRandSeed(7);
  EXPECT_TRUE(edge.RandomSpreadPoint(2, 0) == centre + (p - centre) * 2.0f);
  CRandSeed(7);
  const Vec2 turned = edge.RandomSpreadPoint(1, 90) - centre;
  EXPECT_NEAR(turned.Length(), (p - centre).Length(), 1e-4f);
  EXPECT_NEAR(Vec2::Dot(turned, p - centre), 0.0f, 1e-4f);
}

}  // namespace
