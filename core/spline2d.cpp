#include "core/spline2d.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace math {

namespace {

// The start of ClosestSample's search: larger than any squared distance on the screen.
constexpr float kFarAway = 99999997952.0f;

// Parameter of the foot of point on the line a → b, or false for a chord of no length.
bool ProjectOnChord(const Vec2& point, const Vec2& a, const Vec2& b, float* s) {
  const Vec2 ab = b - a;
  const float lengthSquared = Vec2::Dot(ab, ab);
  if (lengthSquared <= 0.0f) return false;
  *s = Vec2::Dot(point - a, ab) / lengthSquared;
  return true;
}

}  // namespace

Vec2 CatmullRom(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return p1 + (p2 - p0) * (0.5f * t) + (p0 - p1 * 2.5f + p2 * 2.0f - p3 * 0.5f) * t2 +
         (p0 * -0.5f + p1 * 1.5f - p2 * 1.5f + p3 * 0.5f) * t3;
}

Vec2 HermitePoint(const Vec2& p1, const Vec2& tangent1, const Vec2& p2, const Vec2& tangent2,
                  float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = 3.0f * t2 - 2.0f * t3;
  const float h11 = t3 - t2;
  return p1 * h00 + tangent1 * h10 + p2 * h01 + tangent2 * h11;
}

Vec2 InterpolateSpline(const Vec2& from, const Vec2& to, float t, int32_t kind, const Vec2& before,
                       const Vec2& after) {
  switch (kind) {
    case SPLINE_CATMULL_ROM:
      return CatmullRom(before, from, to, after, t);
    case SPLINE_HERMITE:
      return HermitePoint(from, (to - before) * 0.5f, to, (after - from) * 0.5f, t);
    default:
      return from + (to - from) * t;
  }
}

// ---------------------------------------------------------------------------------------------

Spline2D::Spline2D(uint32_t limit) : nodeLimit(limit) {}

// Owners that never call Clear must not leak their nodes.
Spline2D::~Spline2D() {
  for (SplineNode* node : nodes_) delete node;
}

void Spline2D::InsertNode(int32_t index, const Vec2& position) {
  if (nodes_.size() >= nodeLimit) return;
  auto* node = new SplineNode;
  node->position = position;
  const int32_t count = GetNodeCount();
  if (index < 0 || index >= count) index = count;
  if (index > 0) nodes_[index - 1]->length = -1.0f;
  nodes_.insert(nodes_.begin() + index, node);
  totalLength_ = -1.0f;
}

void Spline2D::RemoveNode(int32_t index) {
  if (index < 0 || index >= GetNodeCount()) return;
  if (index > 0) nodes_[index - 1]->length = -1.0f;
  DeleteNode(nodes_[index]);
  nodes_.erase(nodes_.begin() + index);
  totalLength_ = -1.0f;
}

void Spline2D::SetNodePos(int32_t index, const Vec2& position) {
  if (index < 0 || index >= GetNodeCount()) return;
  nodes_[index]->position = position;
  nodes_[index]->length = -1.0f;
  if (index > 0) nodes_[index - 1]->length = -1.0f;
  totalLength_ = -1.0f;
}

SplineNode* Spline2D::GetNode(int32_t index) const {
  if (index < 0 || index >= GetNodeCount()) return nullptr;
  return nodes_[index];
}

void Spline2D::Clear() {
  for (SplineNode* node : nodes_) DeleteNode(node);
  nodes_.clear();
  totalLength_ = -1.0f;
}

void Spline2D::DeleteNode(SplineNode* node) { delete node; }

void Spline2D::OnDrawSegment(const Vec2&, const Vec2&, float, float, float, float) {}

void Spline2D::OnDrawNode(const SplineNode&, float, float, float, float) {}

float Spline2D::ScaledDistance(const Vec2& a, const Vec2& b) const {
  const float dx = b.x - a.x;
  const float dy = (b.y - a.y) / yScale;
  return std::sqrt(dx * dx + dy * dy);
}

Vec2 Spline2D::EvaluateSegment(int32_t index, float u, bool wrap) const {
  const int32_t count = GetNodeCount();
  const Vec2& from = nodes_[index]->position;
  const bool last = index + 1 >= count;
  const Vec2& to = nodes_[last ? 0 : index + 1]->position;
  const Vec2& before =
      index > 0 ? nodes_[index - 1]->position : nodes_[wrap ? count - 1 : 0]->position;
  const Vec2& after = index + 2 < count ? nodes_[index + 2]->position
                      : wrap            ? nodes_[(index + 2) % count]->position
                                        : to;
  return InterpolateSpline(from, to, u, kind, before, after);
}

void Spline2D::ComputeSegmentLength(SplineNode& node, int32_t index) {
  float length = 0.0f;
  Vec2 previous = node.position;
  for (uint32_t k = 1; k <= lengthSteps; ++k) {
    const Vec2 point =
        EvaluateSegment(index, static_cast<float>(k) / static_cast<float>(lengthSteps), false);
    length += ScaledDistance(previous, point);
    previous = point;
  }
  node.length = length;
}

