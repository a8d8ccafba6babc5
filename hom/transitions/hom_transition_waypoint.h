#pragma once

#include "hom/transitions/hom_transition.h"

namespace hom {

class HOMWaypointTarget;

// "go_waypoint": a scene item walks in 0.7 s, linearly, to the waypoint passed as the user value
// (a HOMWaypointTarget), turning linearly in degrees (the long way when that is how the numbers
// lie) and stepping through the layers between (truncated), the room told each time its draw
// order goes stale. On arrival the item stands on the waypoint with its layer and rotation.
// Without a waypoint it logs and ends without moving the item or calling back; an item that dies
// on the way ends the walk at its next tick the same way, silently. It blocks input
// while it runs. Made from a scene item only. Main thread only.
class HOMItemTransitionWaypoint : public HOMItemTransition {
 public:
  static constexpr float kDuration = 0.7f;

  // The item is not owned.
  HOMItemTransitionWaypoint(HOMItem& item, HOMRoom* room);

  void Start() override;
  void Tick(float dt) override;
  void OnArrive() override;

 private:
  // Puts the item on the layer, telling its room when that changes the layer.
  void MoveToLayer(int layer);

  int startLayer_ = 0;
  int targetLayer_ = 0;
  float startRotation_ = 0.0f;
  float targetRotation_ = 0.0f;
};

}  // namespace hom
