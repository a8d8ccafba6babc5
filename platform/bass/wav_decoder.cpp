/*
 * Reads RIFF WAVE sound holding 8-bit or 16-bit PCM or 32-bit float. OpenWav walks the chunks in
 * order, checks the format chunk with ParseFormat and stops at the data chunk, whose place and
 * frame count go to a WavSource. That source reads raw blocks from there and converts them to
 * float. The checks made while opening are what the reading code relies on for its sizes and
 * divisions.
 */
#include <cstring>
#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/decoder.h"

namespace bass {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Putting the value together from bytes works at any alignment and on a host of either byte order.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct WavFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

class WavSource : public PcmSource {
 public:
  WavSource(std::unique_ptr<ByteSource> bytes, const WavFormat& format, uint64_t dataOffset, uint64_t frames)
      : PcmSource(format.rate, format.channels),
        bytes_(std::move(bytes)),
        format_(format),
        dataOffset_(dataOffset),
        frames_(frames) {}

  uint64_t Length() const override { return frames_; }

  size_t Read(float* out, size_t frames) override {
    // This cannot wrap: Seek refuses frames beyond the end, and Read advances by no more than it
    // asked for.
    const size_t count = static_cast<size_t>(std::min<uint64_t>(frames, frames_ - position_));
    raw_.resize(count * format_.blockAlign);
    // The division counts whole frames only, so a partial frame at the end of a short read is not
    // converted.
    const size_t got = bytes_->Read(raw_.data(), raw_.size()) / format_.blockAlign;
    const size_t values = got * Channels();
    const uint8_t* in = raw_.data();
    for (size_t i = 0; i < values; ++i) {
      if (format_.tag == kFormatFloat) {
        // The raw bytes have no alignment promised for float, so the value is copied rather than
        // read through a cast pointer.
        std::memcpy(&out[i], in + i * 4, 4);
      } else if (format_.bits == 16) {
        // The cast restores the sign: the bytes 00 80 read as 0x8000, become -32768 and give -1.0.
        out[i] = static_cast<int16_t>(ReadU16(in + i * 2)) * (1.0f / 32768.0f);
      } else {
        // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1.0 and 255 gives about
        // 0.992.
        out[i] = (static_cast<int>(in[i]) - 128) * (1.0f / 128.0f);
      }
    }
    position_ += got;
    return got;
  }

  bool Seek(uint64_t frame) override {
    // Frame 100 of 16-bit stereo lies 400 bytes after the data offset. The frame just past the
    // last is accepted, and the next Read then returns 0.
    if (frame > frames_ || !bytes_->Seek(static_cast<int64_t>(dataOffset_ + frame * format_.blockAlign), SEEK_SET)) {
      return false;
    }
    position_ = frame;
    return true;
  }

 private:
  std::unique_ptr<ByteSource> bytes_;
  WavFormat format_;
  uint64_t dataOffset_;
  uint64_t frames_;
  uint64_t position_ = 0;
  std::vector<uint8_t> raw_;
};

// Returns false so that ParseFormat can fail in one statement; OpenWav ignores the result and
// returns null.
bool Fail(DecodeError* error, int code, const std::string& text) {
  error->code = code;
  error->text = "WAV: " + text;
  return false;
}

bool ParseFormat(const std::vector<uint8_t>& chunk, WavFormat* format, DecodeError* error) {
  if (chunk.size() < 16) return Fail(error, kErrorFileFormat, "format chunk too short");
  format->tag = ReadU16(&chunk[0]);
  format->channels = ReadU16(&chunk[2]);
  format->rate = ReadU32(&chunk[4]);
  format->blockAlign = ReadU16(&chunk[12]);
  format->bits = ReadU16(&chunk[14]);
  if (format->tag == kFormatExtensible) {
    // The real encoding is the first two bytes of the sub-format identifier at offset 24, so 26
    // bytes are enough.
    if (chunk.size() < 26) return Fail(error, kErrorFileFormat, "extensible format chunk too short");
    format->tag = ReadU16(&chunk[24]);
  }
  if (format->channels == 0 || format->channels > kMaxSourceChannels) {
    return Fail(error, kErrorFormat, "unsupported channel count " + std::to_string(format->channels));
  }
  if (format->rate == 0) return Fail(error, kErrorFormat, "sample rate 0");
  const bool pcm = format->tag == kFormatPcm && (format->bits == 8 || format->bits == 16);
  const bool ieee = format->tag == kFormatFloat && format->bits == 32;
  if (!pcm && !ieee) {
    return Fail(error, kErrorFormat,
                "unsupported encoding " + std::to_string(format->tag) + " with " + std::to_string(format->bits) +
                    " bits");
  }
  // Read steps through tightly packed values, so padding inside a frame is refused: 2 channels of
  // 16 bits must give 4. With the checks above, this also makes the block size nonzero for the
  // divisions that follow.
  if (format->blockAlign != format->channels * format->bits / 8) {
    return Fail(error, kErrorFormat, "block size " + std::to_string(format->blockAlign) + " does not fit the format");
  }
  return true;
}

}  // namespace

std::unique_ptr<PcmSource> OpenWav(std::unique_ptr<ByteSource> bytes, DecodeError* error) {
  uint8_t header[12];
  if (bytes->Read(header, 12) != 12 || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
    Fail(error, kErrorFileFormat, "not a RIFF WAVE file");
    return nullptr;
  }
  WavFormat format;
  bool haveFormat = false;
  // Each pass returns or consumes at least a chunk header, so the walk ends at the latest when
  // fewer than 8 bytes are left.
  for (;;) {
    uint8_t chunkHeader[8];
    if (bytes->Read(chunkHeader, 8) != 8) {
      Fail(error, kErrorFileFormat, haveFormat ? "no data chunk" : "no format chunk");
      return nullptr;
    }
    const uint32_t size = ReadU32(chunkHeader + 4);
    const uint64_t remaining = bytes->Size() - bytes->Tell();
    // Tested before anything is allocated, so a false size cannot ask for more memory than the
    // data has bytes.
    if (size > remaining) {
      Fail(error, kErrorFileFormat,
           std::string(reinterpret_cast<const char*>(chunkHeader), 4) + " chunk claims " + std::to_string(size) +
               " bytes but only " + std::to_string(remaining) + " follow");
      return nullptr;
    }
    if (std::memcmp(chunkHeader, "fmt ", 4) == 0) {
      std::vector<uint8_t> chunk(size);
      bytes->Read(chunk.data(), size);
      if (!ParseFormat(chunk, &format, error)) return nullptr;
      haveFormat = true;
      // Chunks are padded to an even length: a size of 17 is followed by one pad byte, a size of
      // 16 by none.
      bytes->Seek(size & 1, SEEK_CUR);
      continue;
    }
    if (std::memcmp(chunkHeader, "data", 4) == 0) {
      if (!haveFormat) {
        Fail(error, kErrorFileFormat, "data chunk before the format chunk");
        return nullptr;
      }
      // Taken before the bytes are moved away. They already stand at the first frame, so the new
      // source starts at position 0 without a seek.
      const uint64_t dataOffset = bytes->Tell();
      // An incomplete last frame is left out: 1003 bytes in blocks of 4 make 250 frames.
      return std::make_unique<WavSource>(std::move(bytes), format, dataOffset, size / format.blockAlign);
    }
    // Chunks of no interest (lists, cue points) are stepped over, with their pad byte.
    if (!bytes->Seek(static_cast<int64_t>(size) + (size & 1), SEEK_CUR)) bytes->Seek(0, SEEK_END);
  }
}

}  // namespace bass
