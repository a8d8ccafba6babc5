#pragma once

#include <string>

#include "hom/items/hom_item_placement.h"

namespace hom {

class HOMItemFactory;

// The item kind "axis": gives the items named in its targets ("a+b+c") the centre of its own
// laid-out rectangle as their rotation centre. Main thread only.
class HOMItemAxis : public HOMItemPlacement {
 public:
  using HOMItemPlacement::HOMItemPlacement;

  void Apply() override;
  std::string GetTypeName() const override { return "axis"; }
};

void RegisterAxisItemKind(HOMItemFactory& factory);

}  // namespace hom
