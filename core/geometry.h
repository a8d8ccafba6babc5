#pragma once

#include <cstdint>

#include "core/vec.h"

// Intersection and proximity tests in screen units.
namespace math {

// Outside bits of math::BoxOutcode.
enum BoxOutside : uint32_t {
  kOutsideMaxX = 0x01,
  kOutsideMinX = 0x02,
  kOutsideMaxY = 0x04,
  kOutsideMinY = 0x08,
  kOutsideMinZ = 0x10,
  kOutsideMaxZ = 0x20,
};

// The projection of p on the line through a and b, kept within the segment when clamp is set.
// A segment of zero length projects everything onto a.
void ClosestPointOnLine(Vec2& out, const Vec2& a, const Vec2& b, const Vec2& p, bool clamp);
float DistanceToSegment(const Vec2& a, const Vec2& b, const Vec2& p);
// True, with the crossing point, when the segments cross (end points included); parallel
// segments never cross.
bool SegmentIntersect(const Vec2& a1, const Vec2& a2, const Vec2& b1, const Vec2& b2, Vec2& out);
// Even-odd rule.
bool PointInPolygon(const Vec2& p, const Vec2* vertices, int count);
// The rectangle of the given size turned by the angle (degrees, corrected for the screen's aspect);
// pos is its centre when centred is set, else its right bottom corner at angle 0.
bool PointInRotatedRect(const Vec2& p, const Vec2& pos, const Vec2& size, float angle, bool centred);
// Strict overlap: rectangles that only touch do not overlap.
bool RectsOverlap(const Vec2& min1, const Vec2& max1, const Vec2& min2, const Vec2& max2);
// True when the circle touches the capsule (segment a-b with a radius); depth is how far they
// interpenetrate and normal points from the segment to the circle's centre.
bool CircleCapsuleContact(const Vec2& centre, float radius, const Vec2& a, const Vec2& b,
                          float capsuleRadius, float& depth, Vec2& normal);
uint32_t BoxOutcode(const Vec3& p, const Vec3& max, const Vec3& min);
// True, with the point, where the segment p0-p1 meets the box.
bool SegmentBoxPoint(const Vec3& max, const Vec3& min, const Vec3& p0, const Vec3& p1, Vec3& out);
bool SegmentRectPoint(const Vec2& min, const Vec2& max, const Vec2& p0, const Vec2& p1, Vec2& out);

}  // namespace math
