#pragma once

#include <string>

#include "hom/transitions/hom_transition_gen_sprite.h"

namespace hom {

// "found_item_ui": a found item pulses 0.5 s, then flies 0.5 s to its entry in the find list of
// the mini-game running in its room (the entry of the item's name, else of its first group).
// Without such an entry it pulses in place 0.7 s as "found_item" does. The scene item is hidden
// at the start. Made from a scene item or an item record. Main thread only.
class HOMItemTransitionFoundToUI : public HOMItemTransitionGenSprite {
 public:
  static constexpr float kDelay = 0.5f;
  static constexpr float kFlight = 0.5f;
  // Without an entry: the pulse of "found_item".
  static constexpr float kPulseOnly = 0.7f;

  // Neither is owned.
  HOMItemTransitionFoundToUI(HOMItem& item, HOMRoom* room) : HOMItemTransitionGenSprite(&item, room) {}
  HOMItemTransitionFoundToUI(const ItemInfo* info, HOMRoom* room) : HOMItemTransitionGenSprite(info, room) {}

  void Start() override;
  bool BlocksInput() const override { return false; }

 private:
  // The parameter text, else a sprite item's own image, else the record's large icon.
  std::string ChooseImage();
  // The scene point the copy starts from: the item's centre, else the pointer.
  Vec2 ChooseStart() const;
  // The screen position of the find-list entry; false without a running mini-game in the room,
  // a find list or an entry of the item or its first group.
  bool FindEntryPosition(Vec2* position) const;
};

// "found_ui_shatter": as "found_item_ui"; on arrival the image bursts into the room effect
// "shatter" where the copy landed. Made from a scene item only. Main thread only.
class HOMItemTransitionFoundUIShatter : public HOMItemTransitionFoundToUI {
 public:
  static constexpr float kShatterDuration = 1.0f;

  // The item is not owned.
  HOMItemTransitionFoundUIShatter(HOMItem& item, HOMRoom* room) : HOMItemTransitionFoundToUI(item, room) {}

  void OnArrive() override;
};

}  // namespace hom
