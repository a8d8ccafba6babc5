/*
 * Collects files in memory and writes them out as one archive. PackFolders walks the folders and
 * passes each file that is not skipped to AddFile, which rejects clashing keys and picks the
 * compressed or raw form. Write then lays out header, entry data and compressed directory in that
 * order, computing offsets from the stored sizes before anything reaches the disk. The field
 * positions must match those that Archive reads.
 */
#include "core/archive_writer.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "core/archive.h"
#include "core/disk_path.h"
#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/vfs.h"

namespace vfs {
namespace {

using namespace archive_format;

// The four bytes from at must already exist in out; nothing is grown here.
void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool Compress(const void* data, uint32_t size, std::vector<uint8_t>& out) {
  // The worst-case size comes first, because compress needs the full room up front; the second
  // resize trims to what was produced. Empty input still gives a short valid stream.
  uLongf length = ::compressBound(size);
  out.resize(length);
  if (::compress(out.data(), &length, static_cast<const Bytef*>(data), size) != Z_OK) return false;
  out.resize(length);
  return true;
}

bool WriteAll(util::FileIO& file, const std::vector<uint8_t>& bytes) {
  return bytes.empty() || file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Every regular file below root, relative to it, sorted by path.
void CollectFiles(const std::string& root, const std::string& relative,
                  std::vector<std::string>& out) {
  const std::string directory = relative.empty() ? root : root + "/" + relative;
  for (const std::string& name : ListDiskDirectory(directory)) {
    if (name == "." || name == "..") continue;
    const std::string path = relative.empty() ? name : relative + "/" + name;
    if (IsDiskDirectory(root + "/" + path)) {
      // root stays fixed while only the relative part grows, so collected paths never contain the
      // root folder.
      CollectFiles(root, path, out);
    } else if (IsRegularDiskFile(root + "/" + path)) {
      out.push_back(path);
    }
  }
}

}  // namespace

bool ArchiveWriter::AddFile(const std::string& key, const void* data, uint32_t size,
                            bool compress) {
  // The name field has 256 bytes including the terminator, so 255 characters is the longest key.
  if (key.size() >= kNameSize) {
    LOG_ERROR("Archive entry name too long: " << key);
    return false;
  }
  // Only hashes are compared, so two different keys with the same 32-bit hash are refused as well.
  if (!hashes_.insert(HashName(key, true)).second) {
    LOG_ERROR("Archive entry " << key << " clashes with an earlier entry");
    return false;
  }
  Entry entry{key, {}, size, false};
  // If compression gains nothing, the assign below replaces its output with the raw bytes. An
  // empty file therefore ends up uncompressed.
  if (compress && Compress(data, size, entry.stored) && entry.stored.size() < size) {
    entry.compressed = true;
  } else {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    entry.stored.assign(bytes, bytes + size);
  }
  entries_.push_back(std::move(entry));
  return true;
}

bool ArchiveWriter::Write(const std::string& path) const {
  std::vector<uint8_t> directory(entries_.size() * kEntrySize, 0);
  // Data starts right after the header: entries stored in 100 and 50 bytes get offsets 36 and 136,
  // and the directory goes to 186.
  uint64_t offset = kHeaderSize;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    const size_t at = i * kEntrySize;
    // AddFile's length limit guarantees that key and terminator fit; the rest of the field stays
    // zero.
    std::memcpy(&directory[at], entry.key.c_str(), entry.key.size() + 1);
    PutLe32(directory, at + 256, static_cast<uint32_t>(offset));
    PutLe32(directory, at + 260, static_cast<uint32_t>(entry.stored.size()));
    PutLe32(directory, at + 268, entry.size);
    PutLe32(directory, at + 272, entry.compressed ? kFlagCompressed : 0);
    offset += entry.stored.size();
  }
  std::vector<uint8_t> storedDirectory;
  // Offsets were cut to 32 bits above, but a total past that range is refused here, before any
  // file is opened.
  if (!Compress(directory.data(), static_cast<uint32_t>(directory.size()), storedDirectory) ||
      offset + storedDirectory.size() > UINT32_MAX) {
    LOG_ERROR("Unable to write archive " << path << " : too large");
    return false;
  }
  std::vector<uint8_t> header(kHeaderSize, 0);
  PutLe32(header, 0, kMagic);
  PutLe32(header, 4, kVersion);
  PutLe32(header, 8, static_cast<uint32_t>(entries_.size()));
  PutLe32(header, 12, static_cast<uint32_t>(offset));
  PutLe32(header, 16, static_cast<uint32_t>(storedDirectory.size()));
  PutLe32(header, 20, static_cast<uint32_t>(directory.size()));

  // A failed write never leaves a half archive under the real name.
  const std::string temporary = path + ".tmp";
  util::FileIO file;
  bool written = file.Open(temporary.c_str(), util::FILE_WRITE | util::FILE_BINARY) &&
                 WriteAll(file, header);
  for (const Entry& entry : entries_) written = written && WriteAll(file, entry.stored);
  // The file is closed, with errors checked, before the rename, so data that fails to reach the
  // disk at close does not replace the old archive. After the first failure the remaining steps
  // are skipped.
  written = written && WriteAll(file, storedDirectory) && file.CloseChecked() &&
            std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) {
    file.Close();
    std::remove(temporary.c_str());
    LOG_ERROR("Unable to write archive " << path);
  }
  return written;
}

int PackFolder(const std::string& folder, const std::string& archivePath) {
  return PackFolders({folder}, archivePath, {});
}

int PackFolders(const std::vector<std::string>& folders, const std::string& archivePath,
                const std::vector<std::string>& skipped) {
  const auto isSkipped = [&skipped](const std::string& path) {
    for (const std::string& skip : skipped) {
      // The added slash keeps the match to whole path parts: skipping "ui" drops "ui/a.png" but
      // not "ui2/a.png".
      if (path == skip || path.compare(0, skip.size() + 1, skip + "/") == 0) return true;
    }
    return false;
  };
  // One writer serves all folders, so the same relative path in two of them is a clash and fails
  // the pack unless it is skipped.
  ArchiveWriter writer;
  for (const std::string& folder : folders) {
    if (!IsDiskDirectory(folder)) {
      LOG_ERROR("Unable to pack " << folder << " : not a folder");
      return -1;
    }
    std::vector<std::string> files;
    CollectFiles(folder, "", files);
    for (const std::string& file : files) {
      if (isSkipped(file)) continue;
      FileData data;
      if (!ReadDiskFile(folder + "/" + file, data, 0)) {
        LOG_ERROR("Unable to pack " << folder << "/" << file);
        return -1;
      }
      // A clash (logged by AddFile) fails the pack: readers would never reach the second file.
      if (!writer.AddFile(VFS::MakeArchiveKey(file), data.data, data.size)) return -1;
    }
  }
  if (!writer.Write(archivePath)) return -1;
  return static_cast<int>(writer.GetEntryCount());
}

}  // namespace vfs
