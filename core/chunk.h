#pragma once

#include <cstdint>

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

// A chunk wraps one binary record: the tag bytes "KNHC", the 32-bit little-endian size of the
// whole chunk (tag and size field included, so at least 8), then the record. Readers skip to a
// chunk's end whatever they consumed of it, so records may grow new fields.
constexpr uint32_t kChunkTag = 0x43484E4B;
constexpr uint32_t kChunkHeaderSize = 8;

class ChunkReader {
 public:
  explicit ChunkReader(vfs::FileData& data) : data_(data) {}

  // 1: a chunk begins here and the position is at its payload. 0: no chunk tag here; the
  // position is unchanged. -1: the header is corrupt (cut short, a size below 8, or a size that
  // runs past the data).
  int Begin();
  // Moves the position to the first byte after the chunk.
  bool End();

  uint32_t GetStart() const { return start_; }
  uint32_t GetSize() const { return size_; }

 private:
  vfs::FileData& data_;
  uint32_t start_ = 0;
  uint32_t size_ = 0;
};

class ChunkWriter {
 public:
  explicit ChunkWriter(util::AbstractFile& file) : file_(file) {}

  // Writes the tag and a zero size that End patches.
  bool Begin();
  // Patches the size; true at once when no chunk was begun.
  bool End();

 private:
  util::AbstractFile& file_;
  uint32_t start_ = 0;
  bool open_ = false;
};
