#include "core/named_set.h"

#include <algorithm>

#include "core/log.h"

namespace num {

NamedSetTable::Iterator::Iterator(const NamedSetTable* table, uint32_t bucket, size_t index)
    : table_(table), bucket_(bucket), index_(index) {
  SkipEmptyBuckets();
}

const NamedSetTable::Slot& NamedSetTable::Iterator::operator*() const {
  return table_->buckets_[bucket_][index_];
}

NamedSetTable::Iterator& NamedSetTable::Iterator::operator++() {
  ++index_;
  SkipEmptyBuckets();
  return *this;
}

void NamedSetTable::Iterator::SkipEmptyBuckets() {
  while (bucket_ < table_->bucketCount_ && index_ >= table_->buckets_[bucket_].size()) {
    ++bucket_;
    index_ = 0;
  }
}

NamedSetTable::NamedSetTable() { Reset(); }

void NamedSetTable::Reset() {
  buckets_.clear();
  buckets_.resize(kInitialSlots);
  bucketCount_ = 1;
  mask_ = 1;
  count_ = 0;
}

uint32_t NamedSetTable::BucketOf(uint32_t hash) const {
  uint32_t bucket = (hash ^ 0xDEADBEEFu) & mask_;
  if (bucket >= bucketCount_) bucket -= (mask_ >> 1) + 1;
  return bucket;
}

namespace {

bool SlotHashLess(const NamedSetTable::Slot& slot, uint32_t hash) { return slot.hash < hash; }

}  // namespace

void* NamedSetTable::Find(uint32_t hash) const {
  const std::vector<Slot>& bucket = buckets_[BucketOf(hash)];
  auto it = std::lower_bound(bucket.begin(), bucket.end(), hash, SlotHashLess);
  return it != bucket.end() && it->hash == hash ? it->entry : nullptr;
}

bool NamedSetTable::Contains(uint32_t hash) const {
  const std::vector<Slot>& bucket = buckets_[BucketOf(hash)];
  auto it = std::lower_bound(bucket.begin(), bucket.end(), hash, SlotHashLess);
  return it != bucket.end() && it->hash == hash;
}

bool NamedSetTable::Insert(uint32_t hash, void* entry) {
  if (Contains(hash)) return false;
  if (bucketCount_ <= count_ / 4) Grow();
  std::vector<Slot>& bucket = buckets_[BucketOf(hash)];
  bucket.insert(std::lower_bound(bucket.begin(), bucket.end(), hash, SlotHashLess), {hash, entry});
  ++count_;
  return true;
}

void NamedSetTable::Grow() {
  const uint32_t slots = static_cast<uint32_t>(buckets_.size());
  if (slots <= bucketCount_) {
    buckets_.resize(slots * 2);
    mask_ = slots * 2 - 1;
  } else if (mask_ < bucketCount_) {
    mask_ = mask_ * 2 + 1;
  }
  const uint32_t newBucket = bucketCount_;
  std::vector<Slot>& source = buckets_[newBucket - (mask_ >> 1) - 1];
  ++bucketCount_;
  std::vector<Slot>& target = buckets_[newBucket];
  // Both halves stay in ascending hash order because the split keeps relative order.
  auto stays = std::stable_partition(source.begin(), source.end(), [&](const Slot& slot) {
    return BucketOf(slot.hash) != newBucket;
  });
  target.assign(stays, source.end());
  source.erase(stays, source.end());
}

bool NamedSetTable::Remove(uint32_t hash, void** removed) {
  std::vector<Slot>& bucket = buckets_[BucketOf(hash)];
  auto it = std::lower_bound(bucket.begin(), bucket.end(), hash, SlotHashLess);
  if (it == bucket.end() || it->hash != hash) return false;
  *removed = it->entry;
  bucket.erase(it);
  --count_;
  return true;
}

std::vector<NamedSetTable::Slot> NamedSetTable::TakeAll() {
  std::vector<Slot> slots;
  slots.reserve(count_);
  for (const Slot& slot : *this) slots.push_back(slot);
  Reset();
  return slots;
}

NamedSetTable::Iterator NamedSetTable::begin() const { return Iterator(this, 0, 0); }

NamedSetTable::Iterator NamedSetTable::end() const { return Iterator(this, bucketCount_, 0); }

NamedSetBase::NamedSetBase(Deleter deleter, EntryOwnership ownership, NameCase nameCase)
    : deleter_(deleter),
      ownsEntries_(ownership == EntryOwnership::kOwned),
      caseInsensitive_(nameCase == NameCase::kInsensitive) {}

NamedSetBase::~NamedSetBase() { Clear(); }

void NamedSetBase::RemoveHash(uint32_t hash) {
  void* entry = nullptr;
  if (table_.Remove(hash, &entry) && ownsEntries_ && entry) deleter_(entry);
}

bool NamedSetBase::AdoptEntry(uint32_t hash, void* entry) {
  if (!ownsEntries_) {
    LOG_ERROR("A named set that borrows its entries was asked to own one (hash " << hash << ")");
    return false;
  }
  return table_.Insert(hash, entry);
}

bool NamedSetBase::BorrowEntry(uint32_t hash, void* entry) {
  if (ownsEntries_) {
    LOG_ERROR("A named set that owns its entries was asked to borrow one (hash " << hash << ")");
    return false;
  }
  return table_.Insert(hash, entry);
}

void* NamedSetBase::TakeHashEntry(uint32_t hash) {
  if (!ownsEntries_) {
    LOG_ERROR("A named set that borrows its entries cannot hand one over (hash " << hash << ")");
    return nullptr;
  }
  void* entry = nullptr;
  return table_.Remove(hash, &entry) ? entry : nullptr;
}

void NamedSetBase::Clear() {
  // The table is emptied before any entry is deleted, so an entry whose destructor reaches back
  // into this set cannot be deleted twice.
  std::vector<NamedSetTable::Slot> slots = table_.TakeAll();
  if (!ownsEntries_) return;
  for (const NamedSetTable::Slot& slot : slots) {
    if (slot.entry) deleter_(slot.entry);
  }
}

}  // namespace num
