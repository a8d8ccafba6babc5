#include "hom/save/hom_game_rms.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "core/evaluate_logic.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/save/keyword_data.h"
#include "hom/save/keyword_hooks.h"

namespace {

constexpr const char* kListSeparators = ",;/&";

// Levels are 32-bit in the save file; sums stop at the ends instead of wrapping.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// An entry's name and parameter: "name[param]" when the first "[" is not the first character
// and the last "]" follows it, else the whole entry is the name ("[2]" is a name).
struct EntryParts {
  std::string name;
  std::string parameter;
};

EntryParts SplitEntry(const std::string& entry) {
  auto [name, parameter] = SplitBrackets(entry, '[', ']');
  return {name, parameter};
}

// The value an entry asks for: the parameter's leading digits, at least 1, so that "a[0]" sets
// (and tests) level 1.
int32_t AtLeastOne(const std::string& parameter) {
  return parameter.empty() ? 1 : std::max(std::atoi(parameter.c_str()), 1);
}

bool IsNegatedName(const std::string& name) { return name.size() > 1 && name[0] == '!'; }

}  // namespace

HOMGameRMS::HOMGameRMS(const std::string& userFolder, const std::string& saveFileName)
    : GameRMS(userFolder, saveFileName) {}

HOMGameRMS::HOMGameRMS(const std::string& userFolder, const std::string& saveFileName,
                       const KeywordData& table)
    : GameRMS(userFolder, saveFileName), table_(&table) {}

HOMGameRMS::~HOMGameRMS() = default;

HOMGameRMS* HOMGameRMS::Instance() { return dynamic_cast<HOMGameRMS*>(GameRMS::Instance()); }

std::string HOMGameRMS::GetCurrentModeName() {
  const HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent();
  const HOMProfileData::ProfileMode* mode = profile ? profile->GetCurrentMode() : nullptr;
  return mode ? mode->name : HOMProfileData::MainModeName();
}

bool HOMGameRMS::IsCurrentMode(const std::string& name, bool answerWithoutProfile) {
  const HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent();
  if (!profile) return answerWithoutProfile;
  return profile->FindMode(name.empty() ? HOMProfileData::MainModeName() : name) == profile->GetCurrentMode();
}

const KeywordData& HOMGameRMS::Table() const { return table_ ? *table_ : KeywordData::Instance(); }

// A keyword flagged "Global" in the table is stored in the profile's own set, one without the
// flag in the set every profile shares, and one the table does not know in the profile's own
// set again. The name reads backwards, but the data is written for this rule.
bool HOMGameRMS::StoresInProfileSet(const std::string& name) const {
  const KeywordInfo* info = Table().Find(name);
  return !info || info->global;
}

void HOMGameRMS::SaveWhenParanoid() {
  if (hom::KeywordHooks::Instance().AutosaveLevel() == kParanoidAutosaveLevel) Save();
}

void HOMGameRMS::SetKeywords(const std::string& text, KeywordStorage storage, int32_t owner,
                             KeywordNotify notify) {
  if (keywordMode_ >= kModeFrozen) return;
  if (UsesKeywordLists()) {
    for (const std::string& entry : Tokenize(text, kListSeparators, true)) {
      SetKeyword(entry, storage, owner, notify);
    }
  } else {
    SetKeyword(text, storage, owner, notify);
  }
  SaveWhenParanoid();
}

void HOMGameRMS::SetKeyword(const std::string& entry, KeywordStorage storage, int32_t owner,
                            KeywordNotify notify) {
  EntryParts parts = SplitEntry(entry);
  const bool delta = !parts.parameter.empty() && parts.parameter[0] == '+';
  if (delta) parts.parameter.erase(0, 1);
  const int32_t value = AtLeastOne(parts.parameter);

  const KeywordInfo* info = Table().Find(parts.name);
  if (info && info->level > reachedLevel_) reachedLevel_ = info->level;

  if (storage == KeywordStorage::Temporary || keywordMode_ >= kModeAllTemporary) {
    TEMP_KEYWORD* keyword = temporaryKeywords_.Find(parts.name);
    if (!keyword) {
      auto added = std::make_unique<TEMP_KEYWORD>(TEMP_KEYWORD{parts.name, 0, storage == KeywordStorage::Temporary, 0});
      keyword = added.get();
      if (!temporaryKeywords_.Insert(parts.name, std::move(added))) return;
    }
    keyword->level = delta ? Clamped(int64_t{keyword->level} + value) : value;
    keyword->owner = owner;
  } else {
    keywords_.SetKeyword(parts.name, StoresInProfileSet(parts.name), value, delta);
  }
  if (notify == KeywordNotify::Notify) NotifyKeywordChanged(entry);
}

