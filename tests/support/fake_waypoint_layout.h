#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/rooms/hom_layout.h"

// A straight-segment path through waypoints, its parameter proportional to the length walked.
// A point projects on it when its foot lies on a segment within width of the path.
class FakeLayoutPath : public hom::HOMLayoutPath {
 public:
  FakeLayoutPath(std::vector<const hom::HOMLayoutWaypoint*> waypoints, float width)
      : waypoints_(std::move(waypoints)), width_(width) {}

  bool HasWaypoint(const hom::HOMLayoutWaypoint& waypoint) const override {
    return std::find(waypoints_.begin(), waypoints_.end(), &waypoint) != waypoints_.end();
  }
  bool Project(const Vec2& point, float* parameter) const override {
    float best = -1.0f;
    float bestDistance = width_;
    Walk([&](const Vec2& a, const Vec2& b, float start, float length) {
      const Vec2 ab = b - a;
      const float t = Vec2::Dot(point - a, ab) / (length * length);
      if (t < 0.0f || t > 1.0f) return;
      const float distance = (a + ab * t - point).Length();
      if (distance <= bestDistance) {
        bestDistance = distance;
        best = start + t * length;
      }
    });
    if (best < 0.0f) return false;
    *parameter = best / TotalLength();
    return true;
  }
  bool FindClosest(const Vec2& point, float radius, float* parameter) const override {
    const float t = FindClosestBetween(point, 0.0f, 1.0f);
    if ((GetPoint(t) - point).Length() > radius) return false;
    *parameter = t;
    return true;
  }
  float FindClosestBetween(const Vec2& point, float from, float to) const override {
    from = std::max(0.0f, from);
    to = std::min(1.0f, to);
    // Samples every 1/1000 of the path, as a cache of points would.
    float best = from;
    for (float t = from; t <= to + 1e-6f; t += 0.001f) {
      if ((GetPoint(t) - point).Length() < (GetPoint(best) - point).Length()) best = t;
    }
    return best;
  }
  Vec2 GetPoint(float parameter) const override {
    const float wanted = std::max(0.0f, std::min(1.0f, parameter)) * TotalLength();
    Vec2 result = waypoints_.back()->position;
    bool found = false;
    Walk([&](const Vec2& a, const Vec2& b, float start, float length) {
      if (found || wanted > start + length) return;
      result = a + (b - a) * ((wanted - start) / length);
      found = true;
    });
    return result;
  }
  const hom::HOMLayoutWaypoint* FindNearestWaypoint(const Vec2& point) const override {
    const hom::HOMLayoutWaypoint* best = nullptr;
    for (const hom::HOMLayoutWaypoint* waypoint : waypoints_) {
      if (!best || (waypoint->position - point).Length() < (best->position - point).Length()) best = waypoint;
    }
    return best;
  }
  float TotalLength() const {
    float total = 0.0f;
    Walk([&](const Vec2&, const Vec2&, float, float length) { total += length; });
    return total;
  }

 private:
  template <typename Visit>
  void Walk(Visit visit) const {
    float start = 0.0f;
    for (size_t i = 1; i < waypoints_.size(); ++i) {
      const Vec2 a = waypoints_[i - 1]->position;
      const Vec2 b = waypoints_[i]->position;
      const float length = (b - a).Length();
      visit(a, b, start, length);
      start += length;
    }
  }

  std::vector<const hom::HOMLayoutWaypoint*> waypoints_;
  float width_;
};

// A layout of waypoints, volumes and paths the test places and links by hand; it reads no file
// and places no item.
class FakeWaypointLayout : public hom::HOMLayout {
 public:
  FakeWaypointLayout() = default;
  static hom::HOMLayoutWaypoint Waypoint(int uid, int type, const Vec2& position, int layer = 0) {
    hom::HOMLayoutWaypoint waypoint;
    waypoint.uid = uid;
    waypoint.type = type;
    waypoint.position = position;
    waypoint.layer = layer;
    return waypoint;
  }
  // Takes copies of the waypoints, unlinked.
  explicit FakeWaypointLayout(const std::vector<hom::HOMLayoutWaypoint>& waypoints) {
    for (const hom::HOMLayoutWaypoint& waypoint : waypoints) {
      owned_.push_back(std::make_unique<hom::HOMLayoutWaypoint>(waypoint));
      waypoints_.push_back(owned_.back().get());
    }
  }
  hom::HOMLayoutWaypoint* Add(const Vec2& position) {
    owned_.push_back(std::make_unique<hom::HOMLayoutWaypoint>());
    owned_.back()->position = position;
    waypoints_.push_back(owned_.back().get());
    return waypoints_.back();
  }
  // Links a to b and b to a.
  static void Link(hom::HOMLayoutWaypoint* a, hom::HOMLayoutWaypoint* b) {
    a->links.push_back(b);
    b->links.push_back(a);
  }

  bool Load(const std::string&) override { return true; }
  void RemoveAllLayeredItems() override {}
  void ApplyItemLinks(const hom::LayoutItemLinkInfo&) override {}
  const std::vector<hom::HOMLayoutWaypoint*>& GetWaypoints() const override { return waypoints_; }
  // A volume from min to max, edges included.
  void AddVolume(const Vec2& min, const Vec2& max, int index) { volumes_.push_back({min, max, index}); }
  void CollectVolumes(int index, std::vector<hom::LayoutVolume>& out) const override {
    for (const hom::LayoutVolume& volume : volumes_) {
      if (index < 0 || volume.index == index) out.push_back(volume);
    }
  }
  // A path through the waypoints in order; points within width of it project on it.
  const FakeLayoutPath* AddPath(const std::vector<const hom::HOMLayoutWaypoint*>& through, float width) {
    paths_.push_back(std::make_unique<FakeLayoutPath>(through, width));
    return paths_.back().get();
  }
  const hom::HOMLayoutPath* FindNearestPath(const Vec2& point, float radius) const override {
    const hom::HOMLayoutPath* best = nullptr;
    float bestDistance = radius;
    for (const auto& path : paths_) {
      const float distance = (path->GetPoint(path->FindClosestBetween(point, 0.0f, 1.0f)) - point).Length();
      if (distance < bestDistance) {
        bestDistance = distance;
        best = path.get();
      }
    }
    return best;
  }
  // A waypoint within 0.001 of the point.
  const hom::HOMLayoutWaypoint* FindWaypointAt(const Vec2& point) const override {
    for (const hom::HOMLayoutWaypoint* waypoint : waypoints_) {
      if ((waypoint->position - point).Length() <= 0.001f) return waypoint;
    }
    return nullptr;
  }
  void CollectPaths(const hom::HOMLayoutWaypoint& waypoint, std::vector<const hom::HOMLayoutPath*>& out) const override {
    for (const auto& path : paths_) {
      if (path->HasWaypoint(waypoint)) out.push_back(path.get());
    }
  }
  void RenderDebug(const Vec2&, float) const override { ++debugDraws; }
  mutable int debugDraws = 0;

 private:

  std::vector<std::unique_ptr<hom::HOMLayoutWaypoint>> owned_;
  std::vector<hom::HOMLayoutWaypoint*> waypoints_;
  std::vector<hom::LayoutVolume> volumes_;
  std::vector<std::unique_ptr<FakeLayoutPath>> paths_;
};
