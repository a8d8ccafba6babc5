#pragma once

#include "hom/items/hom_item.h"

namespace hom {

// The scroll kind of scene item: an item whose picture scrolls. Only what the scroll actions
// drive is declared here; the kind itself fills it in. Main thread only.
class HOMItemScroll : public HOMItem {
 public:
  using HOMItem::HOMItem;

  virtual void StartScroll() = 0;
  virtual void StopScroll() = 0;
  // Back to the starting position.
  virtual void ResetScroll() = 0;
};

}  // namespace hom
