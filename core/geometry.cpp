/*
 * Answers 2D and 3D contact questions with plain vector arithmetic, keeping no state between
 * calls. The harder tests are reduced to simpler ones: a rotated rectangle becomes a four-corner
 * polygon, distance to a segment goes through the clamped projection, and a 2D rectangle is tested
 * as a thin 3D box. The box test sorts both end points by outcode first and computes a face
 * crossing only when neither end is inside. Where a test fails, its output arguments are left
 * unwritten.
 */
#include "core/geometry.h"

#include <cmath>

#include "core/math_angle.h"
#include "core/screen_metrics.h"

namespace math {

namespace {

constexpr float kParallel = 0.000001f;
constexpr float kDegenerateSegment = 0.000001f;

float Component(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

bool Within(float value, float lo, float hi) { return lo <= value && value <= hi; }

// Where the segment crosses the face of the box on the axis that p0 lies outside of.
bool FacePoint(const Vec3& max, const Vec3& min, const Vec3& p0, const Vec3& p1, int axis,
               uint32_t outside, Vec3& out) {
  const uint32_t beyondMax = axis == 0 ? kOutsideMaxX : axis == 1 ? kOutsideMaxY : kOutsideMaxZ;
  const float face = (outside & beyondMax) ? Component(max, axis) : Component(min, axis);
  const float start = Component(p0, axis);
  // The divisor can't be 0: p0 lies strictly beyond this face, and the caller has ruled out p1
  // lying beyond the same one. From x = -2 to x = 2 with the face at -1, t is 1 / 4 = 0.25.
  const float t = (face - start) / (Component(p1, axis) - start);
  const Vec3 hit(p0.x + t * (p1.x - p0.x), p0.y + t * (p1.y - p0.y), p0.z + t * (p1.z - p0.z));
  for (int other = 0; other < 3; ++other) {
    // The crossing axis is skipped because rounding could leave the hit a hair off its own face.
    if (other == axis) continue;
    if (!Within(Component(hit, other), Component(min, other), Component(max, other))) return false;
  }
  out = hit;
  return true;
}

}  // namespace

void ClosestPointOnLine(Vec2& out, const Vec2& a, const Vec2& b, const Vec2& p, bool clamp) {
  const Vec2 ab = b - a;
  const float lengthSquared = Vec2::Dot(ab, ab);
  if (lengthSquared == 0.0f) {
    out = a;
    return;
  }
  // t is the position along the segment, 0 at a and 1 at b; outside that range the projection
  // falls beyond an end.
  float t = Vec2::Dot(p - a, ab) / lengthSquared;
  if (clamp) t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  out = a + t * ab;
}

float DistanceToSegment(const Vec2& a, const Vec2& b, const Vec2& p) {
  Vec2 closest;
  ClosestPointOnLine(closest, a, b, p, true);
  return (p - closest).Length();
}

bool SegmentIntersect(const Vec2& a1, const Vec2& a2, const Vec2& b1, const Vec2& b2, Vec2& out) {
  const Vec2 r = a2 - a1;
  const Vec2 s = b2 - b1;
  // Cross product of the two directions, near 0 when they are parallel. For (0,0)-(2,0) against
  // (1,-1)-(1,1) it is 4, t and u both come to 0.5, and the crossing is (1,0).
  const float den = s.y * r.x - s.x * r.y;
  if (-kParallel < den && den < kParallel) return false;
  const Vec2 w = a1 - b1;
  const float t = (s.x * w.y - w.x * s.y) / den;
  const float u = (r.x * w.y - w.x * r.y) / den;
  if (!Within(t, 0.0f, 1.0f) || !Within(u, 0.0f, 1.0f)) return false;
  out = a1 + t * r;
  return true;
}

bool PointInPolygon(const Vec2& p, const Vec2* vertices, int count) {
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const Vec2& vi = vertices[i];
    const Vec2& vj = vertices[j];
    // The first comparison counts a vertex level with p as not above it, so a ray through a shared
    // vertex isn't counted twice for one crossing. It also skips horizontal edges, which would
    // make the division below divide by 0.
    if ((vi.y > p.y) != (vj.y > p.y) &&
        p.x < vi.x + (p.y - vi.y) * (vj.x - vi.x) / (vj.y - vi.y)) {
      inside = !inside;
    }
  }
  return inside;
}

bool PointInRotatedRect(const Vec2& p, const Vec2& pos, const Vec2& size, float angle, bool centred) {
  const Vec2 up = AngleToVector(angle);
  const Vec2 right(-up.y, up.x * GetScreenMetrics().aspect);
  Vec2 corners[4];
  // The corners must follow one another around the outline, since PointInPolygon joins neighbours
  // and closes the last to the first.
  corners[0] = centred ? pos + right * size.x / 2.0f - up * size.y / 2.0f : pos;
  corners[1] = corners[0] + up * size.y;
  corners[2] = corners[1] - right * size.x;
  corners[3] = corners[2] - up * size.y;
  return PointInPolygon(p, corners, 4);
}

bool RectsOverlap(const Vec2& min1, const Vec2& max1, const Vec2& min2, const Vec2& max2) {
  const Vec2 half1 = (max1 - min1) / 2.0f;
  const Vec2 half2 = (max2 - min2) / 2.0f;
  const Vec2 gap = (min2 + half2) - (min1 + half1);
  // The centres must be closer than the half sizes added up. Spans 0..2 and 2..4 have a gap of 2
  // and a sum of 2, so they don't overlap.
  return std::fabs(gap.x) < half1.x + half2.x && std::fabs(gap.y) < half1.y + half2.y;
}

bool CircleCapsuleContact(const Vec2& centre, float radius, const Vec2& a, const Vec2& b,
                          float capsuleRadius, float& depth, Vec2& normal) {
  const Vec2 seg = b - a;
  const float segLength = seg.Length();
  if (segLength < kDegenerateSegment) return false;
  const float t = Vec2::Dot(centre - a, seg) / (segLength * segLength);
  const Vec2 closest = t < 0.0f ? a : (t > 1.0f ? b : a + t * seg);
  Vec2 d = centre - closest;
  const float distance = d.Length();
  const float reach = radius + capsuleRadius;
  // A distance equal to the reach still counts as contact, with depth 0. Radii 1 and 0.5 at
  // distance 1.2 give a depth of 0.3.
  if (distance > reach) return false;
  depth = reach - distance;
  d.Normalize();
  normal = d;
  return true;
}

// The comparisons are strict, so a point on a face counts as inside and gets no bit for it.
uint32_t BoxOutcode(const Vec3& p, const Vec3& max, const Vec3& min) {
  uint32_t code = 0;
  if (p.x > max.x) code |= kOutsideMaxX;
  if (p.x < min.x) code |= kOutsideMinX;
  if (p.y > max.y) code |= kOutsideMaxY;
  if (p.y < min.y) code |= kOutsideMinY;
  if (p.z > max.z) code |= kOutsideMaxZ;
  if (p.z < min.z) code |= kOutsideMinZ;
  return code;
}

bool SegmentBoxPoint(const Vec3& max, const Vec3& min, const Vec3& p0, const Vec3& p1, Vec3& out) {
  const uint32_t code0 = BoxOutcode(p0, max, min);
  if (code0 == 0) {
    out = p0;
    return true;
  }
  const uint32_t code1 = BoxOutcode(p1, max, min);
  if (code1 == 0) {
    // The result is the inner end point itself, not the place where the segment enters the box.
    out = p1;
    return true;
  }
  // A shared bit puts both ends beyond the same face, so nothing between them can reach the box.
  if (code0 & code1) return false;
  const uint32_t axisBits[3] = {kOutsideMaxX | kOutsideMinX, kOutsideMaxY | kOutsideMinY,
                                kOutsideMaxZ | kOutsideMinZ};
  for (int axis = 0; axis < 3; ++axis) {
    // Starting outside on two axes may need both tries. In a box of ±1, (-2,-3,0) to (2,1,0) meets
    // the x plane at y = -2 and misses, then meets the y face at (0,-1,0).
    if ((code0 & axisBits[axis]) && FacePoint(max, min, p0, p1, axis, code0, out)) return true;
  }
  return false;
}

bool SegmentRectPoint(const Vec2& min, const Vec2& max, const Vec2& p0, const Vec2& p1, Vec2& out) {
  Vec3 hit;
  // The segment lies at z = 0 inside a box from -1 to 1, so the z axis never decides the result.
  if (!SegmentBoxPoint(Vec3(max.x, max.y, 1.0f), Vec3(min.x, min.y, -1.0f), Vec3(p0.x, p0.y, 0.0f),
                       Vec3(p1.x, p1.y, 0.0f), hit)) {
    return false;
  }
  out = Vec2(hit.x, hit.y);
  return true;
}

}  // namespace math
