#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vfs {

class Archive;

// What opening an archive found.
enum class ArchiveOpenResult {
  kOpened,
  kAbsent,      // nothing stands at the path
  kUnreadable,  // something stands there that cannot be read as a file (permissions, a folder)
  kDamaged,     // the file was read but holds no intact archive
};

// What a mount did: the archive it added, or null and why the archive did not open.
struct MountResult {
  Archive* archive = nullptr;
  ArchiveOpenResult result = ArchiveOpenResult::kAbsent;
};

// A file's whole contents in memory, with a read position.
class FileData {
 public:
  FileData() = default;
  ~FileData();
  FileData(const FileData&) = delete;
  FileData& operator=(const FileData&) = delete;
  FileData(FileData&& other) noexcept;
  FileData& operator=(FileData&& other) noexcept;

  // Copies length bytes into the buffer; a read past the end fails, copies nothing and leaves
  // the position at the end, so every later read fails too. A read of 0 bytes succeeds without
  // touching the destination, which may then be null.
  bool Read(void* destination, uint32_t length);
  // Frees owned data; data none, size 0, name emptied, position kept.
  void Release();
  // Frees owned data; data none, size 0, position 0, name kept.
  void ReleaseData();
  // Replaces the contents by a new owned block of size bytes (plus one zero byte past them) and
  // rewinds; returns the block to fill.
  uint8_t* Allocate(uint32_t byteCount);
  // Takes ownership of a block of new[]-allocated bytes.
  void Adopt(uint8_t* block, uint32_t byteCount);
  uint32_t Remaining() const { return position < size ? size - position : 0; }

  std::string name;
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint32_t position = 0;
  bool ownsData = true;

 private:
  void FreeData();
};

// The one place where data files are read: the mounted archives in mount order, then the disk.
//
// Start-up, in order: 1. the application mounts "mf.arc", "ce_mf.arc" when present, the other
// archives and the language packs, before any file is read; 2. files are read for the rest of
// the run; 3. the background loader, when the system options start it, reads ahead from the
// mounted archives; 4. the archives close at exit (UnmountAll serves tools and tests).
//
// Threads: the VFS takes no lock. Mounting and UnmountAll happen on the main thread while no
// other thread reads. Reads (ReadFile, FileExists, ListFiles, FindFiles) come from one thread at
// a time: the main thread, or the loading worker while it runs a unit (an archive's shared file
// position and its cache of small entries are not guarded). Files the background loader holds
// ready are taken under the loader's own locks.
class VFS {
 public:
  static VFS& Instance();
  ~VFS();
  VFS(const VFS&) = delete;
  VFS& operator=(const VFS&) = delete;

  // Opens and appends an archive; without an archive (nothing mounted) when it does not open,
  // with the reason: absent, unreadable or damaged.
  MountResult Mount(const std::string& path, uint16_t priority);
  // Mounts title + suffix for every "localization/*.bin" on disk; returns how many mounted.
  int MountLanguagePacks(const std::string& suffix, uint16_t priority);
  // Reads a data file: names come from archives, Lua and panels, so they are relative to the
  // game folder and checked; absolute names and names with ".." are refused with an ERROR line.
  // Files in the user folder (saves, settings, logs) are read with vfs::ReadDiskFile instead.
  // Names are lower-cased (with an ERROR line when that changes them), looked up by archive key
  // in every archive and then read from disk. A file the background loader holds ready is
  // copied from it instead.
  bool ReadFile(const std::string& name, FileData& out);
  bool FileExists(const std::string& name);
  int ListFiles(std::vector<std::string>& out, const std::string& folder,
                const std::string& extension);
  int FindFiles(std::vector<std::string>& out, const std::string& substring,
                const std::string& extensionList);
  void GetArchiveStats(uint32_t& cachedEntries, uint64_t& cachedBytes) const;

  // Mounted archives in mount order (search order).
  const std::vector<std::unique_ptr<Archive>>& GetArchives() const { return archives_; }
  // Drops every archive; for tools and tests that mount more than one set in one process.
  void UnmountAll();

  // The short key archives store a path under: last folder + "/" + file name, or the file
  // name alone when that folder is "data" (any case) and not the first component.
  static std::string MakeArchiveKey(const std::string& path);

 private:
  VFS();
  bool ReadFromArchivesOrDisk(const std::string& lower, FileData& out);
  std::vector<std::unique_ptr<Archive>> archives_;
};

// Reads a whole disk file (found ignoring case) at any path, absolute ones included: the reader
// of files in the user folder. flags 0 means read | binary | disk | archive.
bool ReadDiskFile(const std::string& path, FileData& out, uint32_t flags);

}  // namespace vfs

// Path helpers; '/' and '\' both separate, and a '.' counts only within the file name.
// At most three characters after the last '.', lower-cased; "" without an extension.
std::string GetFileExtension(const std::string& path);
// Everything before the extension's '.', lower-cased; "" without an extension.
std::string StripExtension(const std::string& path);
// The file name without its extension, case kept.
std::string GetFileTitle(const std::string& path);
// Everything before the last separator; "./" without one.
std::string GetFileDirectory(const std::string& path);
// Everything after the last separator.
std::string GetFileName(const std::string& path);
// The last folder of the path and the file name: "a/b/c.png" → "b/c.png", "x.png" → "/x.png".
std::string MakeSiblingPath(const std::string& path);
