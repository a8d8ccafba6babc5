#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/named_set.h"

namespace lang {

struct StrEntry {
  std::wstring text;
  std::string key;  // UTF-8
};

// The localised texts of one language, keyed by case-insensitive hash of the UTF-8 key, read
// from a ".bin" string table ("bcol" tag, then records of UTF-16LE key and text).
class StrMan : public num::NamedSet<StrEntry> {
 public:
  // Told the longest text of every loaded table, so that text measuring can size its scratch.
  using TextCapacityHook = void (*)(uint32_t longestText);

  static StrMan& Instance();
  StrMan() = default;

  // Replaces the table by the file's, read through the virtual file system. A missing, short,
  // mistagged or damaged file leaves the current table as it was and answers false.
  bool Load(const std::string& fileName);
  std::wstring GetText(const std::string& key, const std::wstring& fallback) const;
  std::wstring GetTextW(const std::wstring& key, const std::wstring& fallback) const;
  // The text the player sees for a key: its text, else the key itself. A key the table lacks
  // is logged once (WARNING, naming the key) until the table is replaced or the run ends, so a
  // text missing from the data is found without flooding the log.
  std::wstring GetShownText(const std::string& key);
  std::wstring GetShownTextW(const std::wstring& key);
  // Every missing key is reported again when next shown.
  void ForgetReportedKeys();

  static void SetTextCapacityHook(TextCapacityHook hook);

 private:
  bool Parse(const uint8_t* data, uint32_t size, uint32_t* longestText);

  // Missing keys already logged, upper-cased as the table matches them. Panels may be built on
  // the loading screen's worker while the main thread draws: the mutex covers the set.
  std::mutex reportedMutex_;
  std::set<std::string> reportedKeys_;
};

// Whether a shown text is written as a string-table key (no blank, an underscore, ASCII only,
// as "NAME_ERROR" or "intro_shortdesc") rather than as words or a name to show as they are.
bool LooksLikeTextKey(const std::wstring& text);

// Writes a string table that StrMan::Load reads; false (and a log line) when writing failed.
bool WriteStringTable(const std::string& path,
                      const std::vector<std::pair<std::string, std::wstring>>& entries);

// Reads the text source of a string table: UTF-8 lines of "KEY=text"; blank lines and lines
// starting with '#' are skipped, and "\n" in a text stands for a line break. False, with the
// line number in `error`, for a line that is neither.
bool ParseStringTableText(const std::string& source, std::vector<std::pair<std::string, std::wstring>>* entries,
                          std::string* error);

}  // namespace lang
