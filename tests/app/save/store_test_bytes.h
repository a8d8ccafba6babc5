#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "core/file_io.h"
#include "core/vfs.h"

// Byte images for the save chunks, built by hand in the tests.
class ByteImage {
 public:
  ByteImage& U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>(value >> (8 * i)));
    return *this;
  }
  ByteImage& U16(uint16_t value) {
    bytes_.push_back(static_cast<char>(value & 0xFF));
    bytes_.push_back(static_cast<char>(value >> 8));
    return *this;
  }
  ByteImage& U8(uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return *this;
  }
  // A name in a zeroed fixed field.
  ByteImage& Field(const std::string& text, size_t size) {
    std::string field(size, '\0');
    field.replace(0, text.size(), text);
    bytes_ += field;
    return *this;
  }
  ByteImage& Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

inline void FillFileData(vfs::FileData& data, const std::string& bytes) {
  uint8_t* block = data.Allocate(static_cast<uint32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
}

// What a chunk writer put into a memory file.
inline std::string WrittenBytes(util::MemoryFile& file) {
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}
