#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound files made by the tests themselves.
namespace audiofx {

// amplitude × sin at frequency, the same value in every channel, interleaved.
std::vector<float> Sine(double frequency, uint32_t rate, size_t frames, float amplitude, uint32_t channels = 1);
// A RIFF WAVE file: bits 8 or 16 (PCM) or 32 (IEEE float).
std::vector<uint8_t> Wav(const std::vector<float>& samples, uint32_t rate, uint16_t channels, int bits);
// An Ogg Vorbis file encoded with libvorbisenc.
std::vector<uint8_t> OggVorbis(const std::vector<float>& samples, uint32_t rate, uint32_t channels);
// An MPEG-1 layer III file of silent 44.1 kHz stereo frames (1152 samples each).
std::vector<uint8_t> SilentMp3(int frames);
// A four-channel tracker module of 16 rows whose first row plays a looped square wave.
std::vector<uint8_t> TinyModule();

// Recomputes the checksum of every whole Ogg page in the bytes, so that edited pages pass the
// page checks.
void RestampOggPages(std::vector<uint8_t>* bytes);

// The bytes as the text TempDir::Write takes.
inline std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace audiofx
