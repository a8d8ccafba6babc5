/*
 * Turns the entries of the Lua table into step records and indexes them. Each record has one
 * owner, either the name index or repeated_, while inFileOrder_ points at the records of both. The
 * two has-flags sum up what was read, so users need not scan the records. Instance reads on demand
 * into one lasting object, so references to the table survive a reset, but pointers to records
 * must not be used after the next read.
 */
#include "tutorial/tutorial_data.h"

#include <memory>
#include <utility>

#include "core/hash_name.h"
#include "core/string_utils.h"

namespace tutorial {

namespace {

constexpr const char* kListSeparators = ",;/|";

// The tokens "type[data]" of a set joined by '+'; a token without a type or without data adds
// nothing.
std::vector<TutorialInfo::Condition> ParseConditionSet(const std::string& set) {
  std::vector<TutorialInfo::Condition> conditions;
  for (const std::string& token : Tokenize(set, "+", true)) {
    // "popup_open[shop]+gamestate[map]" gives two conditions, while "popup_open[]+gamestate[map]"
    // gives only the second. The split at '+' comes first, so a condition's data cannot contain
    // that character.
    auto [type, data] = SplitBrackets(token, '[', ']');
    if (!type.empty() && !data.empty()) conditions.push_back({type, data});
  }
  return conditions;
}

// One condition of the two keys, or none unless both are given.
std::vector<TutorialInfo::Condition> ReadSingleCondition(const script::LuaObject& entry, const char* typeKey,
                                                         const char* dataKey) {
  TutorialInfo::Condition condition{script::GetString(entry, typeKey, ""), script::GetString(entry, dataKey, "")};
  if (condition.type.empty() || condition.data.empty()) return {};
  return {condition};
}

void ReadConditions(const script::LuaObject& entry, TutorialInfo& info) {
  const std::string startSet = script::GetString(entry, "ConditionSet", "");
  const std::string endSet = script::GetString(entry, "EndConditionSet", "");
  // One set key switches off the single keys for both sides. An entry with EndConditionSet and
  // ConditionType but no ConditionSet gets no start conditions, so its step fires at the first
  // test.
  if (!startSet.empty() || !endSet.empty()) {
    info.conditions = ParseConditionSet(startSet);
    info.endConditions = ParseConditionSet(endSet);
    return;
  }
  info.conditions = ReadSingleCondition(entry, "ConditionType", "ConditionData");
  info.endConditions = ReadSingleCondition(entry, "EndConditionType", "EndConditionData");
}

void ReadParams(const script::LuaObject& entry, const char* key, num::ParamSet& params) {
  const std::string text = script::GetString(entry, key, "");
  if (!text.empty()) params.Parse(text, true);
}

std::vector<std::string> ReadList(const script::LuaObject& entry, const char* key) {
  return Tokenize(script::GetString(entry, key, ""), kListSeparators, true);
}

}  // namespace

bool TutorialInfo::IsWhiteListed(const std::string& item) const {
  // An empty white list lets everything through, whereas an empty black list matches nothing, so a
  // step without lists restricts no item.
  return whiteList.empty() || StringVectorContainsNoCase(whiteList, item.c_str());
}

bool TutorialInfo::IsBlackListed(const std::string& item) const {
  return StringVectorContainsNoCase(blackList, item.c_str());
}

namespace {

// The table lives as long as the process (its registry outlives it); a reset marks it for reading
// afresh.
bool g_tableRead = false;

}  // namespace

TutorialData& TutorialData::Instance() {
  static TutorialData table;
  if (!g_tableRead) {
    // Set before reading, so a call to Instance from within the read returns the table as it
    // stands instead of starting a second read.
    g_tableRead = true;
    table.Read();
  }
  return table;
}

// Only clears the flag: the old records stay usable until the next Instance call reads the file
// again.
void TutorialData::ResetInstance() { g_tableRead = false; }

void TutorialData::Read() {
  LoadData();
  Close();
}

void TutorialData::LoadData() {
  // ReadEntry only ever sets these flags to true, so a second read has to start them at false.
  hasUILevel_ = false;
  hasTriggers_ = false;
  inFileOrder_.clear();
  repeated_.clear();
  records_.Clear();
  script::ForEachEntry(*this, kFile, kTable, [this](const script::LuaObject& entry) { ReadEntry(entry); });
}

void TutorialData::ReadEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<TutorialInfo>();
  info->name = script::GetString(entry, "Name", "");
  if (info->name.empty()) return;
  info->type = script::GetString(entry, "Type", "");
  info->next = script::GetString(entry, "Next", "");
  info->message = script::GetString(entry, "Message", "");
  info->image = script::GetString(entry, "Image", "");
  info->messageX = script::GetFloat(entry, "MessageX", -1.0f);
  info->messageY = script::GetFloat(entry, "MessageY", -1.0f);
  info->customData = script::GetString(entry, "CustomData", "");
  info->triggerData = script::GetString(entry, "TriggerData", "");
  ReadConditions(entry, *info);
  info->pollInterval = script::GetFloat(entry, "PollInterval", 0.0f);
  info->repeatStep = script::GetString(entry, "Repeat", "");
  info->repeatInterval = script::GetFloat(entry, "RepeatInterval", 0.0f);
  info->actionData = script::GetString(entry, "ActionData", "");
  info->actionType = script::GetString(entry, "ActionType", "");
  info->actionTarget = script::GetString(entry, "ActionTarget", "");
  info->whiteList = ReadList(entry, "WhiteList");
  info->blackList = ReadList(entry, "BlackList");
  ReadParams(entry, "Params", info->params);
  ReadParams(entry, "TriggerParams", info->triggerParams);
  // The default must be negative: 0 is a real level, and would make every entry without the key
  // count towards hasUILevel_.
  info->uiLevel = script::GetInt(entry, "UILevel", -1);
  info->pauseGame = script::GetBool(entry, "PauseGame", false);
  info->disableGame = script::GetBool(entry, "DisableGame", false);
  info->disableUI = script::GetBool(entry, "DisableUI", false);
  info->blockNavigation = script::GetBool(entry, "BlockNavigation", false);
  info->disableAbort = script::GetBool(entry, "DisableAbort", false);

  if (info->uiLevel >= 0) hasUILevel_ = true;
  if (!info->triggerData.empty()) hasTriggers_ = true;
  // A repeated name stays in the file order; lookups by name keep finding the first.
  inFileOrder_.push_back(info.get());
  // Moving the unique_ptr leaves the record where it is, so the pointer just stored stays valid.
  // For entries "A", "B", "a" the file order holds three records, the name index the first two,
  // and repeated_ the last.
  if (records_.HasEntry(info->name)) {
    repeated_.push_back(std::move(info));
  } else {
    // The key is copied first because info gives up the record within the same call, where the
    // order of evaluating arguments is not fixed.
    const std::string name = info->name;
    records_.Insert(name, std::move(info));
  }
}

}  // namespace tutorial
