#include "core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/screen_metrics.h"

namespace {

TEST(ClosestPointOnLine, ProjectsWithOrWithoutClamping) {
  const Vec2 a(0, 0);
  const Vec2 b(1, 0);
  const Vec2 p(2, 1);
  Vec2 out;
  math::ClosestPointOnLine(out, a, b, p, false);
  EXPECT_EQ(out, Vec2(2, 0));
  math::ClosestPointOnLine(out, a, b, p, true);
  EXPECT_EQ(out, Vec2(1, 0));
  math::ClosestPointOnLine(out, a, b, Vec2(-3, 5), true);
  EXPECT_EQ(out, Vec2(0, 0));
  EXPECT_FLOAT_EQ(math::DistanceToSegment(a, b, p), std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(math::DistanceToSegment(a, b, Vec2(0.5f, -0.25f)), 0.25f);
}

TEST(ClosestPointOnLine, ZeroLengthSegmentIsItsPoint) {
  const Vec2 a(0.3f, 0.4f);
  for (bool clamp : {false, true}) {
    Vec2 out(9, 9);
    math::ClosestPointOnLine(out, a, a, Vec2(0.6f, 0.8f), clamp);
    EXPECT_EQ(out.x, a.x);
    EXPECT_EQ(out.y, a.y);
  }
  EXPECT_FLOAT_EQ(math::DistanceToSegment(a, a, Vec2(0.6f, 0.8f)), 0.5f);
}

TEST(SegmentIntersect, CrossingParallelAndEndPoints) {
  struct Case {
    Vec2 a1, a2, b1, b2;
    bool crosses;
    Vec2 at;
  };
  const Case cases[] = {
      {Vec2(0, 0), Vec2(1, 1), Vec2(0, 1), Vec2(1, 0), true, Vec2(0.5f, 0.5f)},
      {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1), false, Vec2()},      // parallel
      {Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(2, 0), false, Vec2()},   // collinear
      {Vec2(0, 0), Vec2(1, 0), Vec2(1, 0), Vec2(1, 1), true, Vec2(1, 0)},   // shared end
      {Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0.5f, 1), true, Vec2(0.5f, 0)},
      {Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0.1f), Vec2(0.5f, 1), false, Vec2()},  // short of it
      {Vec2(0, 0), Vec2(1, 0), Vec2(1.1f, -1), Vec2(1.1f, 1), false, Vec2()},    // past a's end
  };
  for (const Case& c : cases) {
    Vec2 out(-7, -7);
    const bool crosses = math::SegmentIntersect(c.a1, c.a2, c.b1, c.b2, out);
    EXPECT_EQ(crosses, c.crosses) << c.b1.x << "," << c.b1.y;
    if (c.crosses) {
      EXPECT_EQ(out, c.at);
    }
  }
}

TEST(PointInPolygon, EvenOddRule) {
  const Vec2 square[] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
  EXPECT_TRUE(math::PointInPolygon(Vec2(0.5f, 0.5f), square, 4));
  EXPECT_FALSE(math::PointInPolygon(Vec2(1.5f, 0.5f), square, 4));
  EXPECT_FALSE(math::PointInPolygon(Vec2(0.5f, -0.5f), square, 4));
  EXPECT_FALSE(math::PointInPolygon(Vec2(0.5f, 0.5f), nullptr, 0));
  // A U shape: the notch between the arms is outside.
  const Vec2 u[] = {Vec2(0, 0), Vec2(3, 0), Vec2(3, 3), Vec2(2, 3),
                    Vec2(2, 1), Vec2(1, 1), Vec2(1, 3), Vec2(0, 3)};
  EXPECT_TRUE(math::PointInPolygon(Vec2(0.5f, 2), u, 8));
  EXPECT_FALSE(math::PointInPolygon(Vec2(1.5f, 2), u, 8));
  EXPECT_TRUE(math::PointInPolygon(Vec2(1.5f, 0.5f), u, 8));
}

