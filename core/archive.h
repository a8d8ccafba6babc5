#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/named_set.h"
#include "core/vfs.h"

namespace vfs {

class FileData;

// The ".arc" file layout. Integers are 32-bit little-endian.
namespace archive_format {
constexpr uint32_t kMagic = 0x53415243;  // the bytes "CRAS"
constexpr uint32_t kVersion = 1;
constexpr uint32_t kHeaderSize = 36;
constexpr uint32_t kEntrySize = 276;
constexpr uint32_t kNameSize = 256;
constexpr uint32_t kFlagCompressed = 1;
// Entries of at most this many bytes stay in memory after their first read.
constexpr uint32_t kCacheLimit = 16384;
// Deflate cannot shrink data by more than about 1032:1; bigger claims are corrupt.
constexpr uint64_t kMaxInflateRatio = 1032;
}  // namespace archive_format

// One archive file: its directory in a hash set by entry name (first entry of a name wins) and
// its file kept open for entry reads. Every header field, count, offset and size is checked
// against the file before anything is allocated or read.
class Archive {
 public:
  struct FileEntry {
    char name[archive_format::kNameSize] = {};
    uint32_t offset = 0;
    uint32_t storedSize = 0;
    uint32_t size = 0;
    uint32_t flags = 0;
    std::unique_ptr<uint8_t[]> cache;

    bool IsCompressed() const { return (flags & archive_format::kFlagCompressed) != 0; }
    uint32_t BytesOnDisk() const { return IsCompressed() ? storedSize : size; }
  };

  struct EntryInfo {
    uint32_t offset = 0;
    // 0 for an entry stored uncompressed.
    uint32_t storedSize = 0;
    uint32_t size = 0;
    // The contents are held in memory from an earlier read.
    bool cached = false;
  };

  Archive() = default;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  // Opens the file and reads its directory; logs why at ERROR when it does not open.
  ArchiveOpenResult Open(const std::string& path);
  // Copies the entry's contents into out (replacing what it held); false when no entry has the
  // hash or its data cannot be read or inflated.
  bool ReadEntry(uint32_t hash, FileData& out);
  bool HasEntry(const std::string& name) const { return entries_.HasEntry(name); }
  bool GetEntryInfo(const std::string& name, EntryInfo& info) const;
  // Entries directly in folder (ignoring case) with the extension (ignoring case; "" for all).
  int ListFiles(std::vector<std::string>& out, const std::string& folder,
                const std::string& extension) const;
  // Entries whose name contains substring and, when extensionList (split at ",;|") is not
  // empty, whose GetFileExtension is one of its items.
  int FindFiles(std::vector<std::string>& out, const std::string& substring,
                const std::string& extensionList) const;

  void SetLanguage(const std::string& language);
  const std::string& GetLanguage() const { return language_; }
  void SetPriority(uint16_t priority) { priority_ = priority; }
  uint16_t GetPriority() const { return priority_; }
  const std::string& GetPath() const { return path_; }
  uint32_t GetCachedEntries() const { return cachedEntries_; }
  uint64_t GetCachedBytes() const { return cachedBytes_; }
  size_t GetEntryCount() const { return entries_.Count(); }
  uint32_t HashOf(const std::string& name) const { return entries_.HashOf(name); }

 private:
  // The file could not be read as a file: logged with the reason, kUnreadable.
  ArchiveOpenResult Refuse(const std::string& reason);
  // The file is no intact archive: logged with the reason, kDamaged.
  ArchiveOpenResult Fail(const std::string& reason);
  ArchiveOpenResult ReadDirectory(uint32_t count, uint32_t offset, uint32_t storedSize,
                                  uint32_t fileSize);
  // Reads and inflates the entry into its cache; false when it is cached already or broken.
  bool LoadEntry(FileEntry& entry);
  void DropCache(FileEntry& entry);

  num::NamedSet<FileEntry> entries_;
  std::string path_;
  util::FileIO file_;
  std::string language_;
  uint16_t priority_ = 0;
  uint32_t cachedEntries_ = 0;
  uint64_t cachedBytes_ = 0;
};

}  // namespace vfs