bool HOMGameRMS::TestKeywords(const std::string& text, KeywordMatch match, hom::HOMRoom* room) {
  if (keywordMode_ >= kModeFrozen || text.empty()) return false;
  // Exactly "%c:" is keyword logic over "c:".
  if (text.size() > 3 && text.compare(0, 3, "%c:") == 0) {
    const hom::KeywordHooks& hooks = hom::KeywordHooks::Instance();
    return hooks.EvaluateComplexLogic(text.substr(3), room ? room : hooks.CurrentRoom());
  }
  if (text[0] == '%') return TestKeywordLogic(text.substr(1));
  if (!UsesKeywordLists()) return TestKeyword(text);

  const bool any = match == KeywordMatch::Any;
  for (const std::string& entry : Tokenize(text, kListSeparators, true)) {
    if (TestKeyword(entry) == any) return any;
  }
  return !any;
}

bool HOMGameRMS::TestKeyword(const std::string& entry) {
  const EntryParts parts = SplitEntry(entry);
  const int32_t required = AtLeastOne(parts.parameter);
  const bool negated = IsNegatedName(parts.name);
  const std::string name = negated ? parts.name.substr(1) : parts.name;

  // A levelled keyword below the reached level counts as set: reaching chapter 2 implies
  // chapter 1 even when its keyword was never set.
  const KeywordInfo* info = Table().Find(name);
  if (info && info->level >= 1 && info->level < reachedLevel_) return !negated;

  if (const TEMP_KEYWORD* keyword = temporaryKeywords_.Find(name)) {
    return (keyword->level >= required) != negated;
  }
  if (keywordMode_ >= kModeTemporaryOnly) return negated;
  // Keywords reads the leading "!" itself.
  return keywords_.TestLevel(parts.name, required, true, true);
}

bool HOMGameRMS::TestKeywordLogic(const std::string& expression) {
  if (keywordMode_ >= kModeFrozen || expression.empty()) return false;
  const int result = util::EvaluateLogic(expression, &HOMGameRMS::CompareKeyword, this, "^|");
  if (result == -1) LOG_BADDATA("Invalid logic syntax in " << expression);
  return result == 1;
}

int HOMGameRMS::CompareKeyword(const std::string& left, int op, const std::string& right,
                               void* userData) {
  const int32_t level = static_cast<HOMGameRMS*>(userData)->GetKeywordLevel(left);
  const int32_t n = std::atoi(right.c_str());
  // The ordering comparisons read with the number on the left of the operator: "lvl>=2" holds
  // while 2 >= level, at levels 0 to 2. The data is written for this reading.
  switch (op) {
    case util::LOGIC_NONE: return level > 0;
    case util::LOGIC_EQUAL: return level == n;
    case util::LOGIC_NOT_EQUAL: return level != n;
    case util::LOGIC_GREATER: return n > level;
    case util::LOGIC_LESS: return n < level;
    case util::LOGIC_GREATER_EQUAL: return n >= level;
    case util::LOGIC_LESS_EQUAL: return n <= level;
    default: return -1;
  }
}

int32_t HOMGameRMS::GetKeywordLevel(const std::string& name) {
  if (keywordMode_ >= kModeFrozen) return 0;
  if (!name.empty() && name[0] == '%') {
    LOG_BADDATA("Cannot test logic '" << name << "' using GetKeywordLevel");
    return 0;
  }
  int64_t level = keywords_.GetLevel(name, true, true);
  if (const TEMP_KEYWORD* keyword = temporaryKeywords_.Find(name)) level += keyword->level;
  return Clamped(std::max<int64_t>(level, 0));
}

int32_t HOMGameRMS::GetKeywordLevels(const std::string& text, LevelCombine combine) {
  if (keywordMode_ >= kModeFrozen) return 0;
  if (!text.empty() && text[0] == '%') {
    LOG_BADDATA("Cannot test logic '" << text << "' using GetKeywordLevels");
    return 0;
  }
  if (!UsesKeywordLists()) return GetKeywordLevel(text);
  int64_t total = 0;
  for (const std::string& entry : Tokenize(text, kListSeparators, true)) {
    const bool negated = IsNegatedName(entry);
    const int32_t level = GetKeywordLevel(negated ? entry.substr(1) : entry);
    if (combine == LevelCombine::Sum) {
      total += negated ? -int64_t{level} : level;
    } else if (!negated) {
      total = std::max<int64_t>(total, level);
    }
  }
  return Clamped(total);
}

