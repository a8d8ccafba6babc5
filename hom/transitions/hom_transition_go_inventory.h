#pragma once

#include <string>

#include "hom/transitions/hom_transition_gen_sprite.h"

namespace hom {

// Whether the go-inventory flight takes the scene item off the screen while its copy flies.
enum class ItemHiding { kHide, kKeep };

// "default", "go_inv" and "go_inv2": a collected item flies to its inventory slot and is then
// delivered. Start adds the item to the inventory as flying and records a scene item as
// collected; the copy waits pulsing 0.7 s on the item (or at the pointer, for a record), then
// flies 0.7 s to the slot that shows it (the bottom centre of the screen when the inventory
// refuses it or has no slot). The hide variants run the system options' hide action on the
// scene item. Arrival plays the item's inventory sound, shows the copy in its slot and tells the
// room. Main thread only.
class HOMItemTransitionGoInventory : public HOMItemTransitionGenSprite {
 public:
  // Where the copy goes without a slot.
  static constexpr float kNoSlotX = 0.5f;
  static constexpr float kNoSlotY = 0.96f;
  static constexpr float kDelay = 0.7f;
  static constexpr float kFlight = 0.7f;

  // Neither the item, the record nor the room is owned.
  HOMItemTransitionGoInventory(HOMItem& item, HOMRoom* room, ItemHiding hiding);
  HOMItemTransitionGoInventory(const ItemInfo* info, HOMRoom* room, ItemHiding hiding);

  void Start() override;
  void OnArrive() override;
  // The system options' ItemTransitionOption when it was made.
  bool BlocksInput() const override { return blocks_; }
  // Set by Start when the copy shows the item's own image file.
  bool UsesItemSize() const override { return usesItemSize_; }

  ItemHiding GetHiding() const { return hiding_; }

 private:
  // The image that flies when the starter named none: the item's own image, else the icon of
  // the record's inventory alias or of the record itself.
  std::string ChooseImage();
  // The scene item stays collected in the save: not visible, whatever else is recorded of it.
  void RecordCollected();

  ItemHiding hiding_;
  bool blocks_;
  bool usesItemSize_ = false;
};

}  // namespace hom
