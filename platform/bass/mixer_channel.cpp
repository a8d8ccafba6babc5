/*
 * Plays one source at a variable rate and volume and adds it to a stereo buffer. Render works in
 * blocks: Fill tops up a window of decoded frames, and MixBlock steps through it, interpolating
 * between neighbours. phase_ is the fractional place within that window, windowStart_ the source
 * position of its first frame, and endFrame_ the place where the source ran out, or SIZE_MAX while
 * that is not reached. There is no lock here; Mixer calls in with its mutex held.
 */
#include "platform/bass/mixer_channel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bass {
namespace {

// A volume change is spread over this long, so that it does not click.
constexpr double kRampSeconds = 0.005;
// Longer requests are mixed in pieces of this size, which limits how far Fill reads ahead at a
// time.
constexpr size_t kBlockFrames = 256;

}  // namespace

MixerChannel::MixerChannel(Kind kind, Handle owner, std::unique_ptr<PcmSource> source, uint32_t flags)
    : kind_(kind),
      owner_(owner),
      source_(std::move(source)),
      flags_(flags),
      defaultFlags_(flags),
      rate_(static_cast<float>(source_->Rate())) {}

// Undoes what the last user changed, so a reused sample channel does not inherit its volume, rate
// or loop flag.
void MixerChannel::Reset() {
  playing_ = false;
  stalled_ = false;
  flags_ = defaultFlags_;
  rate_ = static_cast<float>(source_->Rate());
  targetVolume_ = volume_ = 1.0f;
  level_ = 0;
  SeekFrames(0);
}

bool MixerChannel::Play(bool restart) {
  // A sound that ran to its end starts over, while one stopped midway resumes where it was.
  const bool ended = endFrame_ != SIZE_MAX && phase_ >= static_cast<double>(endFrame_);
  if ((restart || ended) && !SeekFrames(0)) return false;
  // A silent channel takes its volume at once; a ramp is only for what is already heard.
  if (!playing_) volume_ = targetVolume_;
  playing_ = true;
  return true;
}

void MixerChannel::Stop() {
  playing_ = false;
  stalled_ = false;
}

uint32_t MixerChannel::Activity() const {
  if (!playing_) return kActiveStopped;
  return stalled_ ? kActiveStalled : kActivePlaying;
}

void MixerChannel::SetVolume(float volume) {
  targetVolume_ = std::max(volume, 0.0f);
  if (!playing_) volume_ = targetVolume_;
}

uint64_t MixerChannel::PositionFrames() const {
  // At the end phase_ may step past the last frame, so it is held to what the window really
  // contains.
  const size_t consumed = std::min(static_cast<size_t>(phase_), std::min(windowFrames_, endFrame_));
  const uint64_t position = windowStart_ + consumed;
  // The window can run across the loop point: with loopLength_ 1000, windowStart_ 990 and 15
  // frames used, the position is 5.
  return loopLength_ > 0 ? position % loopLength_ : position;
}

bool MixerChannel::SeekFrames(uint64_t frame) {
  const uint64_t length = source_->Length();
  if (length != PcmSource::kUnknownLength && frame > length) return false;
  if (!source_->Seek(frame)) {
    // Where the decoder stands after a failed seek is unknown: nothing more is read from it.
    Stop();
    return false;
  }
  ClearWindow(frame);
  return true;
}

// Everything counted from the window start is reset together. loopLength_ stays, as a seek does
// not change the sound's length.
void MixerChannel::ClearWindow(uint64_t sourceFrame) {
  windowFrames_ = 0;
  phase_ = 0.0;
  windowStart_ = sourceFrame;
  readPosition_ = sourceFrame;
  endFrame_ = SIZE_MAX;
}

void MixerChannel::DropConsumed() {
  const size_t drop = std::min(static_cast<size_t>(phase_), windowFrames_);
  if (drop == 0) return;
  const uint32_t channels = source_->Channels();
  std::memmove(window_.data(), window_.data() + drop * channels, (windowFrames_ - drop) * channels * sizeof(float));
  windowFrames_ -= drop;
  phase_ -= static_cast<double>(drop);
  windowStart_ += drop;
  if (loopLength_ > 0) windowStart_ %= loopLength_;
  // endFrame_ counts from the window start, so it shifts with the data: dropping 200 frames moves
  // an end at 256 to 56.
  if (endFrame_ != SIZE_MAX) endFrame_ -= drop;
}

