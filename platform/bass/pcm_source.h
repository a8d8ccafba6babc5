#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bass {

// Where decoded sound comes from: interleaved float frames at the source's own rate.
class PcmSource {
 public:
  static constexpr uint64_t kUnknownLength = ~uint64_t{0};

  PcmSource(uint32_t rate, uint32_t channels) : rate_(rate), channels_(channels) {}
  virtual ~PcmSource() = default;
  PcmSource(const PcmSource&) = delete;
  PcmSource& operator=(const PcmSource&) = delete;

  uint32_t Rate() const { return rate_; }
  uint32_t Channels() const { return channels_; }
  // Length in frames, or kUnknownLength.
  virtual uint64_t Length() const = 0;
  // Reads up to frames frames; fewer only at the end of the data (or, for an endless source,
  // when no more data has arrived yet).
  virtual size_t Read(float* out, size_t frames) = 0;
  virtual bool Seek(uint64_t frame) = 0;
  // A short read means "not yet" rather than "the end".
  virtual bool Endless() const { return false; }

 private:
  uint32_t rate_;
  uint32_t channels_;
};

// Fully decoded sound shared between a sample and the channels that play it.
struct PcmData {
  uint32_t rate = 0;
  uint32_t channels = 0;
  std::vector<float> frames;  // interleaved
  uint64_t FrameCount() const { return channels ? frames.size() / channels : 0; }
};

// Plays a PcmData from memory.
class MemorySource : public PcmSource {
 public:
  explicit MemorySource(std::shared_ptr<const PcmData> data)
      : PcmSource(data->rate, data->channels), data_(std::move(data)) {}
  uint64_t Length() const override { return data_->FrameCount(); }
  size_t Read(float* out, size_t frames) override;
  bool Seek(uint64_t frame) override;

 private:
  std::shared_ptr<const PcmData> data_;
  uint64_t position_ = 0;
};

struct DecodeError;

// Decodes a whole source into memory, growing as the data decodes (a length the file states is
// not trusted); false when it yields nothing or more than maxValues samples of all channels.
bool DecodeAll(PcmSource& source, size_t maxValues, PcmData* out, DecodeError* error);

}  // namespace bass
