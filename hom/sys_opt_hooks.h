#pragma once

#include <functional>
#include <string>

namespace hom {

// What the system options' phases reach in parts built over the framework. Each part fills its
// own slot at start-up (the mini-game save store the save kinds, the mini-games their eye
// behaviour, the inventory its counts); the options' last phase empties them all. An empty slot
// does nothing and counts no item. Main thread only.
struct SysOptHooks {
  // Registers a mini-game save kind with the creator of its save record.
  std::function<void(const std::string& kind)> registerMinigameSaveKind;
  // Registers the eye behaviour "minigame_items" of the mini-games.
  std::function<void()> registerMinigameEyeBehaviour;
  // How many of the named item the current inventory holds; 0 when it holds none.
  std::function<int(const std::string& itemName)> inventoryCount;
  // Rebuilds the current inventory (an inventory item appeared, vanished or finished its actions).
  std::function<void()> refreshInventory;

  // The process's slots.
  static SysOptHooks& Instance();
  // Empties every slot.
  static void Reset();

  void RegisterMinigameSaveKind(const std::string& kind) const;
  void RegisterMinigameEyeBehaviour() const;
  int InventoryCount(const std::string& itemName) const;
  void RefreshInventory() const;
};

}  // namespace hom
