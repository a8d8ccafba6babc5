#include "core/dynamic_spline2d.h"

#include "core/log.h"

namespace math {

namespace {

constexpr int32_t kWantedNodes = 4;

// Logged when the records and the spline's nodes fall out of step or a length goes wrong.
constexpr const char* kBrokenInvariant = "--- PROGRAMMER ASSERT!!! ---";

}  // namespace

DynamicSpline2D::DynamicSpline2D() = default;

// The records still held die with the walker (the spline frees its own nodes).
DynamicSpline2D::~DynamicSpline2D() {
  for (NodeInfo* record : nodes_) delete record;
}

bool DynamicSpline2D::CountsMatch() const {
  return static_cast<int32_t>(nodes_.size()) == spline_.GetNodeCount();
}

bool DynamicSpline2D::AddNode(NodeInfo* record) {
  const float travelled = Travelled();
  spline_.InsertNode(-1, record->position);
  nodes_.push_back(record);
  if (!CountsMatch()) {
    LOG_FATAL(kBrokenInvariant);
    return false;
  }
  const float length = spline_.GetLength();
  if (length > 0.0f) {
    // Keep the walker's place on the longer path.
    travel.duration = length;
    travel.remaining = length - travelled;
    if (length < travelled) {
      LOG_FATAL(kBrokenInvariant);
      return false;
    }
  }
  onNodeAdded.Notify(this, record);
  return true;
}

bool DynamicSpline2D::DropPassedNodes() {
  if (!CountsMatch()) {
    LOG_FATAL(kBrokenInvariant);
    return false;
  }
  spline_.GetLength();
  const float ahead = travel.remaining;
  spline_.RemoveNode(0);
  const float length = spline_.GetLength();
  // The distance ahead stays; the distance travelled shrinks by the dropped segment.
  travel.duration = length;
  travel.remaining = ahead;
  if (length < 0.0f || length < ahead) {
    LOG_FATAL(kBrokenInvariant);
    return false;
  }
  NodeInfo* first = nodes_.front();
  onNodeDropped.Notify(this, first);
  nodes_.erase(nodes_.begin());
  delete first;
  return true;
}

bool DynamicSpline2D::FeedOne() {
  if (!feed) return false;
  NodeInfo* record = feed(feedData, this);
  return record && AddNode(record);
}

bool DynamicSpline2D::Update(float dt) {
  if (feedMode) {
    while (spline_.GetNodeCount() < kWantedNodes && feed && feedData) {
      if (!FeedOne()) break;
    }
  } else if (travel.remaining < 0.0f) {
    return false;  // the fixed path's end was passed
  }
  if (spline_.GetNodeCount() < 2) return false;

  int32_t segment = spline_.FindSegment(Travelled(), SPLINE_DISTANCE);
  if (segment != currentSegment_) {
    if (segment >= 0 && segment < static_cast<int32_t>(nodes_.size())) {
      onNodeReached.Notify(this, nodes_[segment]);
    }
    currentSegment_ = segment;
  }

  if (feedMode) {
    while (segment > 1) {
      DropPassedNodes();
      if (!FeedOne()) return false;
      segment = spline_.FindSegment(Travelled(), SPLINE_DISTANCE);
    }
  }
  travel.Update(dt * speed);
  return true;
}

Vec2 DynamicSpline2D::GetPosition() { return spline_.GetPoint(Travelled(), SPLINE_DISTANCE); }

Vec2 DynamicSpline2D::GetDirection() {
  const Vec2 here = GetPosition();
  const Vec2 ahead = spline_.GetPoint(Travelled() + speed * 0.01f, SPLINE_DISTANCE);
  const Vec2 d = ahead - here;
  float length = d.Length();
  if (length == 0.0f) length = 1.0f;
  return d / length;
}

bool DynamicSpline2D::HasNodeFor(const void* object) const {
  for (const NodeInfo* record : nodes_) {
    if (record->object == object) return true;
  }
  return false;
}

void* DynamicSpline2D::LastNodeObject() const {
  return nodes_.empty() ? nullptr : nodes_.back()->object;
}

void DynamicSpline2D::DebugDraw() { spline_.DrawWhite(); }

}  // namespace math
