#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/hash_name.h"

namespace num {

namespace detail {

// An element's name: its `name` member when it has one, else its GetName().
template <typename U>
auto ElementName(const U& item, int) -> decltype((item.name)) {
  return item.name;
}
template <typename U>
auto ElementName(const U& item, long) -> decltype(item.GetName()) {
  return item.GetName();
}

}  // namespace detail

// A pointer list that its owner may change while walking it: between BeginIteration and
// EndIteration additions and removals are only recorded, and EndIteration applies them.
template <typename T>
class SafeList {
 public:
  struct PendingRemove {
    T* item;
    bool deleteItem;
  };

  explicit SafeList(bool ownsItems = true, size_t reserveCount = 0) : ownsItems_(ownsItems) {
    items_.reserve(reserveCount);
  }
  ~SafeList() { Clear(); }
  SafeList(const SafeList&) = delete;
  SafeList& operator=(const SafeList&) = delete;

  void Add(T* item) { (IsIterating() ? pendingAdds_ : items_).push_back(item); }

  // False for null or for an item not in the list (items only pending addition included).
  bool Remove(T* item, bool deleteItem) {
    if (!item || FindLast(item) == items_.end()) return false;
    if (IsIterating()) {
      pendingRemoves_.push_back({item, deleteItem});
      return true;
    }
    EraseLast(item, deleteItem);
    return true;
  }

  // The last item whose name has the same case-insensitive hash as name, or null.
  T* FindByName(const char* name) const {
    const uint32_t hash = HashName(name, true);
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (*it && HashName(detail::ElementName(**it, 0), true) == hash) return *it;
    }
    return nullptr;
  }
  T* FindByName(const std::string& name) const { return FindByName(name.c_str()); }

  // Orders the items (not those pending addition), keeping equals in their order.
  template <typename Less>
  void StableSort(Less less) {
    std::stable_sort(items_.begin(), items_.end(), less);
  }

  // Walks nest (a room drawn into a lens while its items update): only the end of the outermost
  // one changes the list, which the walks around it are still reading.
  void BeginIteration() { ++iterationDepth_; }
  // Ends the walk; the outermost one applies the queued removals first (in order, with their
  // delete flags), then the queued additions, so that an item removed and added again during one
  // walk ends up at the end.
  void EndIteration() {
    if (iterationDepth_ > 0) --iterationDepth_;
    if (iterationDepth_ > 0) return;
    std::vector<PendingRemove> removes;
    removes.swap(pendingRemoves_);
    for (const PendingRemove& pending : removes) {
      if (FindLast(pending.item) != items_.end()) EraseLast(pending.item, pending.deleteItem);
    }
    std::vector<T*> adds;
    adds.swap(pendingAdds_);
    items_.insert(items_.end(), adds.begin(), adds.end());
  }
  bool IsIterating() const { return iterationDepth_ > 0; }

  // Deletes the items (pending additions too) when owning and empties every list.
  void Clear() {
    std::vector<T*> items;
    items.swap(items_);
    items.insert(items.end(), pendingAdds_.begin(), pendingAdds_.end());
    pendingAdds_.clear();
    pendingRemoves_.clear();
    if (ownsItems_) {
      for (T* item : items) delete item;
    }
  }

  const std::vector<T*>& Items() const { return items_; }
  const std::vector<T*>& PendingAdds() const { return pendingAdds_; }
  const std::vector<PendingRemove>& PendingRemoves() const { return pendingRemoves_; }
  size_t Count() const { return items_.size(); }
  bool OwnsItems() const { return ownsItems_; }
  typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T*>::const_iterator end() const { return items_.end(); }

 private:
  typename std::vector<T*>::iterator FindLast(T* item) {
    for (auto it = items_.end(); it != items_.begin();) {
      if (*--it == item) return it;
    }
    return items_.end();
  }
  void EraseLast(T* item, bool deleteItem) {
    items_.erase(FindLast(item));
    if (ownsItems_ && deleteItem) delete item;
  }

  std::vector<T*> items_;
  std::vector<T*> pendingAdds_;
  std::vector<PendingRemove> pendingRemoves_;
  bool ownsItems_;
  int iterationDepth_ = 0;
};

}  // namespace num
