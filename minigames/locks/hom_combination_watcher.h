#pragma once

#include <vector>

#include "core/combination.h"
#include "core/named_set.h"
#include "hom/scene_refs.h"

namespace hom {

struct CombiLockDisplayInfo;

// The combinations of a combination lock in combination mode and the digit displays that show
// them: rows of room items ("infos/combilockdisplay.lua") whose images tell, digit by digit,
// which targets have been dialled, where the dial stands now and what is left blank. The lock
// owns the watcher, loads its combinations, then binds the displays and refreshes them after
// every change of a combination.
//
// Digit items are held weakly and also leave their binding when the item registry reports them
// destroyed or removed from the room, so a refresh never reaches an item that has gone. The
// display records belong to the process's display table. Main thread only.
class HOMCombinationWatcher {
 public:
  // One display: its record and its digit items, in digit order.
  struct DisplayBinding {
    const CombiLockDisplayInfo* record = nullptr;
    std::vector<ItemRef> digits;
  };

  // Listens to the item registry's destroyed and removed events until destroyed.
  explicit HOMCombinationWatcher(HOMRoom* room);
  ~HOMCombinationWatcher();
  HOMCombinationWatcher(const HOMCombinationWatcher&) = delete;
  HOMCombinationWatcher& operator=(const HOMCombinationWatcher&) = delete;

  // Rebuilds the bindings from the display table, walking the combinations in load order; a
  // combination name bound already keeps its first binding.
  void BindDisplays();
  // Every binding, in the order BindDisplays made them.
  void RefreshDisplays();
  // Sets the images of one display from its combination; nothing when the set has none of
  // that name.
  void RefreshDisplay(const DisplayBinding& binding);
  // Takes the item out of every binding.
  void OnItemRemoved(HOMItem* item);

  num::CombinationSet& GetCombinations() { return combinations_; }
  const num::CombinationSet& GetCombinations() const { return combinations_; }
  // The binding of a combination name (any letter case); null when it has no display.
  const DisplayBinding* FindBinding(const std::string& name) const { return displays_.Find(name); }
  // The bindings in the order they were made.
  std::vector<const DisplayBinding*> GetBindings() const { return {order_.begin(), order_.end()}; }

 private:
  static void OnRegistryItemGone(HOMItem* item, void* watcher, void* userData);

  RoomRef room_;
  num::CombinationSet combinations_;
  num::NamedSet<DisplayBinding> displays_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  // The bindings of displays_ in bind order; not owned.
  std::vector<DisplayBinding*> order_;
};

}  // namespace hom
