#pragma once

#include <cstdint>
#include <vector>

#include "core/vec.h"

namespace math {

// Segment shapes.
enum SplineKind : int32_t {
  SPLINE_CATMULL_ROM = 0,
  SPLINE_HERMITE = 1,
  SPLINE_LINEAR = 2,  // as is any other value
};

// How GetPoint and FindSegment read their t.
enum SplineMode : int32_t {
  SPLINE_DISTANCE = 0,  // a distance along the curve (also any mode other than 2)
  SPLINE_FRACTION = 2,  // a fraction of the whole length
};

// Uniform Catmull-Rom with tension 0.5: passes through p1 at t = 0 and p2 at t = 1.
Vec2 CatmullRom(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t);
Vec2 HermitePoint(const Vec2& p1, const Vec2& tangent1, const Vec2& p2, const Vec2& tangent2,
                  float t);
// The segment from `from` to `to` at t, shaped by kind; before and after are the outer neighbours.
Vec2 InterpolateSpline(const Vec2& from, const Vec2& to, float t, int32_t kind, const Vec2& before,
                       const Vec2& after);

struct SplineNode {
  Vec2 position;
  float length = -1.0f;  // of the segment to the next node; -1 while not measured
  uint32_t user = 0;     // spare, for the owner
};

// A 2D curve through an ordered list of nodes, queried by arc length. Segment lengths are
// measured by sampling, once, and kept in the nodes until an edit touches them.
class Spline2D {
 public:
  explicit Spline2D(uint32_t nodeLimit);
  virtual ~Spline2D();
  Spline2D(const Spline2D&) = delete;
  Spline2D& operator=(const Spline2D&) = delete;

  // Inserts before index; a negative or too large index appends. Ignored when full.
  void InsertNode(int32_t index, const Vec2& position);
  void AddNode(const Vec2& position) { InsertNode(-1, position); }
  void RemoveNode(int32_t index);
  void SetNodePos(int32_t index, const Vec2& position);
  SplineNode* GetNode(int32_t index) const;
  int32_t GetNodeCount() const { return static_cast<int32_t>(nodes_.size()); }
  // Deletes every node through DeleteNode.
  virtual void Clear();

  float GetLength();
  Vec2 GetPoint(float t, int32_t mode);
  int32_t FindSegment(float t, int32_t mode);
  Vec2 PointInSegment(int32_t index, float u) const;
  // Segment index at parameter u, its outer neighbours wrapping round when `wrap` is set.
  Vec2 EvaluateSegment(int32_t index, float u, bool wrap) const;

  void Draw(float red, float green, float blue, float alpha);
  void DrawWhite() { Draw(1.0f, 1.0f, 1.0f, 1.0f); }

  uint32_t nodeLimit;
  uint32_t drawSteps = 10;
  uint32_t lengthSteps = 20;
  float yScale = 1.0f;  // every y difference of a length is divided by it
  float nodeTolerance = 0.02f;
  float curveTolerance = 0.02f;
  int32_t kind = SPLINE_CATMULL_ROM;
  bool closed = false;  // only drawing wraps from the last node to the first

 protected:
  virtual void OnDrawSegment(const Vec2& from, const Vec2& to, float red, float green, float blue,
                             float alpha);
  virtual void OnDrawNode(const SplineNode& node, float red, float green, float blue, float alpha);
  virtual void DeleteNode(SplineNode* node);

  float SegmentLength(int32_t index);
  // Chord length with the aspect correction.
  float ScaledDistance(const Vec2& a, const Vec2& b) const;

  std::vector<SplineNode*> nodes_;

 private:
  void ComputeSegmentLength(SplineNode& node, int32_t index);

  float totalLength_ = -1.0f;
};

// A spline with a cache of points spaced evenly along it, for drawing, nearest-point queries and
// constant-speed following, and hit tests for the editors. The cache is built on first use and
// not rebuilt by node edits: owners call ClearCache after changing nodes.
class SplineCache2D : public Spline2D {
 public:
  struct Sample {
    Vec2 position;
    float distance;  // along the curve
  };

  explicit SplineCache2D(float sampleSpacing);

  void Clear() override;
  void ClearCache();

  int32_t GetSampleCount();
  Vec2 GetSample(int32_t index);
  Vec2 SampleAt(float index);
  // The nearest sample of first .. end-1 (end < 0: to the last) by weighted squared distance,
  // as its index / the sample count.
  float ClosestSample(const Vec2& point, const Vec2& weights, int32_t first, int32_t end);

  // A radius that is not positive selects the spline's tolerance.
  bool FindNodeNear(const Vec2& point, int32_t* index, float radius);
  bool IsNearCurve(const Vec2& point, int32_t* segment, Vec2* closest, float radius);
  bool FindClosest(const Vec2& point, float* distance, float radius);
  bool FindClosestPoint(const Vec2& point, Vec2* position, float radius);

  float sampleSpacing;
  // Sixteen reference screens of path at the layouts' spacing of a thousandth of the screen.
  static constexpr int64_t kMaxCacheSamples = 16384;

 private:
  // Builds when missing: with fewer than two nodes the cache stays missing.
  void EnsureCache();
  void BuildCache();
  // The spacing the cache is built at: sampleSpacing, widened so that no length (a path across a
  // million screens) takes more than kMaxCacheSamples; 0 when nothing past the first node can be
  // sampled. Logs a widening or a refusal.
  float CacheSpacing(float length) const;

  std::vector<Sample> samples_;
};

}  // namespace math
