#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "core/file_io.h"
#include "core/vfs.h"

inline void FillFileData(vfs::FileData& data, const std::string& bytes) {
  uint8_t* block = data.Allocate(static_cast<uint32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
}

// Byte images of saved data, built by hand in the tests in the files' little-endian layout.
// Self is the builder that the chained calls answer, so that a format's own builder can add its
// records to these.
template <typename Self>
class ByteWriter {
 public:
  Self& U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>(value >> (8 * i)));
    return self();
  }
  Self& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
  Self& F32(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return U32(bits);
  }
  Self& U16(uint16_t value) {
    bytes_.push_back(static_cast<char>(value & 0xFF));
    bytes_.push_back(static_cast<char>(value >> 8));
    return self();
  }
  Self& U8(uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return self();
  }
  // A name in a zeroed fixed field.
  Self& Field(const std::string& text, size_t size) {
    std::string field(size, '\0');
    field.replace(0, text.size(), text);
    bytes_ += field;
    return self();
  }
  Self& Raw(const std::string& bytes) {
    bytes_ += bytes;
    return self();
  }
  // Drops everything past size bytes.
  Self& Cut(size_t size) {
    bytes_.resize(size);
    return self();
  }
  const std::string& Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }
  // Hands the bytes to a reader.
  void Into(vfs::FileData& data) const { FillFileData(data, bytes_); }

 private:
  Self& self() { return static_cast<Self&>(*this); }

  std::string bytes_;
};

class ByteImage : public ByteWriter<ByteImage> {};

// What a chunk writer put into a memory file.
inline std::string WrittenBytes(util::MemoryFile& file) {
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}