TEST(PointInRotatedRect, CentredOrAnchoredAtTheRightBottomCorner) {
  math::PublishScreenSize(1000, 1000);
  const Vec2 pos(0.5f, 0.5f);
  const Vec2 size(0.2f, 0.1f);
  EXPECT_TRUE(math::PointInRotatedRect(Vec2(0.59f, 0.54f), pos, size, 0, true));
  EXPECT_FALSE(math::PointInRotatedRect(Vec2(0.5f, 0.56f), pos, size, 0, true));
  // Anchored: the rectangle lies up and left of pos.
  EXPECT_TRUE(math::PointInRotatedRect(Vec2(0.45f, 0.45f), pos, size, 0, false));
  EXPECT_FALSE(math::PointInRotatedRect(Vec2(0.55f, 0.55f), pos, size, 0, false));
  // A quarter turn makes the wide rectangle tall.
  EXPECT_TRUE(math::PointInRotatedRect(Vec2(0.5f, 0.58f), pos, size, 90, true));
  EXPECT_FALSE(math::PointInRotatedRect(Vec2(0.58f, 0.5f), pos, size, 90, true));
}

TEST(PointInRotatedRect, SideAxisIsCorrectedForTheAspect) {
  // On a screen twice as wide as tall, a square of screen units turned a quarter turn keeps its
  // pixel shape: its side axis runs along y scaled by the aspect.
  math::PublishScreenSize(2000, 1000);
  const Vec2 pos(0.5f, 0.5f);
  const Vec2 size(0.1f, 0.1f);
  EXPECT_TRUE(math::PointInRotatedRect(Vec2(0.5f, 0.59f), pos, size, 90, true));
  EXPECT_FALSE(math::PointInRotatedRect(Vec2(0.5f, 0.61f), pos, size, 90, true));
}

