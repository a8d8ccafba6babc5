/*
 * Loads a binary table of keyed texts, looks texts up as wide strings, and writes such tables from
 * a list that can come from KEY=text lines. The file is a four-byte tag followed by records of key
 * length, key, text length and text, little-endian, with lengths counted in UTF-16 units. Load
 * swaps in a new table after the whole file has parsed. Lookups for display fall back to the key
 * itself and log a missing key once until the next successful load.
 */
#include "core/strman.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "core/file_io.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"

namespace lang {

namespace {

constexpr uint32_t kTag = 0x6C6F6362;  // "bcol"
// Exclusive limit for keys and texts, applied by both the reader and the writer, so 4095 units is
// the longest either accepts.
constexpr uint32_t kMaxLength = 4096;
StrMan::TextCapacityHook g_textCapacityHook = nullptr;

// Putting the value together byte by byte works at any alignment, which matters because records
// start at arbitrary offsets.
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// UTF-16LE code units up to the first zero unit, surrogate pairs joined into one code point.
std::wstring DecodeUtf16(const uint8_t* p, uint32_t units) {
  std::wstring text;
  text.reserve(units);
  for (uint32_t i = 0; i < units; ++i) {
    const uint32_t unit = p[2 * i] | p[2 * i + 1] << 8;
    if (unit == 0) break;
    // D83D DE00 joins to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The index test keeps the
    // look-ahead inside the text, and a surrogate without its partner is kept as a single unit.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
      const uint32_t low = p[2 * i + 2] | p[2 * i + 3] << 8;
      if (low >= 0xDC00 && low < 0xE000) {
        text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
        ++i;
        continue;
      }
    }
    text.push_back(static_cast<wchar_t>(unit));
  }
  return text;
}

void AppendU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Appends the length and the UTF-16LE units; false when the length is one readers refuse.
bool AppendUtf16(std::string& out, const std::wstring& text) {
  std::string units;
  // Counts units and not characters, so a code point from 0x10000 up counts twice towards the
  // limit.
  uint32_t count = 0;
  auto put = [&](uint32_t unit) {
    units.push_back(static_cast<char>(unit & 0xFF));
    units.push_back(static_cast<char>(unit >> 8));
    ++count;
  };
  for (wchar_t c : text) {
    const uint32_t code = static_cast<uint32_t>(c);
    if (code >= 0x10000) {
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      put(code);
    }
  }
  AppendU32(out, count);
  out += units;
  // The bytes have been appended even when this is false, so the caller has to discard the buffer.
  return count < kMaxLength;
}

}  // namespace

StrMan& StrMan::Instance() {
  static StrMan instance;
  return instance;
}

// The hook is kept outside the object and shared by every StrMan. It has to be set before Load to
// hear of that file's longest text.
void StrMan::SetTextCapacityHook(TextCapacityHook hook) { g_textCapacityHook = hook; }

bool StrMan::Load(const std::string& fileName) {
  vfs::FileData file;
  // The size test has to come before the tag is read, which needs four bytes.
  if (!vfs::VFS::Instance().ReadFile(fileName.c_str(), file) || file.size < 4 ||
      ReadU32(reinterpret_cast<const uint8_t*>(file.data)) != kTag) {
    LOG_ERROR("Unable to load Language file " << fileName << "!");
    return false;
  }
  // Parse into a fresh table so that a damaged file never costs the player every text.
  StrMan fresh;
  uint32_t longestText = 0;
  if (!fresh.Parse(reinterpret_cast<const uint8_t*>(file.data), file.size, &longestText)) {
    LOG_ERROR("Error in reading Loc file!");
    return false;
  }
  std::swap(table_, fresh.table_);
  // Another language may lack other keys.
  ForgetReportedKeys();
  // Called after the swap, so a hook that looks up texts already gets the new ones. The length is
  // in UTF-16 units.
  if (longestText > 0 && g_textCapacityHook) g_textCapacityHook(longestText);
  return true;
}

