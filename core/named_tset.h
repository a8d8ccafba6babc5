#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace num {

// The untyped part of NamedTSet: an ordered map from a 64-bit key to an entry pointer.
class NamedTSetBase {
 public:
  using Map = std::map<int64_t, void*>;
  using Deleter = void (*)(void* entry);

  NamedTSetBase(Deleter deleter, bool ownsEntries) : deleter_(deleter), ownsEntries_(ownsEntries) {}
  virtual ~NamedTSetBase();
  NamedTSetBase(const NamedTSetBase&) = delete;
  NamedTSetBase& operator=(const NamedTSetBase&) = delete;

  bool Contains(int64_t key) const { return entries_.count(key) != 0; }
  // Deletes the value first when asked and the set owns its values; absent keys are ignored.
  void Remove(int64_t key, bool deleteValue);
  // Deletes every value in ascending key order when owning, then erases every key.
  void Clear();

  size_t Count() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }
  bool OwnsEntries() const { return ownsEntries_; }
  void SetOwnsEntries(bool owns) { ownsEntries_ = owns; }

 protected:
  void* FindRaw(int64_t key) const;
  Map entries_;

 private:
  Deleter deleter_;
  bool ownsEntries_;
};

// Values of type T by signed 64-bit key, walked in ascending key order.
template <typename T>
class NamedTSet : public NamedTSetBase {
 public:
  class Iterator {
   public:
    explicit Iterator(Map::const_iterator it) : it_(it) {}
    std::pair<int64_t, T*> operator*() const { return {it_->first, static_cast<T*>(it_->second)}; }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return it_ != other.it_; }
    bool operator==(const Iterator& other) const { return it_ == other.it_; }

   private:
    Map::const_iterator it_;
  };

  explicit NamedTSet(bool ownsEntries = true) : NamedTSetBase(&DeleteEntry, ownsEntries) {}

  T* Find(int64_t key) const { return static_cast<T*>(FindRaw(key)); }
  // False when the key is already present; nothing is stored then.
  bool Insert(int64_t key, T* value) { return entries_.emplace(key, value).second; }

  Iterator begin() const { return Iterator(entries_.begin()); }
  Iterator end() const { return Iterator(entries_.end()); }

 private:
  static void DeleteEntry(void* entry) { delete static_cast<T*>(entry); }
};

}  // namespace num
