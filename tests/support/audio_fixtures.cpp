/*
 * Builds small sound files in memory, so tests need none on disk. WAV, MP3 and module files are
 * written field by field with the Put helpers, while Ogg Vorbis goes through the real encoder.
 * Sine supplies interleaved samples that Wav and OggVorbis accept. RestampOggPages works in place
 * on Ogg bytes that a test has edited.
 */
#include "tests/support/audio_fixtures.h"

#include <ogg/ogg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/bass/vorbis_encoder.h"

namespace audiofx {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// The low half goes first, so 0x11223344 is stored as 44 33 22 11.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutText(std::vector<uint8_t>& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

void PutBigEndian16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

}  // namespace

std::vector<float> Sine(double frequency, uint32_t rate, size_t frames, float amplitude, uint32_t channels) {
  std::vector<float> out(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    const float v = amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / rate));
    for (uint32_t c = 0; c < channels; ++c) out[i * channels + c] = v;
  }
  return out;
}

std::vector<uint8_t> Wav(const std::vector<float>& samples, uint32_t rate, uint16_t channels, int bits) {
  const uint32_t bytesPerValue = static_cast<uint32_t>(bits / 8);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * bytesPerValue;
  std::vector<uint8_t> out;
  PutText(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 100 values of 16 bits make 200 data bytes, a
  // size of 236 and a file of 244 bytes.
  Put32(out, 36 + dataBytes);
  PutText(out, "WAVEfmt ");
  Put32(out, 16);
  // Format tag 3 is IEEE float and 1 is PCM.
  Put16(out, bits == 32 ? 3 : 1);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * bytesPerValue);
  Put16(out, channels * bytesPerValue);
  Put16(out, static_cast<uint32_t>(bits));
  PutText(out, "data");
  Put32(out, dataBytes);
  for (float v : samples) {
    if (bits == 32) {
      // Copies the float's bit pattern, so the value is stored exactly, without scaling or
      // rounding.
      uint32_t raw;
      std::memcpy(&raw, &v, 4);
      Put32(out, raw);
    } else if (bits == 16) {
      // Scaling by 32767 maps 1.0 to 32767 and -1.0 to -32767. Samples must lie within ±1, as
      // nothing clamps them.
      Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))));
    } else {
      // 8-bit WAV data is unsigned around 128: -1.0 becomes 1, silence 128 and 1.0 becomes 255.
      out.push_back(static_cast<uint8_t>(std::lround(v * 127.0f) + 128));
    }
  }
  return out;
}

std::vector<uint8_t> OggVorbis(const std::vector<float>& samples, uint32_t rate, uint32_t channels) {
  std::vector<uint8_t> out;
  std::string error;
  // A failed encode throws with the encoder's message, so a test can't go on with an empty file.
  if (!bass::EncodeOggVorbis(samples, rate, channels, 0.5f, &out, &error)) throw std::runtime_error(error);
  return out;
}

std::vector<uint8_t> SilentMp3(int frames) {
  // 128 kbit/s at 44.1 kHz without padding: 417 bytes a frame. All-zero side information
  // decodes to silence.
  constexpr size_t kFrameBytes = 417;
  std::vector<uint8_t> out;
  for (int i = 0; i < frames; ++i) {
    // The frame length follows from this header's rates: 144 × 128000 / 44100 is 417.96, rounded
    // down to 417.
    const uint8_t header[4] = {0xFF, 0xFB, 0x90, 0x00};
    out.insert(out.end(), header, header + 4);
    // The 4 header bytes are part of the frame, so 413 zeros follow them.
    out.resize(out.size() + kFrameBytes - 4, 0);
  }
  return out;
}

std::vector<uint8_t> TinyModule() {
  constexpr int kSampleWords = 32;
  std::vector<uint8_t> out(20, 0);  // title
  // The format has room for exactly 31 samples, so unused ones still need their 30-byte record.
  // Lengths count 16-bit words: 32 words are 64 bytes.
  for (int i = 0; i < 31; ++i) {
    std::vector<uint8_t> header(22, 0);
    if (i == 0) {
      PutBigEndian16(header, kSampleWords);
      header.push_back(0);   // finetune
      header.push_back(64);  // volume
      PutBigEndian16(header, 0);
      PutBigEndian16(header, kSampleWords);  // loop the whole sample
    } else {
      PutBigEndian16(header, 0);
      header.push_back(0);
      header.push_back(0);
      PutBigEndian16(header, 0);
      PutBigEndian16(header, 1);
    }
    out.insert(out.end(), header.begin(), header.end());
  }
  out.push_back(1);    // song length
  out.push_back(127);  // restart byte
  // The 128-entry order table is all zero, so the single song position plays pattern 0.
  out.resize(out.size() + 128, 0);
  PutText(out, "M.K.");
  std::vector<uint8_t> pattern(64 * 4 * 4, 0);
  // Row 0, channel 0: sample 1 at period 428.
  pattern[0] = 0x01;
  // Period 428 is 0x1AC, split over the low nibble of byte 0 and all of byte 1. The sample
  // number's low nibble is the high nibble of byte 2.
  pattern[1] = 0xAC;
  pattern[2] = 0x10;
  // Row 15, channel 1: pattern break, so the song lasts 16 rows.
  const size_t breakCell = (15 * 4 + 1) * 4;
  // A cell is 4 bytes and a row 4 cells, so this cell starts at 244. The effect number sits in the
  // low nibble of its third byte, and the zero parameter after it means row 0.
  pattern[breakCell + 2] = 0x0D;
  out.insert(out.end(), pattern.begin(), pattern.end());
  // Samples are signed bytes: 32 at +96 and then 32 at -96 make one period of the square wave.
  for (int i = 0; i < kSampleWords * 2; ++i) out.push_back(i < kSampleWords ? 0x60 : 0xA0);
  return out;
}

void RestampOggPages(std::vector<uint8_t>* bytes) {
  constexpr size_t kHeaderSize = 27;  // up to the segment count
  uint8_t* data = bytes->data();
  const size_t size = bytes->size();
  size_t at = 0;
  while (at + kHeaderSize <= size) {
    if (std::memcmp(data + at, "OggS", 4) != 0) {
      // Bytes between pages are stepped over one at a time until the next capture pattern.
      ++at;
      continue;
    }
    const size_t segments = data[at + 26];
    const size_t headerLength = kHeaderSize + segments;
    if (at + headerLength > size) return;
    size_t bodyLength = 0;
    // The body length is the sum of the segment table: entries 255, 255 and 10 give 520 bytes.
    for (size_t i = 0; i < segments; ++i) bodyLength += data[at + kHeaderSize + i];
    // A page cut short ends the walk and keeps its old checksum.
    if (at + headerLength + bodyLength > size) return;
    ogg_page page;
    page.header = data + at;
    page.header_len = static_cast<long>(headerLength);
    page.body = data + at + headerLength;
    page.body_len = static_cast<long>(bodyLength);
    // The page points into the caller's buffer, so the checksum is written straight into those
    // bytes.
    ogg_page_checksum_set(&page);
    at += headerLength + bodyLength;
  }
}

}  // namespace audiofx
