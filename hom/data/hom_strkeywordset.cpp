/*
 * Turns the text of a keyword-guarded field into a list of guarded values plus one default, and
 * picks from it by the player's keywords. Parse fills both parts, and GetValue tests the
 * conditions afresh at each call, so its answer can change without another Parse.
 */
#include "hom/data/hom_strkeywordset.h"

#include <strings.h>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/save/hom_game_rms.h"

namespace hom {

namespace {

bool EqualsNoCase(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

HOMStrKeywordSet::HOMStrKeywordSet(const std::string& text) { Parse(text, ParseMode::Append); }

void HOMStrKeywordSet::Parse(const std::string& text, ParseMode mode) {
  if (mode == ParseMode::Replace) {
    entries_.clear();
    defaultValue_.clear();
  }
  for (const std::string& item : Tokenize(text, ",", true)) {
    auto [value, condition] = SplitBrackets(item, '[', ']');
    if (!condition.empty()) {
      entries_.push_back({std::move(value), std::move(condition)});
    } else if (defaultValue_.empty()) {
      // An empty default counts as not given, so the next bare value can still take the place.
      defaultValue_ = std::move(value);
    } else {
      LOG_WARNING("String-keyword set '" << text << "' has more than one default values!!");
    }
  }
}

std::string HOMStrKeywordSet::GetValue() const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return defaultValue_;
  // Walked from the back, so later entries win: with both night[n] and storm[s] holding, the
  // answer is storm.
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    if (store->TestKeywords(entry->condition, HOMGameRMS::KeywordMatch::All, nullptr)) {
      return entry->value;
    }
  }
  return defaultValue_;
}

// Conditions are not tested here, only reported. Guarded entries come before the default, so a
// value present as both reports its guard.
bool HOMStrKeywordSet::Contains(const std::string& value, std::string* condition) const {
  for (const Entry& entry : entries_) {
    if (!EqualsNoCase(entry.value, value)) continue;
    if (condition) *condition = entry.condition;
    return true;
  }
  // A set without a default holds no empty value.
  if (value.empty() || !EqualsNoCase(defaultValue_, value)) return false;
  if (condition) condition->clear();
  return true;
}

}  // namespace hom
