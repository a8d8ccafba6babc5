#pragma once

#include "hom/transitions/hom_transition_gen_sprite.h"

namespace hom {

// "found_item": an item found in a hidden-object scene pulses in place for 0.7 s (up to 1.6
// times its size) and vanishes; the scene item is hidden at the start. Made from a scene item
// only. Main thread only.
class HOMItemTransitionFoundItem : public HOMItemTransitionGenSprite {
 public:
  static constexpr float kDelay = 0.7f;

  // The item is not owned.
  HOMItemTransitionFoundItem(HOMItem& item, HOMRoom* room) : HOMItemTransitionGenSprite(&item, room) {}

  // The parameter text as the image, else the item's current image.
  void Start() override;
  bool BlocksInput() const override { return false; }
};

}  // namespace hom
