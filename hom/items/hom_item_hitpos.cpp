/*
 * Sets the target's pivot to this item's laid-out home corner, shifted by however far the target
 * now stands from its own home.
 */
#include "hom/items/hom_item_hitpos.h"

#include <memory>

#include "hom/items/hom_item_factory.h"

namespace hom {

void HOMItemHitPos::Apply() {
  if (!room_ || GetTargetText().empty()) return;
  if (HOMItem* target = FindTarget(GetTargetText())) target->SetPivot(FollowTarget(GetHomePosition(), *target));
}

void RegisterHitPosItemKind(HOMItemFactory& factory) {
  factory.Register("hitpos",
                   [](HOMRoom* room) -> std::unique_ptr<HOMItem> { return std::make_unique<HOMItemHitPos>(room); });
}

}  // namespace hom
