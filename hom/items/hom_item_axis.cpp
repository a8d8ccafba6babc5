/*
 * Gives each target found by name the middle of this item's home rectangle, passed through
 * FollowTarget, as its rotation centre.
 */
#include "hom/items/hom_item_axis.h"

#include <memory>

#include "core/string_utils.h"
#include "hom/items/hom_item_factory.h"

namespace hom {

void HOMItemAxis::Apply() {
  if (!room_ || GetTargetText().empty()) return;
  // Home position (10, 20) with size (4, 6) gives the centre (12, 23).
  const Vec2 centre = GetHomePosition() + GetHomeSize() * 0.5f;
  for (const std::string& name : Tokenize(GetTargetText(), "+", true)) {
    if (HOMItem* target = FindTarget(name)) target->SetRotationCentre(FollowTarget(centre, *target));
  }
}

void RegisterAxisItemKind(HOMItemFactory& factory) {
  factory.Register("axis", [](HOMRoom* room) -> std::unique_ptr<HOMItem> { return std::make_unique<HOMItemAxis>(room); });
}

}  // namespace hom
