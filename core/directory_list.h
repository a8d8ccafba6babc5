#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace util {

// The files on disk that match a wildcard pattern ("fonts/*.ttf"). Each scan appends its
// matches sorted by name, so every order built on a listing is stable. The pattern's folder and
// name match the disk ignoring case; '*' and '?' are the wildcards.
class DirectoryList {
 public:
  enum Attributes {
    ATTR_DIRECTORY = 1,
    ATTR_HIDDEN = 2,
    ATTR_SYSTEM = 4,
    ATTR_READONLY = 8,
    ATTR_ARCHIVE = 16,
  };

  struct Entry {
    std::string path;
    // "%2i:%2i:%4i-%2i%2i": day, month, year, hour, minute of the last write (UTC).
    std::string timeText;
    uint64_t size = 0;
    // Last write in 100-nanosecond units since 1601-01-01 UTC.
    uint64_t time = 0;
    int attributes = 0;
  };

  void Scan(const std::string& pattern);
  int GetCount() const { return static_cast<int>(entries_.size()); }
  const Entry* GetEntry(int index) const;
  std::string GetPath(int index) const;
  // The file name without folder and extension.
  std::string GetTitle(int index) const;
  // The text after the file name's last '.'; "" when the name has none.
  std::string GetExtension(int index) const;

 private:
  std::vector<Entry> entries_;
};

// Wildcard match ignoring case; a pattern ending in ".*" also takes names without a '.'.
bool MatchesWildcard(const std::string& name, const std::string& pattern);

}  // namespace util
