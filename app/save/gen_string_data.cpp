/*
 * Keeps named sets of keyed strings, one group of sets per slot, and reads and writes them all as
 * one tagged chunk. SetString and GetString work on the slot TargetSlot picks: the game's current
 * profile, or the slot being filled while a load runs. Load feeds what it reads back through
 * SetString, so stored data passes the same checks as live calls. Save must write fields in
 * exactly the order Load and LoadSlot read them.
 */
#include "app/save/gen_string_data.h"

#include <algorithm>

#include "app/save/game_rms.h"
#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/vfs.h"

namespace {

bool ReadU32(vfs::FileData& data, uint32_t& value) { return data.Read(&value, sizeof(value)); }

bool WriteU32(util::AbstractFile& file, uint32_t value) { return file.Write(&value, sizeof(value)); }

// A uint16 length, then, for a non-empty text, its bytes and a terminator.
bool ReadText(vfs::FileData& data, std::string& text) {
  uint16_t length;
  // An empty text is the two length bytes alone. A length of 5 reads 6 bytes, and the resize then
  // drops the terminator.
  if (!data.Read(&length, sizeof(length))) return false;
  text.assign(length + (length > 0 ? 1 : 0), '\0');
  if (length > 0 && !data.Read(text.data(), length + 1)) return false;
  text.resize(length);
  return true;
}

bool WriteText(util::AbstractFile& file, const std::string& text) {
  // The cast keeps only 16 bits, so the length is right only because SetString refuses texts over
  // kMaxTextLength before they are stored.
  const uint16_t length = static_cast<uint16_t>(text.size());
  if (!file.Write(&length, sizeof(length))) return false;
  return length == 0 || file.Write(text.c_str(), length + 1);
}

bool TooLong(const std::string& text) { return text.size() > GenStringData::kMaxTextLength; }

}  // namespace

GenStringData::GenStringData() {
  // Every slot gets its object here, and later code clears or reorders slots without emptying a
  // pointer. Save relies on this, as it dereferences each one unchecked.
  for (auto& slot : slots_) slot = std::make_unique<SlotSets>();
}

GenStringData::~GenStringData() = default;

GenStringData::SlotSets* GenStringData::GetSlot(int index) {
  return index >= 0 && index < kSlots ? slots_[index].get() : nullptr;
}

// Null when there is no store or its current index lies outside the slots; SetString then does
// nothing and GetString returns false.
GenStringData::SlotSets* GenStringData::TargetSlot() {
  if (loadingSlot_ >= 0) return GetSlot(loadingSlot_);
  GameRMS* rms = GameRMS::Instance();
  return rms ? GetSlot(rms->GetCurrentProfileIndex()) : nullptr;
}

void GenStringData::SetString(const std::string& setName, const std::string& key,
                              const std::string& value, const std::vector<std::string>& values) {
  if (setName.empty() || key.empty()) return;
  SlotSets* slot = TargetSlot();
  if (!slot) return;
  if (TooLong(setName) || TooLong(key) || TooLong(value) ||
      std::any_of(values.begin(), values.end(), TooLong)) {
    LOG_WARNING("String data too long for " << setName << "/" << key.substr(0, 64));
    return;
  }
  StringDataSet* set = slot->Find(setName);
  if (!set) {
    auto added = std::make_unique<StringDataSet>();
    added->name = setName;
    set = added.get();
    slot->Insert(setName, std::move(added));
  }
  // An empty value means removal, so a stored entry always has a non-empty value, even when a list
  // is passed with it.
  if (value.empty()) {
    set->entries.Remove(key);
    return;
  }
  StringData* entry = set->entries.Find(key);
  if (!entry) {
    auto added = std::make_unique<StringData>(StringData{key, {}, {}});
    // The pointer is taken before the move, which leaves added null.
    entry = added.get();
    set->entries.Insert(key, std::move(added));
  }
  entry->value = value;
  entry->values = values;
}

