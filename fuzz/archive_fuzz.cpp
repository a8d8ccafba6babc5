// libFuzzer target: any bytes as an archive file, every entry read; then the same bytes with
// the directory taken as stored raw (the header's uncompressed size of bytes at its offset) and
// compressed by the target, so that mutations of the records reach the entries behind them.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/archive.h"
#include "core/vfs.h"
#include "fuzz/support/fuzz_support.h"

namespace {

uint32_t ReadLe32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void WriteLe32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

void ReadEveryEntry(const std::string& path) {
  vfs::Archive archive;
  if (archive.Open(path) != vfs::ArchiveOpenResult::kOpened) return;
  std::vector<std::string> names;
  archive.FindFiles(names, ".", "");
  archive.ListFiles(names, "data", "");
  for (const std::string& name : names) {
    vfs::FileData data;
    archive.ReadEntry(archive.HashOf(name), data);
  }
}

// The archive with its raw directory compressed in place; empty when the header does not
// place a directory inside the bytes.
std::vector<uint8_t> WithCompressedDirectory(const uint8_t* bytes, size_t size) {
  using namespace vfs::archive_format;
  if (size < kHeaderSize) return {};
  const uint32_t offset = ReadLe32(bytes + 12);
  const uint32_t rawSize = ReadLe32(bytes + 20);
  if (offset < kHeaderSize || offset > size || rawSize > size - offset) return {};
  uLongf packedSize = compressBound(rawSize);
  std::vector<uint8_t> file(bytes, bytes + offset);
  file.resize(offset + packedSize);
  if (compress(file.data() + offset, &packedSize, bytes + offset, rawSize) != Z_OK) return {};
  file.resize(offset + packedSize);
  WriteLe32(file.data() + 16, static_cast<uint32_t>(packedSize));
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static fuzz::MemoryFile file("archive_fuzz");
  fuzz::OpenQuietLog();
  ReadEveryEntry(file.Write(bytes, size));
  const std::vector<uint8_t> rebuilt = WithCompressedDirectory(bytes, size);
  if (!rebuilt.empty()) ReadEveryEntry(file.Write(rebuilt.data(), rebuilt.size()));
  return 0;
}
