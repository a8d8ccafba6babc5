#pragma once

#include "core/vec.h"

namespace hom {

// A place a scene item walks to: the layout waypoints of the mini-games (a later part of the
// framework) answer it. The walk's starter passes the waypoint as the transition's user value.
// Main thread only.
class HOMWaypointTarget {
 public:
  HOMWaypointTarget() = default;
  virtual ~HOMWaypointTarget() = default;
  HOMWaypointTarget(const HOMWaypointTarget&) = delete;
  HOMWaypointTarget& operator=(const HOMWaypointTarget&) = delete;

  // The top-left position for an object of that size placed on the waypoint.
  virtual Vec2 GetAlignedPos(const Vec2& size) const = 0;
  // The layer an object takes there.
  virtual int GetLayer() const = 0;
  // The rotation an object takes there, in degrees.
  virtual float GetRotation() const = 0;
};

}  // namespace hom
