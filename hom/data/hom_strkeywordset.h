#pragma once

#include <string>
#include <vector>

namespace hom {

// A data field whose text follows the player's progress: a list of values, each guarded by a
// keyword condition, and one default. Text form: items separated by ","; "value[condition]" is a
// guarded value, a bare "value" (or "value[]") the default. For example
// "forest_day, forest_night[night], forest_storm[storm_started]". Main thread only.
class HOMStrKeywordSet {
 public:
  enum class ParseMode { Append, Replace };

  struct Entry {
    std::string value;
    // A keyword condition of the keyword store (a list, "%" logic or "%c:" complex logic).
    std::string condition;
  };

  HOMStrKeywordSet() = default;
  explicit HOMStrKeywordSet(const std::string& text);

  // Adds the items of the text; Replace empties the set first. A second default keeps the first
  // one and logs a warning.
  void Parse(const std::string& text, ParseMode mode);

  // The value of the latest entry whose condition holds, else the default. Without a keyword
  // store, the default.
  std::string GetValue() const;

  // True when an entry holds the value (the first such entry's condition goes to condition) or
  // the default is the value (condition becomes empty); letter case is ignored. condition may be
  // null.
  bool Contains(const std::string& value, std::string* condition) const;

  const std::vector<Entry>& Entries() const { return entries_; }
  const std::string& DefaultValue() const { return defaultValue_; }

 private:
  std::vector<Entry> entries_;
  std::string defaultValue_;
};

}  // namespace hom
