/*
 * Plays one voice line at a time for whichever speaker asks, and turns a voice's level into mouth
 * frames. Play claims the shared current_ slot, stopping a line that still sounds; Update, run per
 * frame, follows the position and gives the slot up once the line has ended. Pausing gives it up
 * too, and the helper keeps just the name and position to start again from. The lip-sync part
 * stands apart from this: Setup supplies the thresholds, then Update takes time and level and
 * yields frames.
 */
#include "audio/audio_vohelper.h"

#include "audio/audio_manager.h"
#include "audio/audio_provider.h"
#include "audio/bass_audio.h"
#include "core/log.h"

namespace audio {
namespace {

AudioManager& Manager() { return AudioManager::Instance(); }
Audio& VoiceBackend() { return BassAudio::Instance(); }

}  // namespace

AudioVOHelper::~AudioVOHelper() {
  // Without this, current_ would go on pointing at a destroyed helper.
  if (current_ == this) Stop();
}

void AudioVOHelper::Reset() {
  name_.clear();
  position_ = 0.0f;
  isStream_ = false;
  paused_ = false;
}

bool AudioVOHelper::LineSounds(const AudioVOHelper& helper) {
  if (helper.paused_) return true;
  return helper.isStream_ ? Manager().IsVOPlaying() : Manager().IsSoundPlaying(helper.name_);
}

bool AudioVOHelper::Play(const std::string& line) {
  if (line.empty()) return false;
  if (current_ && LineSounds(*current_)) {
    LOG_WARNING("Another VO is currently playing... stopping it first!!");
    current_->Stop();
  }
  Reset();
  name_ = line;
  AudioManager& manager = Manager();
  if (manager.HasStreamedVO(name_)) {
    isStream_ = manager.PlayVO(name_, 1.0f, nullptr);
    if (isStream_) {
      current_ = this;
      return true;
    }
    LOG_WARNING("Failed to play VO file '" << name_ << "' !!");
  } else {
    if (AudioProvider* provider = manager.GetProvider()) {
      manager.QueueSoundEvent(provider->FindEvent(name_), true, 1.0f);
    }
    // Queueing gives no result here, so the line counts as started only if the manager reports the
    // sound as playing.
    if (manager.IsSoundPlaying(name_)) {
      current_ = this;
      return true;
    }
    LOG_WARNING("Failed to play VO as event '" << name_ << "' !!");
  }
  name_.clear();
  return false;
}

void AudioVOHelper::Stop() {
  if (current_ != this) return;
  AudioManager& manager = Manager();
  // isStream_ and name_ decide what to stop, so Reset has to come after.
  if (isStream_) {
    manager.StopVO();
  } else if (manager.GetProvider()) {
    manager.StopSound(name_);
  }
  Reset();
  current_ = nullptr;
}

bool AudioVOHelper::IsPlaying(bool onlyIfCurrent) {
  if (!current_ || (onlyIfCurrent && current_ != this)) return false;
  return LineSounds(*current_);
}

void AudioVOHelper::Update() {
  if (VoiceBackend().paused || current_ != this) return;
  if (IsPlaying(true)) {
    if (isStream_) {
      position_ = VoiceBackend().GetVoicePosition();
    } else {
      AudioProvider* provider = Manager().GetProvider();
      position_ = provider ? Manager().GetSoundEventPosition(provider->FindEvent(name_)) : 0.0f;
    }
  } else if (!paused_) {
    Reset();
    current_ = nullptr;
  }
}

void AudioVOHelper::Pause(bool pause) {
  if (pause) {
    // Event lines cannot be paused.
    if (paused_ || !isStream_ || name_.empty() || current_ != this) return;
    // Stop clears both fields, so they are copied first and put back. It also leaves current_
    // null, so another helper can play while this one waits.
    const std::string name = name_;
    const float position = position_;
    Stop();
    name_ = name;
    position_ = position;
    paused_ = true;
    return;
  }
  if (!paused_ || VoiceBackend().paused) return;
  // Play resets this helper before it stores the new name; given name_ itself, it would read a
  // string it had just cleared.
  const std::string name = name_;
  const float position = position_;
  // A line that cannot be played again is dropped.
  if (Play(name) && isStream_ && position > 0.0f) VoiceBackend().SetVoicePosition(position);
}

float AudioVOHelper::GetLevel() {
  const Channel channel = Manager().GetVOChannel();
  if (!current_ || !channel) return 0.0f;
  return VoiceBackend().GetChannelLevel(channel);
}

bool AudioLipSync::Setup(int count, const float* thresholds) {
  Release();
  if (count <= 1) return false;
  count_ = count;
  thresholds_.resize(count);
  if (thresholds) {
    thresholds_.assign(thresholds, thresholds + count);
  } else {
    thresholds_[0] = 0.025f;
    thresholds_[count - 1] = 1.0f;
    // Each inner threshold is half the next one plus 0.025: four frames give 0.025, 0.2875, 0.525
    // and 1.0.
    for (int i = count - 2; i >= 1; --i) thresholds_[i] = thresholds_[i + 1] * 0.5f + 0.025f;
  }
  return true;
}

void AudioLipSync::Reset() {
  frame_ = -1;
  lastStep_ = 0;
  smoothed_ = lastChangeTime_ = time_ = accumulator_ = 0.0f;
}

void AudioLipSync::Release() {
  thresholds_.clear();
  count_ = 0;
  Reset();
}

int AudioLipSync::LevelToFrame(float level) const {
  if (level < 0.0f) return frame_ == -1 ? 0 : frame_;
  for (int i = 0; i < count_; ++i) {
    if (level < thresholds_[i]) return i;
  }
  // With the default table for four frames, 0.3 gives frame 2, while 1.0 is below no threshold and
  // ends here as frame 3.
  return level > 0.0f ? count_ - 1 : 0;
}

int AudioLipSync::Update(float dt, float level) {
  if (thresholds_.empty()) return 0;
  const float diff = level - smoothed_;
  const float weight = diff > 0.0f ? 0.75f : 0.5f;
  accumulator_ += dt;
  float smoothed = smoothed_;
  if (frame_ == -1 || accumulator_ > kStep) {
    // Every step weighs against the level at entry, so several steps in one update do not
    // compound as a plain exponential smoothing would.
    const float start = smoothed_;
    float offset = diff;
    do {
      smoothed = (1.0f - weight) * offset + weight * start;
      accumulator_ -= kStep;
      offset = level - smoothed;
    } while (accumulator_ > kStep);
  }
  const int next = LevelToFrame(smoothed);
  time_ += dt;
  smoothed_ = smoothed;
  if (next == frame_) {
    // Staying closed clears the direction, so the mouth can open again without waiting out the
    // hold.
    if (next == 0) {
      lastChangeTime_ = time_;
      lastStep_ = 0;
    }
    return frame_;
  }
  if (frame_ == -1) {
    frame_ = next;
    lastStep_ = next;
    lastChangeTime_ = time_;
    return next;
  }
  const bool reverses = (next < frame_ && lastStep_ > 0) || (next > frame_ && lastStep_ < 0);
  // After a step from frame 1 to 3, frame 2 is refused for half a second, while frame 0 or a wider
  // opening passes at once.
  const bool held = next != 0 && time_ - lastChangeTime_ < kHoldSeconds && reverses;
  if (held) return frame_;
  lastStep_ = next - frame_;
  frame_ = next;
  lastChangeTime_ = time_;
  return next;
}

}  // namespace audio
