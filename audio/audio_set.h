#pragma once

#include <cstdint>
#include <string>

namespace audio {

class Audio;

// The sound bank: sound names independent of their files, owned by the audio back end, which
// loads it at start-up and asks it first whenever a sound is played by name.
class AudioSet {
 public:
  // What Play answers for a name the bank does not hold.
  static constexpr int64_t kUnknownName = -1;

  explicit AudioSet(Audio& owner) : owner_(owner) {}
  virtual ~AudioSet();
  AudioSet(const AudioSet&) = delete;
  AudioSet& operator=(const AudioSet&) = delete;

  // Reads the bank file; with precache every entry's sound is loaded at once.
  virtual void Load(const std::string& file, bool precache);
  // A channel playing the name's sound, 0 when it did not start, kUnknownName when the bank
  // has no such name.
  virtual int64_t Play(const std::string& name);

 protected:
  Audio& owner_;
};

}  // namespace audio
