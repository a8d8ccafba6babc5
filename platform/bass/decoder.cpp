/*
 * Chooses a decoder from the first twelve bytes alone and hands it the source.
 */
#include "platform/bass/decoder.h"

#include <cstring>

#include "platform/bass/bass.h"

namespace bass {

std::unique_ptr<PcmSource> OpenDecoder(std::unique_ptr<ByteSource> bytes, DecodeError* error) {
  uint8_t head[12] = {};
  const size_t got = bytes->Read(head, sizeof(head));
  // The chosen decoder has to see the data from its first byte.
  bytes->Seek(0, SEEK_SET);
  if (got >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
    return OpenWav(std::move(bytes), error);
  }
  if (got >= 4 && std::memcmp(head, "OggS", 4) == 0) return OpenVorbis(std::move(bytes), error);
  const bool id3 = got >= 3 && std::memcmp(head, "ID3", 3) == 0;
  // An MPEG frame opens with eleven set bits: FF FB passes, since 0xFB & 0xE0 is 0xE0.
  const bool frameSync = got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
  if (id3 || frameSync) return OpenMp3(std::move(bytes), error);
  error->code = kErrorFileFormat;
  error->text = "unrecognised sound data (not WAV, Ogg Vorbis or MP3)";
  return nullptr;
}

}  // namespace bass
