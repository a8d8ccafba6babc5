#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/pcm_source.h"

namespace bass {

// One playing sound: reads its source through a small window of frames, resamples it by linear
// interpolation to the output rate and adds it, at a ramped volume, into the stereo output.
class MixerChannel {
 public:
  enum class Kind { kSample, kStream, kPush, kMusic };

  MixerChannel(Kind kind, Handle owner, std::unique_ptr<PcmSource> source, uint32_t flags);

  Kind GetKind() const { return kind_; }
  Handle Owner() const { return owner_; }
  const PcmSource& Source() const { return *source_; }
  PcmSource& Source() { return *source_; }
  uint32_t Flags() const { return flags_; }
  void SetFlags(uint32_t flags) { flags_ = flags; }

  // Back to the state of a fresh channel: stopped at the start, default volume and rate.
  void Reset();
  // False, leaving the channel stopped, when the source cannot go back to its start.
  bool Play(bool restart);
  void Stop();
  uint32_t Activity() const;
  bool IsActive() const { return Activity() != kActiveStopped; }

  void SetVolume(float volume);
  float Volume() const { return targetVolume_; }
  void SetRate(float rate) { rate_ = rate; }
  float Rate() const { return rate_; }

  // Frames of the source; positions are in frames of the source, at its own rate.
  uint64_t PositionFrames() const;
  // False beyond the end; a source that fails to seek also stops the channel.
  bool SeekFrames(uint64_t frame);
  uint32_t Level() const { return IsActive() ? level_ : 0; }

  // Adds frames stereo frames at outputRate into out.
  void Render(float* out, size_t frames, uint32_t outputRate);

 private:
  bool Looping() const { return (flags_ & kSampleLoop) != 0; }
  void ClearWindow(uint64_t sourceFrame);
  void DropConsumed();
  void Fill(size_t frames);
  size_t MixBlock(float* out, size_t frames, double step, uint32_t outputRate, float* peakLeft, float* peakRight);

  Kind kind_;
  Handle owner_;
  std::unique_ptr<PcmSource> source_;
  uint32_t flags_;
  uint32_t defaultFlags_;
  bool playing_ = false;
  bool stalled_ = false;
  float rate_;
  float targetVolume_ = 1.0f;
  float volume_ = 1.0f;
  uint32_t level_ = 0;

  std::vector<float> window_;  // interleaved source frames
  size_t windowFrames_ = 0;
  double phase_ = 0.0;             // read position, in frames from the window's start
  uint64_t windowStart_ = 0;       // source frame of the window's first frame
  uint64_t readPosition_ = 0;      // source frame the next read delivers
  uint64_t loopLength_ = 0;        // source length learnt at the first wrap; 0 until then
  size_t endFrame_ = SIZE_MAX;     // window frame where the sound ends, when it does not loop
};

}  // namespace bass
