#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace bass {

// Encoded bytes for a decoder: a block of memory or a range of a disk file.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual size_t Read(void* out, size_t bytes) = 0;
  // whence as for fseek; false when the position would leave the data.
  virtual bool Seek(int64_t offset, int whence) = 0;
  virtual uint64_t Tell() const = 0;
  virtual uint64_t Size() const = 0;
};

// Copies the bytes, so the caller may free its block after the call.
std::unique_ptr<ByteSource> MakeMemorySource(const void* data, size_t size);
// length 0 means to the end of the file; null when the file does not open or the range is outside it.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, uint64_t offset, uint64_t length);

}  // namespace bass
