#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace vfs {

// Builds an archive in the format Archive reads: header, entry data, then the compressed
// directory. Entries are kept in memory until Write.
class ArchiveWriter {
 public:
  // Adds the bytes under key. Compressed data is kept only when it is smaller than the
  // original. False (with an ERROR line) for a key of 256 bytes or more, or for a key already
  // added ignoring case, which readers could never reach.
  bool AddFile(const std::string& key, const void* data, uint32_t size, bool compress = true);
  // Writes the archive to a temporary file beside path and renames it over path.
  bool Write(const std::string& path) const;
  size_t GetEntryCount() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;
    std::vector<uint8_t> stored;
    uint32_t size;
    bool compressed;
  };
  std::vector<Entry> entries_;
  std::unordered_set<uint32_t> hashes_;
};

// Packs every file below folder under its archive key (VFS::MakeArchiveKey of its path
// relative to folder, with '/' separators), in name order. Returns the number of files packed,
// or -1 (with an ERROR line) when the folder cannot be read, two files share a key, or the
// archive cannot be written.
int PackFolder(const std::string& folder, const std::string& archivePath);
// The same for the files of several folders in turn, leaving out the relative paths listed in
// skipped (a folder's path leaves out everything below it).
int PackFolders(const std::vector<std::string>& folders, const std::string& archivePath,
                const std::vector<std::string>& skipped);

}  // namespace vfs
