#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace util {

// Open flags shared by every file implementation.
enum FileFlags : uint32_t {
  FILE_READ = 0x001,
  FILE_WRITE = 0x002,
  FILE_BINARY = 0x004,
  FILE_TEXT = 0x008,
  FILE_MEMORY = 0x010,
  FILE_ARCHIVE = 0x020,
  FILE_DISK = 0x080,
  FILE_APPEND = 0x100,
};

// The one file interface of the engine: a disk file or a buffer in memory.
class AbstractFile {
 public:
  virtual ~AbstractFile() = default;
  virtual bool Open(const char* name, uint32_t flags);
  virtual void Close() = 0;
  virtual uint32_t GetSize() = 0;
  virtual uint32_t Tell() = 0;
  virtual bool Write(const void* data, uint32_t length) = 0;
  virtual bool WriteString(const char* text) = 0;
  virtual bool Read(void* destination, uint32_t length) = 0;
  virtual void Seek(uint32_t position) = 0;

  const std::string& GetName() const { return name_; }
  uint32_t GetFlags() const { return flags_; }

 protected:
  std::string name_;
  uint32_t flags_ = 0;
};

// A file on disk through the C standard streams.
class FileIO : public AbstractFile {
 public:
  FileIO() = default;
  ~FileIO() override;
  FileIO(const FileIO&) = delete;
  FileIO& operator=(const FileIO&) = delete;

  bool Open(const char* name, uint32_t flags) override;
  // Closes the stream; false when flushing or closing reported an error.
  bool CloseChecked();
  void Close() override { CloseChecked(); }
  uint32_t GetSize() override;
  uint32_t Tell() override;
  bool Write(const void* data, uint32_t length) override;
  bool WriteString(const char* text) override;
  bool Read(void* destination, uint32_t length) override;
  void Seek(uint32_t position) override;
  // Pushes buffered bytes to the operating system; false when that failed.
  bool Flush();
  // Flushes, then waits until the bytes are on the storage device; false when either failed.
  bool Sync();

  bool IsOpen() const { return stream_ != nullptr; }

 private:
  static std::FILE* OpenForWriting(const char* name, uint32_t flags, const std::string& mode);

  std::FILE* stream_ = nullptr;
};

// A growing buffer written front to back; its size is its position.
class MemoryFile : public AbstractFile {
 public:
  static constexpr uint32_t kInitialCapacity = 65536;

  MemoryFile() = default;
  ~MemoryFile() override;
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  bool Open(const char* name = nullptr, uint32_t flags = 0) override;
  void Close() override;
  uint32_t GetSize() override { return position_; }
  uint32_t Tell() override { return position_; }
  bool Write(const void* data, uint32_t length) override;
  bool WriteString(const char* text) override;
  bool Read(void* destination, uint32_t length) override;
  void Seek(uint32_t position) override;
  virtual bool WriteZeros(uint32_t count);
  bool LoadFrom(AbstractFile& source);

  bool IsOpen() const { return buffer_ != nullptr; }
  uint32_t GetCapacity() const { return capacity_; }
  const uint8_t* GetBuffer() const { return buffer_; }

 private:
  uint32_t position_ = 0;
  uint32_t capacity_ = 0;
  uint8_t* buffer_ = nullptr;
};

}  // namespace util

bool DiskFileExists(const char* path);
// True only when the file was removed.
bool DeleteDiskFile(const char* path);
// Copies existingPath to newPath; never overwrites an existing newPath.
bool CopyDiskFile(const char* newPath, const char* existingPath);
// True when the directory was created or already exists.
bool CreateDiskDirectory(const char* path);
// Waits until the directory's entries (files created, renamed or deleted in it) are on the
// storage device; false when the directory cannot be opened or synced.
bool SyncDiskDirectory(const char* path);
