#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/file_io.h"
#include "core/vfs.h"
#include "hom/minigame/hom_minigame_save.h"
#include "tests/support/byte_image.h"

// A mini-game save record whose payload is one signed 32-bit number. Its reader refuses a
// negative number, which stands for a damaged payload.
class ProbeMinigameSave : public hom::AbstractMinigameSave {
 public:
  static constexpr const char* kType = "probe";

  using AbstractMinigameSave::AbstractMinigameSave;

  static std::unique_ptr<hom::AbstractMinigameSave> Create(const std::string& type, hom::MinigameSaveReader reader,
                                                           hom::MinigameSaveWriter writer) {
    return std::make_unique<ProbeMinigameSave>(type, reader, writer);
  }
  static bool Read(vfs::FileData& data, hom::AbstractMinigameSave& record) {
    int32_t& value = static_cast<ProbeMinigameSave&>(record).value;
    return data.Read(&value, sizeof(value)) && value >= 0;
  }
  static bool Write(util::AbstractFile& file, hom::AbstractMinigameSave& record) {
    const int32_t value = static_cast<ProbeMinigameSave&>(record).value;
    return file.Write(&value, sizeof(value));
  }

  int32_t value = 0;
};

// The mini-game section of a save, built by hand in its little-endian layout.
class MinigameSectionImage : public ByteWriter<MinigameSectionImage> {
 public:
  static constexpr uint32_t kSectionTag = 0x484D4701;
  static constexpr uint32_t kChunkTag = 0x43484E4B;
  static constexpr uint32_t kEndTag = 0x454F4301;
  static constexpr size_t kField = 250;

  MinigameSectionImage& Header(uint32_t count) { return U32(kSectionTag).U32(count); }
  // A record in its chunk, the size counted from the chunk tag to the end tag.
  MinigameSectionImage& Record(const std::string& type, const std::string& name, int32_t profile,
                               const std::string& payload) {
    const auto size = static_cast<uint32_t>(12 + payload.size());
    return Fields(type, name, profile).U32(kChunkTag).U32(size).Raw(payload).U32(kEndTag);
  }
  // A probe record with its number as the payload.
  MinigameSectionImage& Probe(const std::string& name, int32_t profile, int32_t value) {
    return Record(ProbeMinigameSave::kType, name, profile, ByteImage().I32(value).Bytes());
  }
  // A record written without a chunk: the payload follows the profile field directly.
  MinigameSectionImage& Bare(const std::string& type, const std::string& name, int32_t profile,
                             const std::string& payload) {
    return Fields(type, name, profile).Raw(payload).U32(kEndTag);
  }

 private:
  MinigameSectionImage& Fields(const std::string& type, const std::string& name, int32_t profile) {
    return Field(type, kField).Field(name, kField).I32(profile);
  }
};
