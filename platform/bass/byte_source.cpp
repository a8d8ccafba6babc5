/*
 * Serves encoded data through one read-and-seek interface, from a private copy of a memory block
 * or from a range of an open disk file. Both kinds count positions from the start of their own
 * data, so a decoder need not know whether it reads a whole file or a slice of a larger one. Seeks
 * go through ResolveSeek in both, and reads that would pass the end are cut short. A source keeps
 * one position and takes no lock, so it serves one user at a time.
 */
#include "platform/bass/byte_source.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bass {
namespace {

// Resolves a seek request against a size; false when the result would lie outside 0..size.
bool ResolveSeek(uint64_t current, uint64_t size, int64_t offset, int whence, uint64_t* result) {
  int64_t base = 0;
  // SEEK_SET leaves the base at 0. With a size of 100, offset -10 from SEEK_END gives 90; a target
  // of exactly 100 is allowed and the next read returns 0.
  if (whence == SEEK_CUR) base = static_cast<int64_t>(current);
  if (whence == SEEK_END) base = static_cast<int64_t>(size);
  const int64_t target = base + offset;
  if (target < 0 || static_cast<uint64_t>(target) > size) return false;
  *result = static_cast<uint64_t>(target);
  return true;
}

class MemoryBytes : public ByteSource {
 public:
  MemoryBytes(const void* data, size_t size)
      : bytes_(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}
  size_t Read(void* out, size_t bytes) override {
    const size_t count = std::min<size_t>(bytes, bytes_.size() - position_);
    if (count > 0) std::memcpy(out, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }
  bool Seek(int64_t offset, int whence) override {
    // ResolveSeek writes its result only on success, so a refused seek leaves position_ unchanged.
    return ResolveSeek(position_, bytes_.size(), offset, whence, &position_);
  }
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t position_ = 0;
};

class FileBytes : public ByteSource {
 public:
  FileBytes(std::FILE* file, uint64_t offset, uint64_t size) : file_(file), offset_(offset), size_(size) {}
  ~FileBytes() override { std::fclose(file_); }
  size_t Read(void* out, size_t bytes) override {
    // The limit is the end of the range, not of the file: at position 90 of a 100-byte range, a
    // request for 64 bytes reads 10.
    const size_t count = static_cast<size_t>(std::min<uint64_t>(bytes, size_ - position_));
    const size_t got = count ? std::fread(out, 1, count, file_) : 0;
    position_ += got;
    return got;
  }
  bool Seek(int64_t offset, int whence) override {
    uint64_t target = 0;
    if (!ResolveSeek(position_, size_, offset, whence, &target)) return false;
    // With offset_ 1000, target 20 becomes file position 1020. position_ follows only after the
    // file has moved, so the two stay in step.
    if (fseeko(file_, static_cast<off_t>(offset_ + target), SEEK_SET) != 0) return false;
    position_ = target;
    return true;
  }
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return size_; }

 private:
  std::FILE* file_;
  uint64_t offset_;
  uint64_t size_;
  uint64_t position_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> MakeMemorySource(const void* data, size_t size) {
  return std::make_unique<MemoryBytes>(data, size);
}

std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, uint64_t offset, uint64_t length) {
  // Data written on Windows names files with backslashes.
  std::string diskPath = path;
  std::replace(diskPath.begin(), diskPath.end(), '\\', '/');
  std::FILE* file = std::fopen(diskPath.c_str(), "rb");
  if (!file) return nullptr;
  if (fseeko(file, 0, SEEK_END) != 0) {
    std::fclose(file);
    return nullptr;
  }
  const uint64_t fileSize = static_cast<uint64_t>(ftello(file));
  if (offset > fileSize || (length > 0 && offset + length > fileSize) ||
      fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) {
    std::fclose(file);
    return nullptr;
  }
  // The file already stands at offset, which matches the new source's position_ of 0. From here
  // the source owns the file and closes it.
  return std::make_unique<FileBytes>(file, offset, length ? length : fileSize - offset);
}

}  // namespace bass
