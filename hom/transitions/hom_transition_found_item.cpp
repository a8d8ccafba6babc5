#include "hom/transitions/hom_transition_found_item.h"

#include <string>

#include "hom/items/hom_item.h"

namespace hom {

void HOMItemTransitionFoundItem::Start() {
  TakeItemRecord();
  bool plainName = true;
  const std::string image = params_.empty() ? item_->GetImageFile(&plainName) : params_;
  // No flight: the copy pulses on the item and the transition arrives when the delay is over.
  SetupFlight(image, ItemCentre(), Vec2(0.5f, 0.5f), kDelay, -1.0f);
  HideItem();
}

}  // namespace hom
