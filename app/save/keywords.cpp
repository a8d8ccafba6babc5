/*
 * Keeps named integer levels in one global set and seven per-profile sets, and carries them to and
 * from a save chunk. Find and SetKeyword go through TargetSet, which picks the global set or the
 * one at the save store's current profile index, so the same call reaches another set once the
 * profile changes. An absent name reads as level 0, and the tests build on that. Save and Load
 * mirror each other: tag, global records, set count, the profile sets, end tag.
 */
#include "app/save/keywords.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "app/save/game_rms.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"

namespace {

constexpr uint32_t kTagMask = 0xFFFFFF00;
// The tag's low byte is the format version: 0x6B776401 gives version 1, and Load compares the
// upper three bytes separately.
constexpr uint32_t kFormatVersion = Keywords::kTag & ~kTagMask;
constexpr int kRuleWidth = 75;

bool ReadKeywordsU32(vfs::FileData& data, uint32_t& value) { return data.Read(&value, sizeof(value)); }

bool WriteKeywordsU32(util::AbstractFile& file, uint32_t value) { return file.Write(&value, sizeof(value)); }

// Reads count records of the given format version into the set; a name already present is
// dropped, a name without its terminator fails.
bool ReadRecords(vfs::FileData& data, uint32_t version, Keywords::KeywordSet& set) {
  uint32_t count;
  if (!ReadKeywordsU32(data, count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    char name[Keywords::kNameSize];
    int32_t level;
    uint8_t flags = 0;
    if (!data.Read(name, sizeof(name)) || !data.Read(&level, sizeof(level))) return false;
    // Version 0 records end after the level, so flags stays 0 and such keywords do not survive a
    // partial clear.
    if (version >= 1 && !data.Read(&flags, sizeof(flags))) return false;
    // Checked before the name becomes a std::string, whose construction would otherwise read past
    // the buffer.
    if (!IsTerminated(name, sizeof(name), false)) return false;
    // The first of a name stays.
    set.Insert(name, std::make_unique<Keywords::KEYWORD_DATA>(Keywords::KEYWORD_DATA{name, level, flags}));
  }
  return true;
}

// A record takes 255 bytes: 250 for the zero-padded name, 4 for the level and 1 for the flags.
// ReadRecords expects this layout at version 1.
bool WriteRecords(util::AbstractFile& file, const Keywords::KeywordSet& set) {
  if (!WriteKeywordsU32(file, static_cast<uint32_t>(set.Count()))) return false;
  for (const auto& [hash, keyword] : set) {
    char name[Keywords::kNameSize] = {};
    // At most 249 bytes go into the zeroed buffer, so its last byte stays zero and ReadRecords
    // finds a terminator.
    std::memcpy(name, keyword->name.data(), std::min(keyword->name.size(), sizeof(name) - 1));
    if (!file.Write(name, sizeof(name)) || !file.Write(&keyword->level, sizeof(keyword->level)) ||
        !file.Write(&keyword->flags, sizeof(keyword->flags))) {
      return false;
    }
  }
  return true;
}

std::string Padded(const char* text) {
  std::string line = text;
  // The 24 characters of "= START LOGGING KEYWORDS" get 51 spaces; longer text passes uncut.
  if (line.size() < kRuleWidth) line.append(kRuleWidth - line.size(), ' ');
  return line;
}

void DumpSet(const Keywords::KeywordSet& set) {
  for (const auto& [hash, keyword] : set) {
    LOG_COMMENT("   -> " << keyword->name << "   :: " << keyword->level);
  }
}

// Levels read from a save file can sit at either end of the range; a counter stops there
// rather than wrapping to the other sign.
int32_t SaturatingAdd(int32_t level, int32_t value) {
  // A sum overflows only when both numbers have the same sign, so the sign of value tells which
  // end was passed: 2147483647 plus 1 stays 2147483647.
  int32_t sum;
  if (!__builtin_add_overflow(level, value, &sum)) return sum;
  return value > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

// A leading '!' negates a test: the rest of the name is looked up.
bool IsNegated(const std::string& name) { return name[0] == '!'; }

}  // namespace

Keywords::Keywords() {
  for (auto& set : local_) set = std::make_unique<KeywordSet>();
}

Keywords::~Keywords() = default;

Keywords::KeywordSet* Keywords::GetLocalSet(int index) {
  return index >= 0 && index < kLocalSets ? local_[index].get() : nullptr;
}

Keywords::KeywordSet* Keywords::CurrentLocalSet() {
  GameRMS* rms = GameRMS::Instance();
  return rms ? GetLocalSet(rms->GetCurrentProfileIndex()) : nullptr;
}

Keywords::KeywordSet* Keywords::TargetSet(bool local) { return local ? CurrentLocalSet() : &global_; }

Keywords::KEYWORD_DATA* Keywords::Find(const std::string& name, bool local) {
  KeywordSet* set = TargetSet(local);
  return set ? set->Find(name) : nullptr;
}

int Keywords::SetKeyword(const std::string& name, bool local, int value, bool add) {
  // The save record needs one byte for the terminator, so the longest name accepted has 249
  // characters.
  if (name.size() >= kNameSize) {
    LOG_WARNING("Keyword name too long: " << name);
    return 0;
  }
  KeywordSet* set = TargetSet(local);
  if (!set) return 0;
  KEYWORD_DATA* keyword = set->Find(name);
  if (!keyword) {
    auto added = std::make_unique<KEYWORD_DATA>(KEYWORD_DATA{name, 0, 0});
    // Taken before ownership moves into the set, because added is empty after the move.
    keyword = added.get();
    set->Insert(name, std::move(added));
  }
  keyword->level = add ? SaturatingAdd(keyword->level, value) : value;
  return keyword->level;
}

int Keywords::GetLevel(const std::string& name, bool lookLocal, bool lookGlobal) {
  // A local record wins even at level 0: with local 0 and global 5, looking in both gives 0.
  const KEYWORD_DATA* keyword = lookLocal ? Find(name, true) : nullptr;
  if (!keyword && lookGlobal) keyword = Find(name, false);
  return keyword ? keyword->level : 0;
}

bool Keywords::Test(const std::string& name, bool lookLocal, bool lookGlobal) {
  return TestLevel(name, 1, lookLocal, lookGlobal);
}

bool Keywords::TestLevel(const std::string& name, int minimum, bool lookLocal, bool lookGlobal) {
  if (name.empty()) return false;
  // With minimum 1, "!door" holds when door is absent or at 0 or below. One '!' is stripped, no
  // more.
  if (IsNegated(name)) return GetLevel(name.substr(1), lookLocal, lookGlobal) < minimum;
  return GetLevel(name, lookLocal, lookGlobal) >= minimum;
}

void Keywords::Remove(const std::string& name, bool local, bool global, bool allProfiles) {
  if (local && allProfiles) {
    for (auto& set : local_) set->Remove(name);
  } else if (local) {
    if (KeywordSet* set = CurrentLocalSet()) set->Remove(name);
  }
  if (global) global_.Remove(name);
}

void Keywords::ClearSet(KeywordSet& set, bool all) {
  // The flagged records are copied out first, because Clear empties the whole set; they return
  // with level and flags unchanged.
  std::vector<KEYWORD_DATA> kept;
  if (!all) {
    for (const auto& [hash, keyword] : set) {
      if (keyword->flags & FLAG_KEEP) kept.push_back(*keyword);
    }
  }
  set.Clear();
  for (const KEYWORD_DATA& keyword : kept) set.Insert(keyword.name, std::make_unique<KEYWORD_DATA>(keyword));
}

void Keywords::ClearProfile(int index, bool all) {
  if (KeywordSet* set = GetLocalSet(index)) ClearSet(*set, all);
}

void Keywords::ClearAll(bool all) {
  ClearSet(global_, all);
  for (auto& set : local_) ClearSet(*set, all);
}

void Keywords::RemoveProfile(int index) {
  if (!GetLocalSet(index)) return;
  // The emptied set is rotated to the end, not deleted, so each slot still holds a set, which
  // ClearAll, Load and Save rely on. Removing 2 moves sets 3 to 6 down to 2 to 5 and leaves the
  // empty one at 6.
  local_[index]->Clear();
  std::rotate(local_ + index, local_ + index + 1, local_ + kLocalSets);
}

bool Keywords::Load(vfs::FileData& data) {
  uint32_t tag;
  if (!ReadKeywordsU32(data, tag)) return false;
  const uint32_t version = tag & ~kTagMask;
  // Tested before ClearAll, so a foreign tag or a newer version leaves the present levels alone. A
  // failure further down leaves the records read so far and the remaining sets empty.
  if ((tag & kTagMask) != (kTag & kTagMask) || version > kFormatVersion) return false;
  ClearAll(true);
  if (!ReadRecords(data, version, global_)) return false;
  uint32_t setCount;
  if (!ReadKeywordsU32(data, setCount) || setCount != kLocalSets) return false;
  for (auto& set : local_) {
    if (!ReadRecords(data, version, *set)) return false;
  }
  uint32_t endTag;
  return ReadKeywordsU32(data, endTag) && endTag == kEndTag;
}

bool Keywords::Save(util::AbstractFile& file) {
  if (!WriteKeywordsU32(file, kTag) || !WriteRecords(file, global_)) return false;
  if (!WriteKeywordsU32(file, kLocalSets)) return false;
  for (const auto& set : local_) {
    if (!WriteRecords(file, *set)) return false;
  }
  return WriteKeywordsU32(file, kEndTag);
}

void Keywords::Dump() {
  const std::string equals(kRuleWidth, '=');
  const std::string dashes(kRuleWidth, '-');
  LOG_COMMENT(equals);
  LOG_COMMENT(Padded("= START LOGGING KEYWORDS"));
  LOG_COMMENT(dashes);
  LOG_COMMENT(" ");
  LOG_COMMENT("GLOBAL KEYWORDS:");
  DumpSet(global_);
  if (const KeywordSet* local = CurrentLocalSet()) {
    LOG_COMMENT(" ");
    LOG_COMMENT("LOCAL KEYWORDS:");
    DumpSet(*local);
  }
  LOG_COMMENT(" ");
  LOG_COMMENT(dashes);
  LOG_COMMENT(Padded("= END LOGGING KEYWORDS"));
  LOG_COMMENT(equals);
}