TEST(RectsOverlap, StrictOverlapOnly) {
  struct Case {
    Vec2 min1, max1, min2, max2;
    bool overlap;
  };
  const Case cases[] = {
      {Vec2(0, 0), Vec2(1, 1), Vec2(1, 0), Vec2(2, 1), false},  // touching
      {Vec2(0, 0), Vec2(1, 1), Vec2(0.9f, 0.9f), Vec2(2, 2), true},
      {Vec2(0, 0), Vec2(1, 1), Vec2(0.25f, 0.25f), Vec2(0.5f, 0.5f), true},  // contained
      {Vec2(0, 0), Vec2(1, 1), Vec2(0.5f, 1.5f), Vec2(0.7f, 2), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(math::RectsOverlap(c.min1, c.max1, c.min2, c.max2), c.overlap) << c.min2.x;
    EXPECT_EQ(math::RectsOverlap(c.min2, c.max2, c.min1, c.max1), c.overlap) << c.min2.x;
  }
}

TEST(CircleCapsuleContact, DepthAndNormal) {
  float depth = -1;
  Vec2 normal;
  ASSERT_TRUE(math::CircleCapsuleContact(Vec2(0, 0.15f), 0.1f, Vec2(-1, 0), Vec2(1, 0), 0.1f,
                                         depth, normal));
  EXPECT_NEAR(depth, 0.05f, 1e-6f);
  EXPECT_EQ(normal, Vec2(0, 1));

  // Beyond an end the contact is with the end's round cap.
  ASSERT_TRUE(math::CircleCapsuleContact(Vec2(1.1f, 0), 0.1f, Vec2(-1, 0), Vec2(1, 0), 0.1f, depth,
                                         normal));
  EXPECT_NEAR(depth, 0.1f, 1e-6f);
  EXPECT_EQ(normal, Vec2(1, 0));

  EXPECT_FALSE(math::CircleCapsuleContact(Vec2(0, 0.25f), 0.1f, Vec2(-1, 0), Vec2(1, 0), 0.1f,
                                          depth, normal));
  EXPECT_FALSE(math::CircleCapsuleContact(Vec2(0, 0), 0.1f, Vec2(1, 1), Vec2(1, 1), 0.1f, depth,
                                          normal));

  // A centre on the segment touches with full depth and no direction.
  ASSERT_TRUE(math::CircleCapsuleContact(Vec2(0, 0), 0.1f, Vec2(-1, 0), Vec2(1, 0), 0.1f, depth,
                                         normal));
  EXPECT_NEAR(depth, 0.2f, 1e-6f);
  EXPECT_EQ(normal, Vec2(0, 0));
}

TEST(BoxOutcode, OneBitPerFace) {
  const Vec3 max(1, 1, 1);
  const Vec3 min(-1, -1, -1);
  EXPECT_EQ(math::BoxOutcode(Vec3(0, 0, 0), max, min), 0u);
  EXPECT_EQ(math::BoxOutcode(Vec3(1, -1, 1), max, min), 0u);  // faces are inside
  EXPECT_EQ(math::BoxOutcode(Vec3(2, 0, 0), max, min), 0x01u);
  EXPECT_EQ(math::BoxOutcode(Vec3(-2, 0, 0), max, min), 0x02u);
  EXPECT_EQ(math::BoxOutcode(Vec3(0, 2, 0), max, min), 0x04u);
  EXPECT_EQ(math::BoxOutcode(Vec3(0, -2, 0), max, min), 0x08u);
  EXPECT_EQ(math::BoxOutcode(Vec3(0, 0, -2), max, min), 0x10u);
  EXPECT_EQ(math::BoxOutcode(Vec3(0, 0, 2), max, min), 0x20u);
  EXPECT_EQ(math::BoxOutcode(Vec3(2, -2, 2), max, min), 0x01u | 0x08u | 0x20u);
}

TEST(SegmentBoxPoint, InsideEndsEntryFacesAndMisses) {
  const Vec3 max(1, 1, 1);
  const Vec3 min(-1, -1, -1);
  Vec3 out;
  ASSERT_TRUE(math::SegmentBoxPoint(max, min, Vec3(0.5f, 0, 0), Vec3(5, 5, 5), out));
  EXPECT_EQ(out.x, 0.5f);
  ASSERT_TRUE(math::SegmentBoxPoint(max, min, Vec3(5, 5, 5), Vec3(0, 0.5f, 0), out));
  EXPECT_EQ(out.y, 0.5f);
  // Through the box from the far x side: enters at x = max.x.
  ASSERT_TRUE(math::SegmentBoxPoint(max, min, Vec3(3, 0.5f, 0), Vec3(-3, 0.5f, 0), out));
  EXPECT_FLOAT_EQ(out.x, 1.0f);
  EXPECT_FLOAT_EQ(out.y, 0.5f);
  // Outside in x and y: the x face's point lies beyond y, so the y face gives the entry.
  ASSERT_TRUE(math::SegmentBoxPoint(max, min, Vec3(1.2f, 3, 0), Vec3(0, -3, 0), out));
  EXPECT_FLOAT_EQ(out.y, 1.0f);
  EXPECT_FLOAT_EQ(out.x, 0.8f);
  // Beside the box, on the same side: false at once; crossing past a corner: false.
  EXPECT_FALSE(math::SegmentBoxPoint(max, min, Vec3(2, -3, 0), Vec3(2, 3, 0), out));
  EXPECT_FALSE(math::SegmentBoxPoint(max, min, Vec3(0, 3, 0), Vec3(3, 0, 0), out));
}

TEST(SegmentRectPoint, IsTheBoxTestInThePlane) {
  Vec2 out;
  ASSERT_TRUE(math::SegmentRectPoint(Vec2(0, 0), Vec2(1, 1), Vec2(-1, 0.5f), Vec2(2, 0.5f), out));
  EXPECT_FLOAT_EQ(out.x, 0.0f);
  EXPECT_FLOAT_EQ(out.y, 0.5f);
  EXPECT_FALSE(math::SegmentRectPoint(Vec2(0, 0), Vec2(1, 1), Vec2(-1, 2), Vec2(2, 2), out));
}

}  // namespace
