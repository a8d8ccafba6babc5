#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Binary biped records and packs laid out byte by byte, so that tests build the files the
// writer would make as well as the damaged ones it never makes.
namespace biped_bytes {

inline std::string Le32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}
inline std::string Le16(int16_t value) {
  const uint16_t bits = static_cast<uint16_t>(value);
  return std::string{static_cast<char>(bits), static_cast<char>(bits >> 8)};
}
inline std::string LeFloat(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return Le32(bits);
}
// A 64-byte field; the text must be shorter than 64 bytes.
inline std::string Field(const std::string& text) {
  std::string field(64, '\0');
  field.replace(0, text.size(), text);
  return field;
}

struct Frame {
  float rotation = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  bool visible = true;
};

struct Bone {
  std::string name;
  int32_t heightMilli = 0;
  std::string image;
  int16_t sortLeft = 0;
  int16_t sortRight = 0;
  std::vector<Frame> frames;
};

struct Record {
  uint32_t magic = 0x62697062;
  uint32_t word = 8;
  uint32_t version = 2;
  int32_t durationMilli = 0;
  int32_t boundsMilli[4] = {0, 0, 0, 0};  // min x, min y, max x, max y
  int32_t frameCount = 0;
  bool overrideBoneCount = false;
  int32_t boneCount = 0;
  std::vector<Bone> bones;

  std::string Build() const {
    std::string bytes = Le32(magic) + Le32(word) + Le32(version) + Le32(durationMilli);
    for (int32_t value : boundsMilli) bytes += Le32(static_cast<uint32_t>(value));
    bytes += Le32(static_cast<uint32_t>(frameCount));
    bytes += Le32(
        static_cast<uint32_t>(overrideBoneCount ? boneCount : static_cast<int32_t>(bones.size())));
    for (const Bone& bone : bones) {
      bytes += Field(bone.name) + Le32(static_cast<uint32_t>(bone.heightMilli)) +
               Field(bone.image) + Le16(bone.sortLeft) + Le16(bone.sortRight);
      for (const Frame& frame : bone.frames) {
        bytes += LeFloat(frame.rotation) + LeFloat(frame.x) + LeFloat(frame.y);
        bytes += std::string{static_cast<char>(frame.visible ? 1 : 0), 0, 0, 0};
      }
    }
    return bytes;
  }
};

struct Pak {
  uint32_t magic = 0x42494742;
  uint32_t version = 2;
  bool overrideCount = false;
  uint32_t count = 0;
  std::vector<std::pair<std::string, std::string>> entries;  // name, record bytes

  std::string Build() const {
    std::string bytes = Le32(magic) + Le32(version) +
                        Le32(overrideCount ? count : static_cast<uint32_t>(entries.size()));
    for (const auto& [name, record] : entries) {
      bytes += Field(name) + Le32(static_cast<uint32_t>(record.size())) + record;
    }
    return bytes;
  }
};

// The entries of a well-formed pack: name and record bytes, in file order.
inline std::vector<std::pair<std::string, std::string>> SplitPak(const std::string& bytes) {
  std::vector<std::pair<std::string, std::string>> entries;
  size_t at = 12;
  while (at + 68 <= bytes.size()) {
    const std::string name = bytes.substr(at, 64).c_str();
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
      size |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 64 + i])) << (8 * i);
    entries.emplace_back(name, bytes.substr(at + 68, size));
    at += 68 + size;
  }
  return entries;
}

}  // namespace biped_bytes