float Spline2D::SegmentLength(int32_t index) {
  SplineNode& node = *nodes_[index];
  if (node.length == -1.0f) ComputeSegmentLength(node, index);
  return node.length;
}

float Spline2D::GetLength() {
  const int32_t count = GetNodeCount();
  if (count < 2) return 0.0f;
  if (totalLength_ == -1.0f) {
    float total = 0.0f;
    for (int32_t i = 0; i + 1 < count; ++i) total += SegmentLength(i);
    totalLength_ = total;
  }
  return totalLength_;
}

Vec2 Spline2D::GetPoint(float t, int32_t mode) {
  const int32_t count = GetNodeCount();
  if (count < 2) return Vec2();
  if (t <= 0.0f) return nodes_[0]->position;
  if (mode == SPLINE_FRACTION) t *= GetLength();
  if (t >= GetLength()) return nodes_[count - 1]->position;
  for (int32_t i = 0; i + 1 < count; ++i) {
    const float length = SegmentLength(i);
    // The fraction of the segment's length, not an arc-length-exact parameter.
    if (t < length) return PointInSegment(i, t / length);
    t -= length;
  }
  return nodes_[count - 1]->position;
}

int32_t Spline2D::FindSegment(float t, int32_t mode) {
  const int32_t count = GetNodeCount();
  if (count < 2 || t <= 0.0f) return 0;
  if (mode < 0 || mode > SPLINE_FRACTION) return count - 1;
  if (mode == SPLINE_FRACTION) t *= GetLength();
  float sum = 0.0f;
  for (int32_t i = 0; i + 1 < count; ++i) {
    sum += SegmentLength(i);
    if (sum > t) return i;
  }
  return count - 1;
}

Vec2 Spline2D::PointInSegment(int32_t index, float u) const {
  const int32_t count = GetNodeCount();
  if (count < 2) return Vec2();
  if (index < 0) return nodes_[0]->position;
  if (index >= count - 1) return nodes_[count - 1]->position;
  if (u < 0.0f) return nodes_[index]->position;
  if (u > 1.0f) return nodes_[index + 1]->position;
  return EvaluateSegment(index, u, false);
}

void Spline2D::Draw(float red, float green, float blue, float alpha) {
  const int32_t count = GetNodeCount();
  if (count < 2) return;
  const int32_t segments = closed ? count : count - 1;
  for (int32_t i = 0; i < segments; ++i) {
    Vec2 previous = nodes_[i]->position;
    for (uint32_t k = 1; k <= drawSteps; ++k) {
      const Vec2 point =
          EvaluateSegment(i, static_cast<float>(k) / static_cast<float>(drawSteps), closed);
      OnDrawSegment(previous, point, red, green, blue, alpha);
      previous = point;
    }
    OnDrawNode(*nodes_[i], red, green, blue, alpha);
    if (i == count - 2) OnDrawNode(*nodes_[count - 1], red, green, blue, alpha);
  }
}

// ---------------------------------------------------------------------------------------------

SplineCache2D::SplineCache2D(float spacing) : Spline2D(50), sampleSpacing(spacing) {}

void SplineCache2D::Clear() {
  Spline2D::Clear();
  ClearCache();
}

void SplineCache2D::ClearCache() { std::vector<Sample>().swap(samples_); }

void SplineCache2D::EnsureCache() {
  if (samples_.empty()) BuildCache();
}

float SplineCache2D::CacheSpacing(float length) const {
  if (!std::isfinite(length) || !(sampleSpacing > 0.0f)) {
    LOG_BADDATA("Spline cache: a length of " << length << " at a spacing of " << sampleSpacing
                                             << " cannot be sampled; only the first node is kept");
    return 0.0f;
  }
  // In double: a length far beyond the spacing stays exact enough to be compared.
  const double wanted = std::ceil(static_cast<double>(length) / sampleSpacing);
  if (wanted <= static_cast<double>(kMaxCacheSamples)) return sampleSpacing;
  const float spacing = length / static_cast<float>(kMaxCacheSamples);
  LOG_BADDATA("Spline cache: a length of " << length << " at a spacing of " << sampleSpacing << " wants " << wanted
                                           << " samples, above the limit of " << kMaxCacheSamples << "; spaced at "
                                           << spacing);
  return spacing;
}

void SplineCache2D::BuildCache() {
  ClearCache();
  if (GetNodeCount() < 2) return;
  const float length = GetLength();
  const float spacing = CacheSpacing(length);
  Vec2 previous = nodes_[0]->position;
  samples_.push_back({previous, 0.0f});
  if (!(spacing > 0.0f)) return;
  const int64_t capacity = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(length / spacing)), 1, kMaxCacheSamples);
  samples_.reserve(static_cast<size_t>(capacity));

  // Probe at quarter-spacing steps and keep a sample each time the chord walked reaches a spacing.
  float walked = 0.0f;
  for (int64_t i = 1; i < 4 * capacity; ++i) {
    const float distance = static_cast<float>(i) * spacing * 0.25f;
    if (distance > length) break;
    const Vec2 point = GetPoint(distance, SPLINE_DISTANCE);
    walked += ScaledDistance(previous, point);
    if (walked >= spacing) {
      samples_.push_back({point, distance});
      walked -= spacing;
      if (static_cast<int64_t>(samples_.size()) >= capacity) break;
    }
    previous = point;
  }
}

