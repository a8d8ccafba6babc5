#pragma once

#include <string>

#include "audio/base_audio.h"

namespace audio {

// One sound kept in step with a timeline whose clock is not the sound's own: the owner hands it
// the timeline's time every frame, and it starts the sound when needed, keeps the channel within
// a tolerance of that time, loops or stops it at its end, and stops it when the held timeline is
// behind it.
class SyncedSound {
 public:
  SyncedSound(const std::string& name, float tolerance);
  ~SyncedSound();
  SyncedSound(const SyncedSound&) = delete;
  SyncedSound& operator=(const SyncedSound&) = delete;

  // An empty name disables the object.
  void SetSound(const std::string& name, bool looping);
  // hold: the timeline does not advance in this frame.
  void Sync(float time, bool hold);
  // clear also forgets the sound's name and length.
  void Stop(bool clear);

  const std::string& GetName() const { return name_; }
  int64_t GetChannel() const { return channel_; }
  float GetLength() const { return length_; }
  bool IsDisabled() const { return disabled_; }

 private:
  void StopChannel();

  std::string name_;
  int64_t channel_ = -1;
  float tolerance_;
  float length_ = 0.0f;
  bool looping_ = false;
  bool disabled_ = true;
};

}  // namespace audio
