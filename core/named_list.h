#pragma once

#include <cstddef>
#include <list>

namespace num {

// An ordered list of pointers that deletes its elements, first to last, when it owns them.
template <typename T>
class NamedList {
 public:
  using Iterator = typename std::list<T*>::iterator;
  using ConstIterator = typename std::list<T*>::const_iterator;
  using ReverseIterator = typename std::list<T*>::reverse_iterator;
  using ConstReverseIterator = typename std::list<T*>::const_reverse_iterator;

  explicit NamedList(bool ownsEntries = true) : ownsEntries_(ownsEntries) {}
  virtual ~NamedList() { Clear(); }
  NamedList(const NamedList&) = delete;
  NamedList& operator=(const NamedList&) = delete;

  void PushBack(T* entry) { entries_.push_back(entry); }
  void PushFront(T* entry) { entries_.push_front(entry); }
  Iterator Insert(ConstIterator before, T* entry) { return entries_.insert(before, entry); }

  // Takes the first occurrence out, deleting it when asked and owning; false when absent.
  bool Remove(T* entry, bool deleteEntry) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (*it != entry) continue;
      entries_.erase(it);
      if (deleteEntry && ownsEntries_) delete entry;
      return true;
    }
    return false;
  }

  void Clear() {
    std::list<T*> entries;
    entries.swap(entries_);
    if (!ownsEntries_) return;
    for (T* entry : entries) delete entry;
  }

  size_t Count() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }
  bool OwnsEntries() const { return ownsEntries_; }
  void SetOwnsEntries(bool owns) { ownsEntries_ = owns; }
  Iterator begin() { return entries_.begin(); }
  Iterator end() { return entries_.end(); }
  ConstIterator begin() const { return entries_.begin(); }
  ConstIterator end() const { return entries_.end(); }
  ReverseIterator rbegin() { return entries_.rbegin(); }
  ReverseIterator rend() { return entries_.rend(); }
  ConstReverseIterator rbegin() const { return entries_.rbegin(); }
  ConstReverseIterator rend() const { return entries_.rend(); }

 private:
  std::list<T*> entries_;
  bool ownsEntries_;
};

}  // namespace num
