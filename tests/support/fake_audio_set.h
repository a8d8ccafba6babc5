#pragma once

#include <map>
#include <string>
#include <vector>

#include "audio/audio_set.h"

// A sound bank that answers Play from a table and records the names asked for, with the back
// end's sound volume at the time of each play.
class FakeAudioSet : public audio::AudioSet {
 public:
  FakeAudioSet(audio::Audio& owner, std::map<std::string, int64_t> answers)
      : AudioSet(owner), answers_(std::move(answers)) {}

  void Load(const std::string& file, bool precache) override;
  int64_t Play(const std::string& name) override;

  const std::vector<std::string>& Played() const { return played_; }
  const std::vector<float>& PlayedAtSoundVolume() const { return soundVolumes_; }

 private:
  std::map<std::string, int64_t> answers_;
  std::vector<std::string> played_;
  std::vector<float> soundVolumes_;
};
