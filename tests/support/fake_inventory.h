#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_inventory_slot.h"

// An inventory without slot widgets, current for the length of a scope: the test says which
// entry lies under a point and where each item's slot is.
class FakeInventory : public hom::HOMInventory {
 public:
  struct Slot {
    std::string item;
    Vec2 centre;
  };

  FakeInventory() { SetCurrent(this); }
  ~FakeInventory() override { SetCurrent(nullptr); }

  INVENTORY_ENTRY* PickEntry(Vec2 /*point*/) override { return entryUnderPoint; }
  bool GetItemSlotPosition(Vec2& position, const hom::ItemInfo* item, hom::IconAnchor /*anchor*/,
                           Vec2* /*size*/) override {
    for (const Slot& slot : slots) {
      if (item && slot.item == item->Name) {
        position = slot.centre;
        return true;
      }
    }
    return false;
  }

  INVENTORY_ENTRY* entryUnderPoint = nullptr;
  std::vector<Slot> slots;
};
