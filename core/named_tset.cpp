#include "core/named_tset.h"

#include <utility>

namespace num {

NamedTSetBase::~NamedTSetBase() { Clear(); }

void* NamedTSetBase::FindRaw(int64_t key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second;
}

void NamedTSetBase::Remove(int64_t key, bool deleteValue) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  void* value = it->second;
  entries_.erase(it);
  if (deleteValue && ownsEntries_ && value) deleter_(value);
}

void NamedTSetBase::Clear() {
  // Emptied before deleting so a value's destructor never sees itself still stored.
  Map taken;
  taken.swap(entries_);
  if (!ownsEntries_) return;
  for (const auto& [key, value] : taken) {
    if (value) deleter_(value);
  }
}

}  // namespace num
