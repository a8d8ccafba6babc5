#pragma once

#include <string>
#include <vector>

#include "hom/rooms/hom_layout.h"

// A layout holding the waypoints a test gives it; it loads from any path.
class FakeLayout : public hom::HOMLayout {
 public:
  explicit FakeLayout(std::vector<hom::HOMLayoutWaypoint> waypoints) : waypoints_(std::move(waypoints)) {}
  bool Load(const std::string&) override { return true; }
  void RemoveAllLayeredItems() override {}
  void ApplyItemLinks(const hom::LayoutItemLinkInfo&) override {}
  const hom::HOMLayoutWaypoint* FindWaypoint(int uid) const override {
    for (const hom::HOMLayoutWaypoint& waypoint : waypoints_) {
      if (waypoint.uid == uid) return &waypoint;
    }
    return nullptr;
  }
  int CollectWaypoints(std::vector<const hom::HOMLayoutWaypoint*>& list, int type) const override {
    int count = 0;
    for (const hom::HOMLayoutWaypoint& waypoint : waypoints_) {
      if (type >= 0 && waypoint.type != type) continue;
      list.push_back(&waypoint);
      ++count;
    }
    return count;
  }

 private:
  std::vector<hom::HOMLayoutWaypoint> waypoints_;
};
