#pragma once

#include <string>

#include "hom/items/hom_item_placement.h"

namespace hom {

class HOMItemFactory;

// The item kind "hitpos": gives the item named in its target its own laid-out corner as the
// pivot. Main thread only.
class HOMItemHitPos : public HOMItemPlacement {
 public:
  using HOMItemPlacement::HOMItemPlacement;

  void Apply() override;
  std::string GetTypeName() const override { return "hitpos"; }
};

void RegisterHitPosItemKind(HOMItemFactory& factory);

}  // namespace hom
