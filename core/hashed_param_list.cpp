/*
 * Cuts a line into pieces at separators outside brackets, then turns each piece into a trimmed,
 * hashed name and an untrimmed param.
 */
#include "core/hashed_param_list.h"

#include "core/hash_name.h"

namespace num {

namespace {

std::string TrimParamListSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

HashedParamList::Entry ParseHashedParam(const std::string& piece) {
  HashedParamList::Entry entry;
  const size_t open = piece.find('[');
  if (open == std::string::npos) {
    entry.name = TrimParamListSpaces(piece);
  } else {
    entry.name = TrimParamListSpaces(piece.substr(0, open));
    const size_t close = piece.find(']', open + 1);
    // An unclosed bracket takes the rest of the piece as its param.
    entry.param = piece.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  }
  // Hashing an empty name would give 17, so nameless entries keep kNoName instead.
  if (!entry.name.empty()) entry.hash = HashName(entry.name, true);
  return entry;
}

}  // namespace

void HashedParamList::Parse(const std::string& text) {
  entries_.clear();
  // Blank text must stop here, or the final push would add one nameless entry.
  if (TrimParamListSpaces(text).empty()) return;
  int depth = 0;
  std::string piece;
  for (const char c : text) {
    if (c == '[') ++depth;
    // A stray "]" must not take the depth below 0, where no separator would split any more.
    if (c == ']' && depth > 0) --depth;
    if (depth == 0 && (c == ',' || c == '|')) {
      entries_.push_back(ParseHashedParam(piece));
      piece.clear();
    } else {
      piece += c;
    }
  }
  // The last piece has no separator after it. Empty pieces are kept, so "a,,b" gives three
  // entries, the middle one nameless.
  entries_.push_back(ParseHashedParam(piece));
}

}  // namespace num
