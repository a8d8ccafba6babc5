#pragma once

#include <cstdint>
#include <memory>

namespace hom {

struct ItemInfo;

// A removal that may still be undone: what it changed.
struct InventoryTentativeRemoval {
  int32_t countChange = 0;
  int32_t usesChange = 0;
};

// One distinct item of an inventory, owned by it; slots show it without owning it.
struct InventoryEntry {
  // Never null for an entry made by adding or loading.
  const ItemInfo* item = nullptr;
  int32_t count = 0;
  // Uses of a reusable item since it last lost a unit.
  int32_t uses = 0;
  // Units still flying to the HUD; not shown yet.
  int32_t pending = 0;
  // One unit is out on the cursor.
  bool held = false;
  std::unique_ptr<InventoryTentativeRemoval> tentativeRemoval;
  // A reserved slot carries the item's name.
  bool hasReservedSlot = false;
};

}  // namespace hom
