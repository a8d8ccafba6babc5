/*
 * Serves decoded sound from memory and fills such memory from another source. MemorySource copies
 * from shared data at a position of its own, while DecodeAll drains a source in chunks until a
 * short read.
 */
#include "platform/bass/pcm_source.h"

#include <algorithm>
#include <cstring>

#include "platform/bass/bass.h"
#include "platform/bass/decoder.h"

namespace bass {

size_t MemorySource::Read(float* out, size_t frames) {
  const uint64_t total = data_->FrameCount();
  // The inner minimum keeps the subtraction from wrapping: with 1000 frames in all and position
  // 900, a request for 256 gives 100.
  const size_t count = static_cast<size_t>(std::min<uint64_t>(frames, total - std::min(position_, total)));
  if (count > 0) {
    std::memcpy(out, data_->frames.data() + position_ * Channels(), count * Channels() * sizeof(float));
  }
  position_ += count;
  return count;
}

bool MemorySource::Seek(uint64_t frame) {
  if (frame > data_->FrameCount()) return false;
  position_ = frame;
  return true;
}

bool DecodeAll(PcmSource& source, size_t maxValues, PcmData* out, DecodeError* error) {
  constexpr size_t kChunkFrames = 4096;
  out->rate = source.Rate();
  out->channels = source.Channels();
  out->frames.clear();
  for (;;) {
    const size_t used = out->frames.size();
    out->frames.resize(used + kChunkFrames * source.Channels());
    const size_t got = source.Read(out->frames.data() + used, kChunkFrames);
    // Cuts the chunk back to what arrived, so the next round appends without a gap.
    out->frames.resize(used + got * source.Channels());
    if (out->frames.size() > maxValues) {
      // Assigning a new vector gives the memory back, which clear() would not do.
      out->frames = std::vector<float>();
      error->code = kErrorMemory;
      error->level = kLogError;
      error->text = "the sound is longer than a sample may be (" + std::to_string(maxValues) +
                    " samples of all channels)";
      return false;
    }
    if (got < kChunkFrames) break;
  }
  if (out->frames.empty()) {
    error->code = kErrorFileFormat;
    error->text = "the data holds no sound";
    return false;
  }
  return true;
}

}  // namespace bass
