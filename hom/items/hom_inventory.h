#pragma once

// The items the player carries: one inventory per profile mode and one global default, each
// made by the system options' CreateInventory. Main thread only.
class HOMInventory {
 public:
  HOMInventory() = default;
  virtual ~HOMInventory() = default;
  HOMInventory(const HOMInventory&) = delete;
  HOMInventory& operator=(const HOMInventory&) = delete;
};
