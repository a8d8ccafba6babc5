#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/log.h"

namespace util {

bool AbstractFile::Open(const char* name, uint32_t flags) {
  name_ = name ? name : "";
  flags_ = flags;
  return true;
}

// ---------------------------------------------------------------------------------------------
// FileIO

FileIO::~FileIO() { CloseChecked(); }

bool FileIO::Open(const char* name, uint32_t flags) {
  CloseChecked();
  AbstractFile::Open(name, flags);
  std::string mode = "r";
  if (flags & FILE_APPEND) {
    mode = "a";
  } else if (flags & FILE_WRITE) {
    mode = "w";
  }
  if (flags & FILE_BINARY) mode += "b";
  const bool writing = (flags & (FILE_WRITE | FILE_APPEND)) != 0;
  stream_ = !name ? nullptr : writing ? OpenForWriting(name, flags, mode) : std::fopen(name, mode.c_str());
  // Linux lets a folder be opened for reading; as a file it is no more use than a missing one.
  struct stat info;
  if (stream_ && fstat(fileno(stream_), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  return stream_ != nullptr;
}

// A symbolic link planted where the game writes would have it overwrite the file the link
// names: the link is refused, never followed.
std::FILE* FileIO::OpenForWriting(const char* name, uint32_t flags, const std::string& mode) {
  const int how = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | ((flags & FILE_APPEND) ? O_APPEND : O_TRUNC);
  const int descriptor = ::open(name, how, 0644);
  if (descriptor < 0) {
    if (errno == ELOOP) LOG_WARNING("Refusing to write " << name << ": a symbolic link stands in its place");
    return nullptr;
  }
  std::FILE* stream = ::fdopen(descriptor, mode.c_str());
  if (!stream) ::close(descriptor);
  return stream;
}

bool FileIO::CloseChecked() {
  if (!stream_) return true;
  const bool flushed = std::fflush(stream_) == 0;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  return flushed && closed;
}

uint32_t FileIO::GetSize() {
  if (!stream_) return 0;
  const long current = std::ftell(stream_);
  if (current < 0 || std::fseek(stream_, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(stream_);
  std::fseek(stream_, current, SEEK_SET);
  return end < 0 ? 0 : static_cast<uint32_t>(end);
}

uint32_t FileIO::Tell() {
  if (!stream_) return 0;
  const long position = std::ftell(stream_);
  return position < 0 ? 0 : static_cast<uint32_t>(position);
}

bool FileIO::Write(const void* data, uint32_t length) {
  if (!stream_ || (!data && length)) return false;
  if (length == 0) return true;
  // A short write (disk full, quota) must not pass for success: saves depend on it.
  return std::fwrite(data, length, 1, stream_) == 1;
}

bool FileIO::WriteString(const char* text) {
  if (!stream_ || !text) return false;
  if (flags_ & FILE_TEXT) {
    const int written = std::fprintf(stream_, "%s", text);
    return written >= 0 && static_cast<size_t>(written) == std::strlen(text);
  }
  return Write(text, static_cast<uint32_t>(std::strlen(text) + 1));
}

bool FileIO::Read(void* destination, uint32_t length) {
  if (!stream_ || (!destination && length)) return false;
  if (length == 0) return true;
  return std::fread(destination, length, 1, stream_) == 1;
}

void FileIO::Seek(uint32_t position) {
  if (stream_) std::fseek(stream_, static_cast<long>(position), SEEK_SET);
}

bool FileIO::Flush() { return stream_ && std::fflush(stream_) == 0; }

bool FileIO::Sync() { return Flush() && fsync(fileno(stream_)) == 0; }

// ---------------------------------------------------------------------------------------------
// MemoryFile

MemoryFile::~MemoryFile() { Close(); }

bool MemoryFile::Open(const char*, uint32_t) {
  Close();
  AbstractFile::Open("memory", FILE_MEMORY);
  buffer_ = new uint8_t[kInitialCapacity];
  capacity_ = kInitialCapacity;
  position_ = 0;
  return true;
}

void MemoryFile::Close() {
  delete[] buffer_;
  buffer_ = nullptr;
  capacity_ = 0;
  position_ = 0;
}

bool MemoryFile::Write(const void* data, uint32_t length) {
  if (!buffer_ || (!data && length)) return false;
  const uint64_t end = uint64_t(position_) + length;
  if (end >= capacity_) {
    const double grown = (double(length) + double(capacity_)) * 1.5;
    if (grown > double(UINT32_MAX)) return false;
    const uint32_t newCapacity = static_cast<uint32_t>(grown);
    uint8_t* bigger = new uint8_t[newCapacity];
    std::memcpy(bigger, buffer_, capacity_);
    std::memset(bigger + capacity_, 0, newCapacity - capacity_);
    delete[] buffer_;
    buffer_ = bigger;
    capacity_ = newCapacity;
  }
  if (length) std::memcpy(buffer_ + position_, data, length);
  position_ += length;
  return true;
}

bool MemoryFile::WriteString(const char* text) {
  if (!text) return false;
  return Write(text, static_cast<uint32_t>(std::strlen(text)));
}

bool MemoryFile::Read(void* destination, uint32_t length) {
  if (!buffer_ || (!destination && length)) return false;
  if (uint64_t(position_) + length > capacity_) return false;
  if (length) std::memcpy(destination, buffer_ + position_, length);
  position_ += length;
  return true;
}

void MemoryFile::Seek(uint32_t position) {
  if (!buffer_) return;
  // A buffer loaded from an empty source has no last byte to clamp to.
  if (capacity_ == 0) {
    position_ = 0;
    return;
  }
  position_ = position < capacity_ ? position : capacity_ - 1;
}

bool MemoryFile::WriteZeros(uint32_t count) {
  if (!buffer_) return false;
  if (uint64_t(position_) + count >= capacity_) {
    // Grow through Write's rule with a zero block, then we are done.
    std::string zeros(count, '\0');
    return Write(zeros.data(), count);
  }
  std::memset(buffer_ + position_, 0, count);
  position_ += count;
  return true;
}

bool MemoryFile::LoadFrom(AbstractFile& source) {
  Close();
  AbstractFile::Open("memory", FILE_MEMORY);
  const uint32_t size = source.GetSize();
  buffer_ = new uint8_t[size ? size : 1];
  capacity_ = size;
  position_ = 0;
  source.Seek(0);
  if (!source.Read(buffer_, size)) {
    LOG_ERROR("Unable to cache data!");
    Close();
    return false;
  }
  return true;
}

}  // namespace util

bool DiskFileExists(const char* path) {
  util::FileIO file;
  return file.Open(path, util::FILE_READ | util::FILE_BINARY);
}

// unlink rather than remove: remove would also take away an empty folder.
bool DeleteDiskFile(const char* path) { return path && unlink(path) == 0; }

bool CopyDiskFile(const char* newPath, const char* existingPath) {
  if (!newPath || !existingPath) return false;
  std::FILE* source = std::fopen(existingPath, "rb");
  if (!source) return false;
  // "x" makes the open fail when the target exists, so an existing file is never overwritten.
  std::FILE* target = std::fopen(newPath, "wbx");
  if (!target) {
    std::fclose(source);
    return false;
  }
  char block[65536];
  bool ok = true;
  size_t count;
  while ((count = std::fread(block, 1, sizeof(block), source)) > 0) {
    if (std::fwrite(block, 1, count, target) != count) {
      ok = false;
      break;
    }
  }
  ok = ok && !std::ferror(source);
  std::fclose(source);
  ok = (std::fclose(target) == 0) && ok;
  if (!ok) std::remove(newPath);
  return ok;
}

bool CreateDiskDirectory(const char* path) {
  if (!path || !*path) return false;
  if (mkdir(path, 0755) == 0) return true;
  struct stat info;
  return errno == EEXIST && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool SyncDiskDirectory(const char* path) {
  if (!path || !*path) return false;
  const int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool synced = fsync(folder) == 0;
  close(folder);
  return synced;
}
