/*
 * Fills the keyword set from a Lua file during construction, after which the table is only read.
 * Unusable entries are dropped one at a time, so the rest of the file still loads.
 */
#include "hom/save/keyword_data.h"

#include <algorithm>
#include <memory>

#include "core/log.h"
#include "script/state_data_abstract.h"

KeywordData::KeywordData(const std::string& file) : file_(file) {
  // During construction this virtual call runs this class's own LoadData, and the members it fills
  // are already initialised.
  LoadData();
  Close();
}

KeywordData& KeywordData::Instance() {
  static KeywordData table;
  return table;
}

void KeywordData::LoadData() {
  const bool read = script::ForEachEntry(*this, file_, "Keywords", [this](const script::LuaObject& entry) {
    auto info = std::make_unique<KeywordInfo>();
    info->name = script::GetString(entry, "Name", "");
    info->level = script::GetInt(entry, "Level", -1);
    info->global = script::GetBool(entry, "Global", false);
    // Leaving before the maximum is updated keeps a nameless entry's Level out of highestLevel_.
    if (info->name.empty()) return;
    // A duplicate is not stored, but its Level still counts towards the highest one.
    highestLevel_ = std::max(highestLevel_, info->level);
    // Copied first, because the record that holds the name is moved away in the same call that
    // needs it as the key.
    const std::string name = info->name;
    entries_.Insert(name, std::move(info));
  });
  if (read && highestLevel_ > 0) LOG_COMMENT("Keyword level usage detected!!");
}

void KeywordData::CollectLevelled(std::vector<const KeywordInfo*>& list) const {
  for (const auto& [hash, info] : entries_) {
    if (info->level > 0) list.push_back(info);
  }
}

void KeywordData::CollectAll(std::vector<const KeywordInfo*>& list) const {
  for (const auto& [hash, info] : entries_) list.push_back(info);
}
