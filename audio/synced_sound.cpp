/*
 * Keeps one sound aligned with an outside clock: each Sync compares the channel's position with
 * the given time and starts, seeks or stops the channel to match. A failed start disables the
 * object until SetSound gives it another name. All sound goes through the shared back end.
 */
#include "audio/synced_sound.h"

#include <cmath>

#include "audio/bass_audio.h"

namespace audio {
namespace {

Audio& SyncedSoundBackend() { return BassAudio::Instance(); }

}  // namespace

SyncedSound::SyncedSound(const std::string& name, float tolerance) : tolerance_(tolerance) {
  if (!name.empty()) SetSound(name, false);
}

SyncedSound::~SyncedSound() { Stop(true); }

void SyncedSound::StopChannel() {
  if (channel_ != -1) SyncedSoundBackend().StopChannel(static_cast<Channel>(channel_));
  channel_ = -1;
}

void SyncedSound::Stop(bool clear) {
  if (disabled_) return;
  StopChannel();
  if (clear) {
    name_.clear();
    length_ = 0.0f;
  }
}

void SyncedSound::SetSound(const std::string& name, bool looping) {
  // Stop returns early while disabled, so name and length are set again below.
  Stop(true);
  name_ = name;
  length_ = 0.0f;
  looping_ = looping;
  disabled_ = name.empty();
}

void SyncedSound::Sync(float time, bool hold) {
  Audio& backend = SyncedSoundBackend();
  if (disabled_ || backend.paused) return;
  if (channel_ == -1 || !backend.IsChannelPlaying(static_cast<Channel>(channel_))) {
    if (hold) return;
    // Without this test a finished one-shot would restart on the next frame; the length is 0 until
    // the first start.
    if (!looping_ && length_ > 0.0f && time > length_) return;  // played out
    const Channel started = backend.PlaySound(name_, 1.0f);
    if (started == 0) {
      disabled_ = true;
      return;
    }
    channel_ = started;
    length_ = backend.GetChannelLength(started);
  }
  const Channel channel = static_cast<Channel>(channel_);
  const float position = backend.GetChannelPosition(channel);
  if (length_ > 0.0f && time > length_) {
    if (!looping_) {
      StopChannel();
      return;
    }
    // With a length of 4 s, time 9 becomes 1.
    time = std::fmod(time, length_);
  }
  if (hold) {
    if (position > time) StopChannel();  // ahead of a held timeline
    return;
  }
  // Smaller drift is left alone, sparing a seek every frame.
  if (std::fabs(position - time) > tolerance_) backend.SetChannelPosition(channel, time);
}

}  // namespace audio
