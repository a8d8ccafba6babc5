#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/rooms/hom_layout.h"

// A layout of waypoints and volumes the test places and links by hand; it reads no file and
// places no item.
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
  void AddVolume(const Vec2& min, const Vec2& max, int index) { volumes_.push_back({{min, max}, index}); }
  void CollectVolumes(int index, std::vector<hom::LayoutVolume>& out) const override {
    for (const Volume& volume : volumes_) {
      if (index < 0 || volume.index == index) out.push_back(volume.corners);
    }
  }

 private:
  struct Volume {
    hom::LayoutVolume corners;
    int index;
  };

  std::vector<std::unique_ptr<hom::HOMLayoutWaypoint>> owned_;
  std::vector<hom::HOMLayoutWaypoint*> waypoints_;
  std::vector<Volume> volumes_;
};