int32_t SplineCache2D::GetSampleCount() {
  EnsureCache();
  return static_cast<int32_t>(samples_.size());
}

Vec2 SplineCache2D::GetSample(int32_t index) {
  EnsureCache();
  if (samples_.empty()) return Vec2();
  const int32_t last = static_cast<int32_t>(samples_.size()) - 1;
  return samples_[std::clamp(index, 0, last)].position;
}

Vec2 SplineCache2D::SampleAt(float index) {
  const float whole = FloorF(index);
  const int32_t i = TruncateToInt(whole);
  const float fraction = index - whole;
  const Vec2 a = GetSample(i);
  if (fraction == 0.0f) return a;
  return a + (GetSample(i + 1) - a) * fraction;
}

float SplineCache2D::ClosestSample(const Vec2& point, const Vec2& weights, int32_t first,
                                   int32_t end) {
  EnsureCache();
  const int32_t count = static_cast<int32_t>(samples_.size());
  if (count == 0) return 0.0f;
  first = std::clamp(first, 0, count);
  if (end < 0) end = count;
  end = std::min(std::max(end, first), count);

  float best = kFarAway;
  int32_t bestIndex = 0;
  for (int32_t i = first; i < end; ++i) {
    const float dx = samples_[i].position.x - point.x;
    const float dy = samples_[i].position.y - point.y;
    const float weighted = weights.x * dx * dx + weights.y * dy * dy;
    if (weighted < best) {
      best = weighted;
      bestIndex = i;
    }
  }
  return static_cast<float>(bestIndex) / static_cast<float>(count);
}

bool SplineCache2D::FindNodeNear(const Vec2& point, int32_t* index, float radius) {
  if (radius <= 0.0f) radius = nodeTolerance;
  for (int32_t i = 0; i < GetNodeCount(); ++i) {
    if (ScaledDistance(point, nodes_[i]->position) < radius) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

bool SplineCache2D::IsNearCurve(const Vec2& point, int32_t* segment, Vec2* closest, float radius) {
  if (radius <= 0.0f) radius = curveTolerance;
  for (int32_t i = 0; i + 1 < GetNodeCount(); ++i) {
    const Vec2& a = nodes_[i]->position;
    const Vec2& b = nodes_[i + 1]->position;
    float s = 0.0f;
    // The chord's ends belong to no chord: a point on an inner node is not near through them.
    if (!ProjectOnChord(point, a, b, &s) || s <= 0.0f || s >= 1.0f) continue;
    const Vec2 foot = a + (b - a) * s;
    if ((point - foot).Length() < radius) {
      if (segment) *segment = i;
      if (closest) *closest = foot;
      return true;
    }
  }
  return false;
}

bool SplineCache2D::FindClosest(const Vec2& point, float* distance, float radius) {
  if (radius <= 0.0f) radius = curveTolerance;
  const float length = GetLength();
  const float widest = std::min(static_cast<float>(lengthSteps) * radius, 0.1f * length);

  int32_t segment = -1;
  for (float r = radius, k = 1.0f; r < widest; k += 1.0f, r = k * radius) {
    if (IsNearCurve(point, &segment, nullptr, r)) break;
    segment = -1;
  }
  if (segment < 0) return false;

  // Refine along the segment's own shape, drawn as lengthSteps chords.
  float nearest = -1.0f;
  float parameter = 0.0f;
  const float steps = static_cast<float>(lengthSteps);
  Vec2 previous = EvaluateSegment(segment, 0.0f, closed);
  for (uint32_t k = 1; k <= lengthSteps; ++k) {
    const Vec2 next = EvaluateSegment(segment, static_cast<float>(k) / steps, closed);
    float s = 0.0f;
    if (ProjectOnChord(point, previous, next, &s) && s >= 0.0f && s <= 1.0f) {
      const float d = (point - (previous + (next - previous) * s)).Length();
      if (nearest < 0.0f || d < nearest) {
        nearest = d;
        parameter = (static_cast<float>(k - 1) + s) / steps;
      }
    }
    previous = next;
  }
  if (nearest < 0.0f || nearest > radius) return false;

  float along = 0.0f;
  for (int32_t i = 0; i < segment; ++i) along += SegmentLength(i);
  if (distance) *distance = along + parameter * SegmentLength(segment);
  return true;
}

bool SplineCache2D::FindClosestPoint(const Vec2& point, Vec2* position, float radius) {
  float distance = 0.0f;
  if (!FindClosest(point, &distance, radius)) return false;
  if (position) *position = GetPoint(distance, SPLINE_DISTANCE);
  return true;
}

}  // namespace math
