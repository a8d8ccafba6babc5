#pragma once

// One slot of the inventory panel. The system options' CreateSlotArray makes the panel's slots
// as one array, which the panel owns.
class HOMInventorySlot {
 public:
  HOMInventorySlot() = default;
  virtual ~HOMInventorySlot() = default;
  HOMInventorySlot(const HOMInventorySlot&) = delete;
  HOMInventorySlot& operator=(const HOMInventorySlot&) = delete;
};
