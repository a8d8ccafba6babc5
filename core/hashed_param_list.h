#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace num {

// A list of "name[param]" entries read from one line of data ("page_a[book_], page_b|seal[x]").
// Main thread only, like the data tables that hold them.
class HashedParamList {
 public:
  // The hash of an entry without a name.
  static constexpr uint32_t kNoName = 0xFFFFFFFFu;

  struct Entry {
    // HashName of the upper-cased name, or kNoName.
    uint32_t hash = kNoName;
    std::string name;
    // The text between "[" and "]"; empty without brackets.
    std::string param;
  };

  // Replaces the entries by those of the text, split at "," and "|" outside brackets (a param
  // may itself hold a list or a condition), in the text's order; spaces around a name are
  // dropped.
  void Parse(const std::string& text);

  const std::vector<Entry>& Entries() const { return entries_; }
  bool IsEmpty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace num
