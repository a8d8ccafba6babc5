#include "hom/transitions/hom_transition_waypoint.h"

#include "core/log.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/transitions/hom_waypoint_target.h"

namespace hom {

HOMItemTransitionWaypoint::HOMItemTransitionWaypoint(HOMItem& item, HOMRoom* room) : HOMItemTransition(&item, room) {
  timer_ = math::Counter(kDuration);
}

void HOMItemTransitionWaypoint::Start() {
  const auto* waypoint = reinterpret_cast<const HOMWaypointTarget*>(userValue_);
  if (!waypoint) {
    LOG_WARNING("HOMItemTransitionWaypoint needs a valid waypoint!!!");
    // Ends at the manager's next update, without arriving.
    finished_ = true;
    return;
  }
  start_ = item_->GetPosition(Placement::kAbsolute);
  end_ = waypoint->GetAlignedPos(item_->GetSize());
  startLayer_ = item_->GetLayer();
  targetLayer_ = waypoint->GetLayer();
  startRotation_ = item_->GetRotation();
  targetRotation_ = waypoint->GetRotation();
}

void HOMItemTransitionWaypoint::Tick(float dt) {
  if (!item_) {
    // The item died on the way (its room deleted it): the walk ends where it is, without arriving.
    finished_ = true;
    return;
  }
  timer_.Update(dt);
  if (timer_.IsDone()) {
    Arrive();
    return;
  }
  const float t = timer_.GetProgress();
  item_->SetPosition(start_ + (end_ - start_) * t, Placement::kAbsolute);
  item_->SetRotation(startRotation_ + t * (targetRotation_ - startRotation_), RotationTarget::kItem);
  MoveToLayer(startLayer_ + static_cast<int>(static_cast<float>(targetLayer_ - startLayer_) * t));
}

void HOMItemTransitionWaypoint::OnArrive() {
  if (!item_) return;
  item_->SetPosition(end_, Placement::kAbsolute);
  MoveToLayer(targetLayer_);
  // The last frame before arrival falls short of the waypoint's rotation, and a first frame
  // longer than the walk never turns the item at all.
  item_->SetRotation(targetRotation_, RotationTarget::kItem);
}

void HOMItemTransitionWaypoint::MoveToLayer(int layer) {
  if (layer == item_->GetLayer()) return;
  item_->SetLayer(layer);
  if (room_) room_->MarkDrawOrderStale();
}

}  // namespace hom
