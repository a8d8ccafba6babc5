/*
 * Builds archive images in memory for tests, with header, stored data and deflated directory
 * joined in one string. Add appends contents to the data and records an entry; Build later turns
 * the entries into a directory and puts the header in front. Fields and entries may be altered
 * between the two calls, which is how a damaged archive is made.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/archive.h"

namespace archive_test {

// Low byte first whatever the host's byte order: 0x01020304 gives 04 03 02 01.
inline std::string Le32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// The buffer starts at zlib's worst-case size; compress then stores the real length in length, and
// the resize drops the unused tail.
inline std::string Deflate(const std::string& bytes) {
  uLongf length = ::compressBound(bytes.size());
  std::string out(length, '\0');
  ::compress(reinterpret_cast<Bytef*>(&out[0]), &length,
             reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  out.resize(length);
  return out;
}

// An archive laid out byte by byte, so that tests can build the malformed files a writer never
// makes. Entry data follows the header; the directory follows the data.
struct RawArchive {
  struct Entry {
    std::string name;
    uint32_t offset;
    uint32_t storedSize;
    uint32_t size;
    uint32_t flags;
  };

  uint32_t magic = vfs::archive_format::kMagic;
  uint32_t version = vfs::archive_format::kVersion;
  std::string data;
  std::vector<Entry> entries;
  // Replace what Build would compute when set.
  bool overrideCount = false;
  // Each override has its own flag, so that a zero count or an empty stream can be forced as well.
  uint32_t count = 0;
  bool overrideDirectorySize = false;
  uint32_t directorySize = 0;
  bool overrideDirectoryStream = false;
  // Written as it stands, without being deflated.
  std::string directoryStream;

  // Offsets count from the start of the archive: after a first entry of 5 stored bytes, the second
  // gets kHeaderSize + 5. Changing the returned entry alters the directory but not the data. The
  // reference lasts until the next Add, which may reallocate the vector.
  Entry& Add(const std::string& name, const std::string& contents, bool compress) {
    const std::string stored = compress ? Deflate(contents) : contents;
    const uint32_t offset = vfs::archive_format::kHeaderSize + static_cast<uint32_t>(data.size());
    data += stored;
    entries.push_back({name, offset, static_cast<uint32_t>(stored.size()),
                       static_cast<uint32_t>(contents.size()), compress ? 1u : 0u});
    return entries.back();
  }

  std::string Directory() const {
    std::string bytes;
    for (const Entry& entry : entries) {
      std::string record(vfs::archive_format::kEntrySize, '\0');
      // A name of 256 bytes or more fills the field and leaves no terminating zero.
      std::memcpy(&record[0], entry.name.data(), std::min<size_t>(entry.name.size(), 256));
      record.replace(256, 4, Le32(entry.offset));
      record.replace(260, 4, Le32(entry.storedSize));
      record.replace(264, 4, Le32(0xCCCCCCCC));  // a stale cache pointer the reader ignores
      record.replace(268, 4, Le32(entry.size));
      record.replace(272, 4, Le32(entry.flags));
      bytes += record;
    }
    return bytes;
  }

  std::string Build() const {
    const std::string directory = Directory();
    const std::string stream = overrideDirectoryStream ? directoryStream : Deflate(directory);
    // Six 32-bit fields and 12 zero bytes make 36 bytes, which must equal kHeaderSize or the
    // offsets miss their data. The stream size follows an overridden stream, while the unpacked
    // size still comes from Directory unless it is overridden too.
    std::string bytes = Le32(magic) + Le32(version) +
                        Le32(overrideCount ? count : static_cast<uint32_t>(entries.size())) +
                        Le32(vfs::archive_format::kHeaderSize + static_cast<uint32_t>(data.size())) +
                        Le32(static_cast<uint32_t>(stream.size())) +
                        Le32(overrideDirectorySize ? directorySize
                                                   : static_cast<uint32_t>(directory.size())) +
                        std::string(12, '\0');
    return bytes + data + stream;
  }
};

}  // namespace archive_test
