#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/bass/bass.h"
#include "platform/bass/byte_source.h"
#include "platform/bass/pcm_source.h"

namespace bass {

// Why a decoder refused its data: an ErrorCode and a line for the log at a LogLevel.
struct DecodeError {
  int code = 0;
  int level = kLogWarning;
  std::string text;
};

// Opens WAV, Ogg Vorbis or MP3 data, recognised by its leading bytes.
std::unique_ptr<PcmSource> OpenDecoder(std::unique_ptr<ByteSource> bytes, DecodeError* error);

// WAV: PCM 8 or 16 bit, or IEEE float 32 bit, 1 to 8 channels.
std::unique_ptr<PcmSource> OpenWav(std::unique_ptr<ByteSource> bytes, DecodeError* error);
std::unique_ptr<PcmSource> OpenVorbis(std::unique_ptr<ByteSource> bytes, DecodeError* error);
std::unique_ptr<PcmSource> OpenMp3(std::unique_ptr<ByteSource> bytes, DecodeError* error);
// A tracker module rendered in stereo at rate (clamped to what the module player supports).
std::unique_ptr<PcmSource> OpenModule(const void* data, size_t size, uint32_t rate, DecodeError* error);

// The channel count a decoder accepts.
constexpr uint32_t kMaxSourceChannels = 8;

}  // namespace bass
