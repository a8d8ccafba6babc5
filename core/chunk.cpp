/*
 * Frames binary records with a tag and a total size, stored little-endian whatever the host's byte
 * order. The writer's Begin leaves a zero size that its End patches after the payload is written;
 * the reader's Begin checks the header and its End jumps past the payload.
 */
#include "core/chunk.h"

#include "core/file_io.h"
#include "core/vfs.h"

namespace {

uint32_t FromLittleEndian(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void ToLittleEndian(uint32_t value, uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

int ChunkReader::Begin() {
  start_ = 0;
  size_ = 0;
  const uint32_t start = data_.position;
  uint8_t field[4];
  if (!data_.Read(field, 4)) {
    data_.position = start;
    return -1;
  }
  if (FromLittleEndian(field) != kChunkTag) {
    data_.position = start;
    return 0;
  }
  if (!data_.Read(field, 4)) return -1;
  const uint32_t size = FromLittleEndian(field);
  // Ruling out sizes below 8 first keeps the unsigned subtraction that follows from wrapping
  // round.
  if (size < kChunkHeaderSize) return -1;
  // A damaged size must never carry the reader past the data.
  if (size - kChunkHeaderSize > data_.Remaining()) return -1;
  start_ = start;
  size_ = size;
  return 1;
}

bool ChunkReader::End() {
  data_.position = start_ + size_;
  return true;
}

bool ChunkWriter::Begin() {
  start_ = file_.GetSize();
  uint8_t header[kChunkHeaderSize];
  ToLittleEndian(kChunkTag, header);
  ToLittleEndian(0, header + 4);
  if (!file_.Write(header, 4) || !file_.Write(header + 4, 4)) return false;
  open_ = true;
  return true;
}

bool ChunkWriter::End() {
  if (!open_) return true;
  // Taken before seeking back, so that writing can resume there. A chunk from 100 to 120 stores
  // 20.
  const uint32_t end = file_.GetSize();
  if (end < start_ + kChunkHeaderSize) return false;
  uint8_t size[4];
  ToLittleEndian(end - start_, size);
  file_.Seek(start_ + 4);
  const bool written = file_.Write(size, 4);
  file_.Seek(end);
  return written && file_.GetSize() == end;
}
