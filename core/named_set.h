#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/hash_name.h"

namespace num {

// A linear-hashing table from a 32-bit name hash to an untyped entry. Registries expose its walk
// order (archive file lists, for one), so the bucket layout is part of the contract: buckets are
// visited 0..n-1 and each holds its entries in ascending hash order.
class NamedSetTable {
 public:
  struct Slot {
    uint32_t hash;
    void* entry;
  };

  class Iterator {
   public:
    Iterator(const NamedSetTable* table, uint32_t bucket, size_t index);
    const Slot& operator*() const;
    Iterator& operator++();
    bool operator==(const Iterator& other) const {
      return bucket_ == other.bucket_ && index_ == other.index_;
    }
    bool operator!=(const Iterator& other) const { return !(*this == other); }

   private:
    void SkipEmptyBuckets();
    const NamedSetTable* table_;
    uint32_t bucket_;
    size_t index_;
  };

  NamedSetTable();

  // Null both for an absent hash and for a stored null entry.
  void* Find(uint32_t hash) const;
  bool Contains(uint32_t hash) const;
  // False, storing nothing, when the hash is already present (even with a null entry).
  bool Insert(uint32_t hash, void* entry);
  // Takes the slot out; false when the hash is absent.
  bool Remove(uint32_t hash, void** removed);
  // Empties the table and returns its slots in walk order.
  std::vector<Slot> TakeAll();

  size_t Count() const { return count_; }
  uint32_t BucketCount() const { return bucketCount_; }
  Iterator begin() const;
  Iterator end() const;

 private:
  static constexpr uint32_t kInitialSlots = 8;
  uint32_t BucketOf(uint32_t hash) const;
  void Grow();
  void Reset();

  std::vector<std::vector<Slot>> buckets_;
  uint32_t bucketCount_ = 1;
  uint32_t mask_ = 1;
  size_t count_ = 0;
};

// Whether a set deletes its entries when they are removed, cleared or destroyed (owned), or only
// refers to entries that live elsewhere (borrowed). Fixed when the set is built.
enum class EntryOwnership { kOwned, kBorrowed };
// How a set hashes names: letter case ignored (ASCII letters) or significant.
enum class NameCase { kInsensitive, kSensitive };

// The untyped part of NamedSet: flags, ownership and the table.
class NamedSetBase {
 public:
  using Deleter = void (*)(void* entry);

  NamedSetBase(Deleter deleter, EntryOwnership ownership, NameCase nameCase);
  virtual ~NamedSetBase();
  NamedSetBase(const NamedSetBase&) = delete;
  NamedSetBase& operator=(const NamedSetBase&) = delete;

  // The hash under which this set stores a name (it follows the set's case mode at the time).
  uint32_t HashOf(const char* name) const { return HashName(name, caseInsensitive_); }
  uint32_t HashOf(const std::string& name) const { return HashName(name, caseInsensitive_); }

  bool HasEntry(const char* name) const { return table_.Find(HashOf(name)) != nullptr; }
  bool HasEntry(const std::string& name) const { return HasEntry(name.c_str()); }
  void Remove(const char* name) { RemoveHash(HashOf(name)); }
  void Remove(const std::string& name) { Remove(name.c_str()); }
  void RemoveHash(uint32_t hash);
  // Deletes every entry once when owning (in walk order), then empties and resets the table.
  void Clear();
  void DeleteAll() { Clear(); }

  size_t Count() const { return table_.Count(); }
  bool IsEmpty() const { return table_.Count() == 0; }
  uint32_t BucketCount() const { return table_.BucketCount(); }

  bool OwnsEntries() const { return ownsEntries_; }
  bool IsCaseInsensitive() const { return caseInsensitive_; }
  void SetNameCase(NameCase nameCase) { caseInsensitive_ = nameCase == NameCase::kInsensitive; }

 protected:
  // Stores an entry an owning set takes over; false when refused (logged when the set borrows,
  // which would leak it), and the caller still holds the entry then.
  bool AdoptEntry(uint32_t hash, void* entry);
  // Stores an entry a borrowing set refers to; false when refused (logged when the set owns its
  // entries, which would delete what is not its own).
  bool BorrowEntry(uint32_t hash, void* entry);
  // Takes an owning set's entry out without deleting it; null when the hash is absent, and
  // (logged) from a borrowing set, whose entries are not its to hand over.
  void* TakeHashEntry(uint32_t hash);

  NamedSetTable table_;

 private:
  Deleter deleter_;
  bool ownsEntries_;
  bool caseInsensitive_;
};

// Hash-keyed registry of T pointers. Only the hash of a name is stored: two names with one hash
// are the same name. Owning sets adopt entries through Insert and delete them when cleared,
// removed or destroyed; borrowing sets refer to entries through InsertBorrowed.
template <typename T>
class NamedSet : public NamedSetBase {
 public:
  class Iterator {
   public:
    explicit Iterator(NamedSetTable::Iterator it) : it_(it) {}
    std::pair<uint32_t, T*> operator*() const {
      return {(*it_).hash, static_cast<T*>((*it_).entry)};
    }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return it_ != other.it_; }
    bool operator==(const Iterator& other) const { return it_ == other.it_; }

   private:
    NamedSetTable::Iterator it_;
  };

  explicit NamedSet(EntryOwnership ownership = EntryOwnership::kOwned, NameCase nameCase = NameCase::kInsensitive)
      : NamedSetBase(&DeleteEntry, ownership, nameCase) {}

  T* Find(const char* name) const { return FindHash(HashOf(name)); }
  T* Find(const std::string& name) const { return Find(name.c_str()); }
  T* FindHash(uint32_t hash) const { return static_cast<T*>(table_.Find(hash)); }

  // Owning sets adopt the entry. False when the name's hash is already taken, also by a null
  // entry, or when the set borrows: the entry is deleted then, so a refusal never leaks.
  bool Insert(const char* name, std::unique_ptr<T> entry) { return InsertHash(HashOf(name), std::move(entry)); }
  bool Insert(const std::string& name, std::unique_ptr<T> entry) { return Insert(name.c_str(), std::move(entry)); }
  bool InsertHash(uint32_t hash, std::unique_ptr<T> entry) {
    if (!AdoptEntry(hash, entry.get())) return false;
    entry.release();
    return true;
  }
  // Borrowing sets refer to the entry, which its owner keeps alive while it is stored. False
  // when the name's hash is already taken, also by a null entry, or when the set owns its entries.
  bool InsertBorrowed(const char* name, T* entry) { return BorrowEntry(HashOf(name), entry); }
  bool InsertBorrowed(const std::string& name, T* entry) { return InsertBorrowed(name.c_str(), entry); }
  // An owning set's entry, handed back to the caller; null when the hash is absent or the set
  // borrows.
  std::unique_ptr<T> TakeHash(uint32_t hash) { return std::unique_ptr<T>(static_cast<T*>(TakeHashEntry(hash))); }

  Iterator begin() const { return Iterator(table_.begin()); }
  Iterator end() const { return Iterator(table_.end()); }

 private:
  static void DeleteEntry(void* entry) { delete static_cast<T*>(entry); }
};

}  // namespace num