void MixerChannel::Fill(size_t frames) {
  DropConsumed();
  const uint32_t channels = source_->Channels();
  if (window_.size() < frames * channels) window_.resize(frames * channels);
  // Looping switched on after the end was read: carry on from the start.
  if (Looping() && endFrame_ == windowFrames_ && readPosition_ > 0 && source_->Seek(0)) {
    loopLength_ = readPosition_;
    readPosition_ = 0;
    endFrame_ = SIZE_MAX;
  }
  while (windowFrames_ < frames && endFrame_ == SIZE_MAX) {
    const size_t wanted = frames - windowFrames_;
    const size_t got = source_->Read(window_.data() + windowFrames_ * channels, wanted);
    windowFrames_ += got;
    readPosition_ += got;
    // A short read from an endless source means only that no more has arrived yet, so endFrame_
    // stays open. For other sources it means the end.
    if (got == wanted || source_->Endless()) return;
    // One call may wrap several times: a 100-frame loop fills 258 frames as 100, 100 and 58. The
    // readPosition_ test ends the loop when a rewound source yields nothing, which would otherwise
    // repeat forever.
    if (Looping() && readPosition_ > 0 && source_->Seek(0)) {
      loopLength_ = readPosition_;
      readPosition_ = 0;
    } else {
      endFrame_ = windowFrames_;
    }
  }
}

size_t MixerChannel::MixBlock(float* out, size_t frames, double step, uint32_t outputRate, float* peakLeft,
                              float* peakRight) {
  const uint32_t channels = source_->Channels();
  const size_t available = std::min(windowFrames_, endFrame_);
  const float* data = window_.data();
  // A full change from 0 to 1 takes 240 frames at 48000 Hz; going from 1.0 to 0.5 takes 120.
  const float rampStep = static_cast<float>(1.0 / (kRampSeconds * outputRate));
  size_t done = 0;
  for (; done < frames; ++done) {
    const size_t index = static_cast<size_t>(phase_);
    if (index >= available) break;
    // An endless source needs the next frame before it can interpolate towards it.
    if (source_->Endless() && index + 1 >= available) break;
    const float frac = static_cast<float>(phase_ - static_cast<double>(index));
    const float* a = data + index * channels;
    const bool haveNext = index + 1 < available;
    float left = a[0];
    // Mono goes to both sides; channels after the second are not heard.
    float right = channels > 1 ? a[1] : left;
    if (haveNext) {
      const float* b = a + channels;
      left += (b[0] - left) * frac;
      right += ((channels > 1 ? b[1] : b[0]) - right) * frac;
    } else {
      // Past the last frame the sound is interpolated towards silence, which softens the cut.
      left -= left * frac;
      right -= right * frac;
    }
    *peakLeft = std::max(*peakLeft, std::fabs(left));
    *peakRight = std::max(*peakRight, std::fabs(right));
    if (volume_ != targetVolume_) {
      volume_ = volume_ < targetVolume_ ? std::min(volume_ + rampStep, targetVolume_)
                                        : std::max(volume_ - rampStep, targetVolume_);
    }
    out[done * 2] += left * volume_;
    out[done * 2 + 1] += right * volume_;
    phase_ += step;
  }
  return done;
}

void MixerChannel::Render(float* out, size_t frames, uint32_t outputRate) {
  if (!playing_) return;
  // A rate of 22050 on a 44100 Hz output gives 0.5, so each source frame spans two output frames.
  const double step = static_cast<double>(rate_) / outputRate;
  float peakLeft = 0.0f;
  float peakRight = 0.0f;
  stalled_ = false;
  size_t done = 0;
  while (done < frames && playing_) {
    const size_t block = std::min(frames - done, kBlockFrames);
    // Fill drops the whole frames already passed, so only the fraction of phase_ counts. The extra
    // 2 cover rounding down and the neighbour used for interpolation: fraction 0.25, 256 frames
    // and step 1.5 ask for 386, and the last output frame reads indexes 382 and 383.
    Fill(static_cast<size_t>(phase_ - std::floor(phase_) + static_cast<double>(block) * step) + 2);
    const size_t mixed = MixBlock(out + done * 2, block, step, outputRate, &peakLeft, &peakRight);
    done += mixed;
    if (mixed == block) continue;
    if (source_->Endless()) {
      // The channel stays playing, so the next Render tries again and picks up newly pushed data.
      stalled_ = true;
      break;
    }
    playing_ = false;  // the sound has ended
  }
  auto toLevel = [](float peak) { return static_cast<uint32_t>(std::min(peak, 1.0f) * 32768.0f); };
  // Left is in the low 16 bits and right in the high 16, with 32768 as full scale. The peaks are
  // taken before the volume is applied, so turning a channel down does not lower its level.
  level_ = toLevel(peakLeft) | (toLevel(peakRight) << 16);
}

}  // namespace bass