void HOMGameRMS::CommitTemporaryKeywords(int32_t owner) {
  if (keywordMode_ >= kModeNoCommit) return;
  // The whole set is taken out before anything is written: in mode 1 each write lands in the
  // temporary set again, and taking entries out until the set is empty would never end.
  std::vector<uint32_t> hashes;
  for (const auto& [hash, keyword] : temporaryKeywords_) hashes.push_back(hash);
  std::vector<std::unique_ptr<TEMP_KEYWORD>> taken;
  for (uint32_t hash : hashes) taken.emplace_back(temporaryKeywords_.TakeHash(hash));
  for (const auto& keyword : taken) {
    if (owner != 0 && keyword->owner != owner) continue;
    const std::string entry = keyword->level < 2
                                  ? keyword->name
                                  : FormatString("%s[%i]", keyword->name.c_str(), keyword->level);
    SetKeywords(entry, KeywordStorage::Permanent, 0, KeywordNotify::Notify);
  }
  SaveWhenParanoid();
}

void HOMGameRMS::ClearTemporaryKeywords(int32_t owner, KeywordNotify notify, TemporaryDrop drop) {
  if (keywordMode_ >= kModeFrozen || temporaryKeywords_.IsEmpty()) return;
  if (owner == 0) {
    temporaryKeywords_.Clear();
  } else {
    std::vector<uint32_t> owned;
    for (const auto& [hash, keyword] : temporaryKeywords_) {
      if (keyword->owner == owner) owned.push_back(hash);
    }
    if (owned.empty()) return;
    for (uint32_t hash : owned) {
      const TEMP_KEYWORD* keyword = temporaryKeywords_.FindHash(hash);
      if (drop == TemporaryDrop::Forced || keywordMode_ == 0 || keyword->temporary) {
        temporaryKeywords_.RemoveHash(hash);
      }
    }
  }
  UpdateReachedLevel();
  if (notify == KeywordNotify::Notify) NotifyKeywordChanged("");
  SaveWhenParanoid();
}

void HOMGameRMS::SetKeywordMode(int mode, ModeChange change) {
  if (mode == keywordMode_) return;
  if (change == ModeChange::CommitFirst) {
    keywordMode_ = 0;
    CommitTemporaryKeywords(0);
  }
  keywordMode_ = mode;
}

void HOMGameRMS::AddKeywordListener(void* listener, KeywordCallback callback, void* userData,
                                    ListenerReplace replace) {
  const int64_t id = static_cast<int64_t>(reinterpret_cast<intptr_t>(listener));
  const auto [it, inserted] = listeners_.try_emplace(id, KEYWORD_LISTENER{callback, listener, userData});
  if (!inserted && replace == ListenerReplace::Replace) it->second = {callback, listener, userData};
}

void HOMGameRMS::RemoveKeywordListener(void* listener) {
  listeners_.erase(static_cast<int64_t>(reinterpret_cast<intptr_t>(listener)));
}

void HOMGameRMS::NotifyKeywordChanged(const std::string& text) {
  // Walked by id rather than by iterator, so that a callback that removes a listener after all
  // cannot leave the walk on a freed node.
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    const int64_t id = it->first;
    const KEYWORD_LISTENER listener = it->second;
    listener.callback(listener.listener, text.c_str(), listener.userData);
    it = listeners_.upper_bound(id);
  }
  const hom::KeywordHooks& hooks = hom::KeywordHooks::Instance();
  hooks.MarkTriggersForCheck();
  hooks.FireKeywordEvent(text);
}

void HOMGameRMS::UpdateReachedLevel() {
  reachedLevel_ = 0;
  if (keywordMode_ >= kModeFrozen) return;
  const KeywordData& table = Table();
  for (const auto& [hash, keyword] : temporaryKeywords_) {
    const KeywordInfo* info = table.Find(keyword->name);
    if (info && info->level > reachedLevel_) reachedLevel_ = info->level;
  }
  if (keywordMode_ >= kModeTemporaryOnly) return;
  std::vector<const KeywordInfo*> levelled;
  table.CollectLevelled(levelled);
  for (const KeywordInfo* info : levelled) {
    if (info->level > reachedLevel_ && TestKeywords(info->name, KeywordMatch::All, nullptr)) {
      reachedLevel_ = info->level;
    }
  }
}
