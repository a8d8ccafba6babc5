/*
 * Opens a packed archive, checks it and serves its contents. Open validates the header,
 * ReadDirectory inflates the directory and turns its records into entries, and ReadEntry later
 * fetches contents by name hash. Sizes and offsets are checked before buffers are allocated from
 * them, so the later steps rely on what Open accepted. LoadEntry fills an entry's cache on first
 * use, and ReadEntry then decides whether the block stays there or goes to the caller. Entry reads
 * share one open file and its position, so each seeks first.
 */
#include "core/archive.h"

#include <strings.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "core/disk_path.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"

namespace vfs {
namespace {

using namespace archive_format;

// Assembled byte by byte, so neither host byte order nor alignment matters: 14 01 00 00 gives 276.
uint32_t ReadLe32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// True only when the stream is complete, intact and inflates to exactly size bytes.
bool InflateExact(const uint8_t* stored, uint32_t storedSize, uint8_t* out, uint32_t size) {
  // In: the room in out. Out: the bytes written. A stream that ends early can still return Z_OK,
  // hence the second test below.
  uLongf produced = size;
  const int result = ::uncompress(out, &produced, stored, storedSize);
  return result == Z_OK && produced == size;
}

// Bounds an allocation by the data that backs it. The 64 spare bytes leave room for tiny streams:
// 10 stored bytes may claim at most 10 * 1032 + 64 = 10384.
bool PlausibleInflatedSize(uint64_t storedSize, uint64_t size) {
  return size <= storedSize * kMaxInflateRatio + 64;
}

}  // namespace

ArchiveOpenResult Archive::Refuse(const std::string& reason) {
  LOG_ERROR("Unable to load archive " << path_ << " : " << reason);
  file_.Close();
  return ArchiveOpenResult::kUnreadable;
}

// Unlike Refuse, this also clears the entries, because ReadDirectory may have inserted some before
// it met a bad record.
ArchiveOpenResult Archive::Fail(const std::string& reason) {
  LOG_ERROR("Unable to load archive " << path_ << " : " << reason);
  file_.Close();
  entries_.Clear();
  return ArchiveOpenResult::kDamaged;
}

ArchiveOpenResult Archive::Open(const std::string& path) {
  path_ = path;
  const std::string diskPath = ResolveDiskPath(path);
  struct stat info;
  if (::stat(diskPath.c_str(), &info) != 0) {
    // Copied at once, since later calls may overwrite errno.
    const int error = errno;
    if (error != ENOENT && error != ENOTDIR) return Refuse(std::strerror(error));
    LOG_ERROR("Unable to load archive " << path);
    return ArchiveOpenResult::kAbsent;
  }
  if (!S_ISREG(info.st_mode)) return Refuse("not a file");
  // Cleared so that an open that fails without setting errno is not logged with a stale reason.
  errno = 0;
  if (!file_.Open(diskPath.c_str(), util::FILE_READ | util::FILE_BINARY | util::FILE_ARCHIVE)) {
    return Refuse(errno != 0 ? std::strerror(errno) : "cannot be opened");
  }
  const uint32_t fileSize = file_.GetSize();
  uint8_t header[kHeaderSize];
  if (fileSize < kHeaderSize || !file_.Read(header, kHeaderSize)) {
    return Fail("truncated header");
  }
  // The version is checked before the magic.
  if (ReadLe32(header + 4) != kVersion) return Fail("illegal version number");
  if (ReadLe32(header) != kMagic) return Fail("illegal magic number");
  const uint32_t count = ReadLe32(header + 8);
  const uint32_t directoryOffset = ReadLe32(header + 12);
  const uint32_t directoryStoredSize = ReadLe32(header + 16);
  const uint32_t directorySize = ReadLe32(header + 20);
  // The 64-bit product cannot wrap, and equality with a 32-bit size proves that count * kEntrySize
  // fits in 32 bits, which ReadDirectory relies on. Three entries need exactly 828 bytes.
  if (static_cast<uint64_t>(count) * kEntrySize != directorySize) {
    return Fail("illegal entry count");
  }
  if (static_cast<uint64_t>(directoryOffset) + directoryStoredSize > fileSize ||
      !PlausibleInflatedSize(directoryStoredSize, directorySize)) {
    return Fail("illegal directory position");
  }
  return ReadDirectory(count, directoryOffset, directoryStoredSize, fileSize);
}

ArchiveOpenResult Archive::ReadDirectory(uint32_t count, uint32_t offset, uint32_t storedSize,
                                         uint32_t fileSize) {
  // The extra byte in each buffer keeps data() a real pointer when the size is 0, as in an archive
  // without entries.
  std::vector<uint8_t> stored(static_cast<size_t>(storedSize) + 1);
  std::vector<uint8_t> directory(static_cast<size_t>(count) * kEntrySize + 1);
  file_.Seek(offset);
  if (!file_.Read(stored.data(), storedSize) ||
      !InflateExact(stored.data(), storedSize, directory.data(), count * kEntrySize)) {
    return Fail("damaged directory");
  }
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* record = directory.data() + static_cast<size_t>(i) * kEntrySize;
    // From here on the name is used as a C string, so its terminator must lie within the 256
    // bytes.
    if (!std::memchr(record, 0, kNameSize)) return Fail("unterminated entry name");
    auto entry = std::make_unique<FileEntry>();
    std::memcpy(entry->name, record, kNameSize);
    entry->offset = ReadLe32(record + 256);
    entry->storedSize = ReadLe32(record + 260);
    entry->size = ReadLe32(record + 268);
    entry->flags = ReadLe32(record + 272);
    if (static_cast<uint64_t>(entry->offset) + entry->BytesOnDisk() > fileSize ||
        (entry->IsCompressed() && !PlausibleInflatedSize(entry->storedSize, entry->size))) {
      return Fail(std::string("illegal entry ") + entry->name);
    }
    // The first entry of a name wins; later ones are unreachable anyway.
    const char* name = entry->name;
    // The name pointer is taken before the move and points into the heap entry, so it stays good
    // when ownership changes hands.
    entries_.Insert(name, std::move(entry));
  }
  return ArchiveOpenResult::kOpened;
}

