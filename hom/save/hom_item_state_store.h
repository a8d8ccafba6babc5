#pragma once

namespace hom {

class HOMItem;

// The current profile's store of what the player changed in scene items, as the items reach it:
// they ask it to record, restore and forget them. While its lock count is above 0 it records
// nothing. The profile data puts its store in place; the system options' shutdown empties the
// slot; without a store nothing is recorded or restored. Main thread only.
class HOMItemStateStore {
 public:
  virtual ~HOMItemStateStore() = default;

  // The store in place, or null.
  static HOMItemStateStore* Current();
  // Not owned; null empties the slot.
  static void SetCurrent(HOMItemStateStore* store);

  virtual void RecordItem(HOMItem& item) = 0;
  virtual void RestoreItem(HOMItem& item) = 0;
  virtual void RemoveItem(HOMItem& item) = 0;

  int lockCount = 0;
};

}  // namespace hom
