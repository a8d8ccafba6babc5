/*
 * Lists the files of a disk folder whose names match a wildcard pattern. Scan splits the pattern
 * into folder and name parts, filters the folder's names through MatchesWildcard and has MakeEntry
 * fill in attributes, size and times from the file system. The getters then read the collected
 * entries by index, giving null or an empty string when the index is out of range.
 */
#include "core/directory_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>

#include "core/disk_path.h"
#include "core/string_utils.h"
#include "core/vfs.h"

namespace util {
namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr uint64_t kEpochDifference = 11644473600ULL;

bool SameLetter(char a, char b) {
  // The casts matter because tolower is undefined for negative values other than EOF, which a
  // plain char can hold.
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool MatchFrom(const char* name, const char* pattern) {
  for (; *pattern; ++pattern) {
    if (*pattern == '*') {
      // Tries the rest of the pattern at every remaining position, the end of the name included,
      // so a star may also match nothing. The loop leaves only by returning.
      for (const char* rest = name;; ++rest) {
        if (MatchFrom(rest, pattern + 1)) return true;
        if (!*rest) return false;
      }
    }
    if (!*name) return false;
    if (*pattern != '?' && !SameLetter(*pattern, *name)) return false;
    ++name;
  }
  return *name == 0;
}

DirectoryList::Entry MakeEntry(const std::string& path, const std::string& diskPath,
                               const std::string& name) {
  DirectoryList::Entry entry;
  entry.path = path;
  struct stat info;
  // An entry that cannot be examined is still listed, with its path and default values for the
  // rest.
  if (::stat(diskPath.c_str(), &info) != 0) return entry;
  if (S_ISDIR(info.st_mode)) entry.attributes |= DirectoryList::ATTR_DIRECTORY;
  if (name.size() > 1 && name[0] == '.' && name != "..") {
    entry.attributes |= DirectoryList::ATTR_HIDDEN;
  }
  if (::access(diskPath.c_str(), W_OK) != 0) entry.attributes |= DirectoryList::ATTR_READONLY;
  entry.size = static_cast<uint64_t>(info.st_size);
  const int64_t seconds = static_cast<int64_t>(info.st_mtim.tv_sec);
  // Counts 100-nanosecond steps from 1601, so the start of 1970 becomes 116444736000000000.
  entry.time = (static_cast<uint64_t>(seconds) + kEpochDifference) * 10000000ULL +
               static_cast<uint64_t>(info.st_mtim.tv_nsec) / 100;
  std::tm calendar{};
  const std::time_t when = info.st_mtim.tv_sec;
  ::gmtime_r(&when, &calendar);
  // The calendar fields are in UTC; tm_mon counts from 0 and tm_year from 1900, hence the
  // additions.
  entry.timeText = FormatString("%2i:%2i:%4i-%2i%2i", calendar.tm_mday, calendar.tm_mon + 1,
                                calendar.tm_year + 1900, calendar.tm_hour, calendar.tm_min);
  return entry;
}

}  // namespace

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
  if (MatchFrom(name.c_str(), pattern.c_str())) return true;
  const bool anyExtension = pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
  // Lets "*.*" accept names without a dot: "README" is tried again as "README.".
  return anyExtension && name.find('.') == std::string::npos &&
         MatchFrom((name + ".").c_str(), pattern.c_str());
}

void DirectoryList::Scan(const std::string& pattern) {
  const size_t separator = pattern.find_last_of("/\\");
  const bool hasDirectory = separator != std::string::npos && separator > 0;
  const std::string directory = hasDirectory ? pattern.substr(0, separator + 1) : std::string();
  const std::string namePattern =
      separator == std::string::npos ? pattern : pattern.substr(separator + 1);
  // A pattern such as "/x" names the root folder though it has no directory part of its own.
  const std::string diskDirectory =
      ResolveDiskPath(separator == std::string::npos ? std::string() : pattern.substr(0, separator + 1));
  for (const std::string& name : ListDiskDirectory(diskDirectory)) {
    if (!MatchesWildcard(name, namePattern)) continue;
    const std::string diskPath =
        diskDirectory.empty() || diskDirectory.back() == '/' ? diskDirectory + name
                                                             : diskDirectory + "/" + name;
    // Entries are appended, so a second Scan adds to the first one's results.
    entries_.push_back(MakeEntry(directory + name, diskPath, name));
  }
}

const DirectoryList::Entry* DirectoryList::GetEntry(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return &entries_[static_cast<size_t>(index)];
}

std::string DirectoryList::GetPath(int index) const {
  const Entry* entry = GetEntry(index);
  return entry ? entry->path : std::string();
}

std::string DirectoryList::GetTitle(int index) const {
  const Entry* entry = GetEntry(index);
  if (!entry) return std::string();
  return GetFileTitle(entry->path);
}

std::string DirectoryList::GetExtension(int index) const {
  const Entry* entry = GetEntry(index);
  if (!entry) return std::string();
  const std::string name = GetFileName(entry->path);
  // Only the last dot counts: "a.tar.gz" gives "gz".
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace util