// Expects the caller to have checked the tag, and starts just behind it. At least one length must
// follow the tag, and any record that runs past the end fails the whole table.
bool StrMan::Parse(const uint8_t* data, uint32_t size, uint32_t* longestText) {
  uint32_t position = 4;
  // Summing in 64 bits keeps a huge length from wrapping round and seeming to fit.
  auto fits = [&](uint64_t length) { return position + length <= size; };
  for (;;) {
    if (!fits(4)) return false;
    const uint32_t keyLength = ReadU32(data + position);
    position += 4;
    if (position == size) return true;  // a lone trailing length ends the table
    if (keyLength >= kMaxLength || !fits(2ull * keyLength)) return false;
    const uint8_t* key = data + position;
    position += 2 * keyLength;
    if (!fits(4)) return false;
    const uint32_t textLength = ReadU32(data + position);
    position += 4;
    if (textLength >= kMaxLength) return false;
    // Counts every record's text, including those that are not inserted because the key is empty
    // or already present.
    if (textLength > *longestText) *longestText = textLength;
    if (!fits(2ull * textLength)) return false;
    const uint8_t* text = data + position;
    position += 2 * textLength;
    // Records with an empty key or text are passed over, so such a key is treated as missing by
    // the lookups.
    if (keyLength > 0 && textLength > 0) {
      std::string name = WideToUtf8(DecodeUtf16(key, keyLength));
      // The first record of a key wins.
      Insert(name, std::make_unique<StrEntry>(StrEntry{DecodeUtf16(text, textLength), name}));
    }
    if (position >= size) return true;
  }
}

std::wstring StrMan::GetText(const std::string& key, const std::wstring& fallback) const {
  if (key.empty()) return fallback;
  const StrEntry* entry = Find(key);
  return entry ? entry->text : fallback;
}

std::wstring StrMan::GetTextW(const std::wstring& key, const std::wstring& fallback) const {
  if (key.empty()) return fallback;
  return GetText(WideToUtf8(key), fallback);
}

std::wstring StrMan::GetShownText(const std::string& key) {
  if (key.empty()) return std::wstring();
  if (const StrEntry* entry = Find(key)) return entry->text;
  std::string folded = key;
  // Folding makes "menu_ok" and "MENU_OK" share one report. The cast is needed because toupper is
  // undefined for negative char values, which UTF-8 bytes can be.
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(reportedMutex_);
    // insert tells whether the key was new, so testing and marking happen under one lock; the log
    // call comes after it is released.
    first = reportedKeys_.insert(folded).second;
  }
  if (first) LOG_WARNING("No text for the string key " << key);
  return Utf8ToWide(key);
}

void StrMan::ForgetReportedKeys() {
  std::lock_guard<std::mutex> lock(reportedMutex_);
  reportedKeys_.clear();
}

std::wstring StrMan::GetShownTextW(const std::wstring& key) { return GetShownText(WideToUtf8(key)); }

bool LooksLikeTextKey(const std::wstring& text) {
  // At least one underscore and nothing but visible ASCII: "MENU_START" passes, while "MENU
  // START", "Start" and the empty text do not.
  if (text.find(L'_') == std::wstring::npos) return false;
  for (const wchar_t c : text) {
    if (c > 0x7E || c <= 0x20) return false;
  }
  return true;
}

bool WriteStringTable(const std::string& path,
                      const std::vector<std::pair<std::string, std::wstring>>& entries) {
  // The whole table is built in memory before the file is opened, so an entry that is too long
  // leaves an existing file untouched.
  std::string bytes = "bcol";
  for (const auto& [key, text] : entries) {
    if (!AppendUtf16(bytes, Utf8ToWide(key)) || !AppendUtf16(bytes, text)) {
      LOG_ERROR("Unable to write string table " << path << " : the key or text of " << key
                                                << " is longer than " << kMaxLength - 1
                                                << " UTF-16 units!");
      return false;
    }
  }
  util::FileIO file;
  // Closing is part of the result, so an error that shows up only then is reported as a failed
  // write.
  const bool ok = file.Open(path.c_str(), util::FILE_WRITE | util::FILE_BINARY) &&
                  file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) &&
                  file.CloseChecked();
  if (!ok) LOG_ERROR("Unable to write string table " << path << "!");
  return ok;
}

namespace {

std::string UnescapeLineBreaks(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a backslash followed by 'n' is replaced; other backslashes stay as they are, including
    // one at the very end.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

}  // namespace

// Adds to entries without clearing them. On an error, the entries of the earlier lines remain in
// the list.
bool ParseStringTableText(const std::string& source, std::vector<std::pair<std::string, std::wstring>>* entries,
                          std::string* error) {
  std::istringstream input(source);
  std::string line;
  for (int number = 1; std::getline(input, line); ++number) {
    // getline leaves the carriage return of Windows line ends, which would otherwise become part
    // of the text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A comment needs its '#' in the first column. The blank test comes first, so line[0] is not
    // read from an empty line.
    if (Trim(line).empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      *error = "line " + std::to_string(number) + ": expected KEY=text";
      return false;
    }
    // The first '=' splits, so the text may contain more of them. Only the key is trimmed:
    // "MENU_OK = Fine" gives the key "MENU_OK" and the text " Fine" with its space.
    entries->emplace_back(Trim(line.substr(0, equals)), Utf8ToWide(UnescapeLineBreaks(line.substr(equals + 1))));
  }
  return true;
}

}  // namespace lang