bool Archive::LoadEntry(FileEntry& entry) {
  if (entry.cache) return false;
  std::unique_ptr<uint8_t[]> block(new uint8_t[static_cast<size_t>(entry.size) + 1]);
  // A zero follows the contents and is not counted in size; the buffer handed over by ReadEntry
  // carries it too.
  block[entry.size] = 0;
  file_.Seek(entry.offset);
  bool loaded;
  if (entry.IsCompressed()) {
    std::unique_ptr<uint8_t[]> stored(new uint8_t[static_cast<size_t>(entry.storedSize) + 1]);
    loaded = file_.Read(stored.get(), entry.storedSize) &&
             InflateExact(stored.get(), entry.storedSize, block.get(), entry.size);
  } else {
    loaded = file_.Read(block.get(), entry.size);
  }
  if (!loaded) {
    LOG_ERROR("Unable to read " << entry.name << " from archive " << path_);
    return false;
  }
  // Cache and counters change only after a complete read, so a failed entry stays uncached and the
  // next request tries again.
  entry.cache = std::move(block);
  ++cachedEntries_;
  cachedBytes_ += entry.size;
  return true;
}

// Call once per cached entry, or the counters go wrong. It uses entry.size, so it also works after
// the block was released.
void Archive::DropCache(FileEntry& entry) {
  entry.cache.reset();
  --cachedEntries_;
  cachedBytes_ -= entry.size;
}

bool Archive::ReadEntry(uint32_t hash, FileData& out) {
  FileEntry* entry = entries_.FindHash(hash);
  if (!entry) return false;
  if (!entry->cache && !LoadEntry(*entry)) return false;
  // An entry of 16384 bytes is copied and stays cached; one of 16385 is handed over and read from
  // the file again next time.
  if (entry->size > kCacheLimit) {
    // Large entries are not kept: hand the block over instead of copying it.
    out.Adopt(entry->cache.release(), entry->size);
    DropCache(*entry);
  } else {
    std::memcpy(out.Allocate(entry->size), entry->cache.get(), entry->size);
  }
  return true;
}

bool Archive::GetEntryInfo(const std::string& name, EntryInfo& info) const {
  const FileEntry* entry = entries_.Find(name);
  if (!entry) return false;
  info.offset = entry->offset;
  info.storedSize = entry->IsCompressed() ? entry->storedSize : 0;
  info.size = entry->size;
  info.cached = entry->cache != nullptr;
  return true;
}

// Matches are appended to out, which is not cleared; the result counts only the new ones.
int Archive::ListFiles(std::vector<std::string>& out, const std::string& folder,
                       const std::string& extension) const {
  int count = 0;
  for (const auto& slot : entries_) {
    if (!slot.second) continue;
    const std::string name = slot.second->name;
    if (name.size() <= folder.size()) continue;
    // The whole path before the last separator must equal folder: "ui/img/a.png" is listed for
    // "ui/img" but not for "ui". Names without a folder part are skipped, so an empty folder lists
    // nothing.
    const size_t separator = name.find_last_of("/\\");
    if (separator == std::string::npos || separator == 0) continue;
    if (::strcasecmp(name.substr(0, separator).c_str(), folder.c_str()) != 0) continue;
    if (!extension.empty()) {
      const size_t dot = name.rfind('.');
      if (dot == std::string::npos || dot == 0) continue;
      if (::strcasecmp(name.c_str() + dot + 1, extension.c_str()) != 0) continue;
    }
    out.push_back(name);
    ++count;
  }
  return count;
}

// The substring may match in the folder part of the name as well, and case matters. An empty
// substring finds nothing, not everything.
int Archive::FindFiles(std::vector<std::string>& out, const std::string& substring,
                       const std::string& extensionList) const {
  if (substring.empty()) return 0;
  const std::vector<std::string> extensions =
      extensionList.empty() ? std::vector<std::string>() : Tokenize(extensionList, ",;|", true);
  int count = 0;
  for (const auto& slot : entries_) {
    if (!slot.second) continue;
    const std::string name = slot.second->name;
    if (!extensions.empty()) {
      const std::string extension = GetFileExtension(name);
      bool listed = false;
      for (const std::string& item : extensions) listed = listed || item == extension;
      if (!listed) continue;
    }
    if (name.find(substring) == std::string::npos) continue;
    out.push_back(name);
    ++count;
  }
  return count;
}

void Archive::SetLanguage(const std::string& language) { language_ = ToLower(language); }

}  // namespace vfs