// On a miss the outputs stay untouched. The list is returned only when both values and count are
// given: count holds the most to copy on entry and the number copied on return, so 3 against five
// stored strings gives the first three.
bool GenStringData::GetString(const std::string& setName, const std::string& key,
                              std::string& value, std::vector<std::string>* values, int* count,
                              int mode) {
  SlotSets* slot = TargetSlot();
  StringDataSet* set = slot ? slot->Find(setName) : nullptr;
  const StringData* entry = set ? set->entries.Find(key) : nullptr;
  if (!entry) return false;
  value = entry->value;
  if (values && count) {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // limit.
    const size_t copied = std::min(static_cast<size_t>(std::max(*count, 0)), entry->values.size());
    values->assign(entry->values.begin(), entry->values.begin() + copied);
    *count = static_cast<int>(copied);
  }
  // Removal comes last because entry points into the set. Mode 0 drops the whole set, mode 1 just
  // this key, and other modes keep both.
  if (mode == 0) {
    slot->Remove(setName);
  } else if (mode == 1) {
    set->entries.Remove(key);
  }
  return true;
}

void GenStringData::ClearProfile(int index) {
  if (SlotSets* slot = GetSlot(index)) slot->Clear();
}

void GenStringData::RemoveProfile(int index) {
  if (!GetSlot(index)) return;
  slots_[index]->Clear();
  // Later slots move down one and the cleared one becomes the last: removing 2 puts the old 3 at
  // 2.
  std::rotate(slots_ + index, slots_ + index + 1, slots_ + kSlots);
}

void GenStringData::ClearAll() {
  for (int i = 0; i < kSlots; ++i) ClearProfile(i);
}

bool GenStringData::Load(vfs::FileData& data) {
  uint32_t tag;
  // A wrong tag is refused before ClearAll, so the present strings survive it. A failure further
  // on leaves the slots filled up to that point.
  if (!ReadU32(data, tag) || tag != kTag) return false;
  ClearAll();
  uint32_t slotCount;
  if (!ReadU32(data, slotCount) || slotCount != kSlots) return false;
  // The slot being read is the target of SetString until the load ends, whichever way.
  ScopedRestore<int> restoreSlot(&loadingSlot_);
  for (loadingSlot_ = 0; loadingSlot_ < kSlots; ++loadingSlot_) {
    if (!LoadSlot(data)) return false;
  }
  uint32_t endTag;
  return ReadU32(data, endTag) && endTag == kEndTag;
}

bool GenStringData::LoadSlot(vfs::FileData& data) {
  uint32_t setCount;
  if (!ReadU32(data, setCount)) return false;
  for (uint32_t s = 0; s < setCount; ++s) {
    std::string setName;
    uint32_t entryCount;
    if (!ReadText(data, setName) || !ReadU32(data, entryCount)) return false;
    for (uint32_t e = 0; e < entryCount; ++e) {
      std::string key;
      std::string value;
      uint32_t valueCount;
      if (!ReadText(data, key) || !ReadText(data, value) || !ReadU32(data, valueCount)) {
        return false;
      }
      std::vector<std::string> values;
      for (uint32_t v = 0; v < valueCount; ++v) {
        // Strings are added one by one, so a count larger than the data ends in a failed read
        // instead of a large allocation up front.
        values.emplace_back();
        if (!ReadText(data, values.back())) return false;
      }
      // Entries SetString refuses are skipped without failing the load, and a repeated key takes
      // the later value.
      SetString(setName, key, value, values);
    }
  }
  return true;
}

bool GenStringData::Save(util::AbstractFile& file) {
  if (!WriteU32(file, kTag) || !WriteU32(file, kSlots)) return false;
  for (const auto& slot : slots_) {
    if (!WriteU32(file, static_cast<uint32_t>(slot->Count()))) return false;
    // The names are written, not the hashes, because loading needs them to call SetString.
    for (const auto& [setHash, set] : *slot) {
      if (!WriteText(file, set->name) ||
          !WriteU32(file, static_cast<uint32_t>(set->entries.Count()))) {
        return false;
      }
      for (const auto& [keyHash, entry] : set->entries) {
        if (!WriteText(file, entry->key) || !WriteText(file, entry->value) ||
            !WriteU32(file, static_cast<uint32_t>(entry->values.size()))) {
          return false;
        }
        for (const std::string& text : entry->values) {
          if (!WriteText(file, text)) return false;
        }
      }
    }
  }
  return WriteU32(file, kEndTag);
}
