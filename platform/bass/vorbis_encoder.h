#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bass {

// Encodes interleaved float samples (-1..1) as an Ogg Vorbis file with libvorbisenc at a
// variable bit rate of the given quality (-0.1 .. 1.0). False, with the reason in `error`, when
// the encoder refuses the format.
bool EncodeOggVorbis(const std::vector<float>& samples, uint32_t rate, uint32_t channels, float quality,
                     std::vector<uint8_t>* out, std::string* error);

}  // namespace bass
