#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bass/pcm_source.h"

namespace bass {

// A source fed from outside with interleaved float frames; it never ends, it waits.
class PushSource : public PcmSource {
 public:
  PushSource(uint32_t rate, uint32_t channels) : PcmSource(rate, channels) {}

  // Appends whole frames; returns the frames now queued.
  size_t Put(const float* values, size_t frames);
  size_t Queued() const { return (queue_.size() - head_) / Channels(); }
  uint64_t Length() const override { return kUnknownLength; }
  size_t Read(float* out, size_t frames) override;
  // The queue has no positions to go back to: only "from here on" is possible.
  bool Seek(uint64_t frame) override { return frame == 0; }
  bool Endless() const override { return true; }
  void Clear();

 private:
  std::vector<float> queue_;
  size_t head_ = 0;
};

}  // namespace bass
