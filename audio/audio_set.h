#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/named_set.h"

namespace audio {

class Audio;
class AudioSubset;

// The sound bank: sound names independent of their files, owned by the audio back end, which
// loads it at start-up and asks it first whenever a sound is played by name. Entries that share
// a name form a group; playing the name plays one of them, chosen at random.
class AudioSet : public num::NamedSet<AudioSubset> {
 public:
  // What Play answers for a name the bank does not hold, or whose chosen entry is broken.
  static constexpr int64_t kUnknownName = -1;

  struct ENTRY {
    std::string fileName;
    std::string title;
    uint32_t soundHandle = 0;
    float bias = 1.0f;
    float pitchRand = 0.0f;
    float pitchRandMin = 0.0f;
    float pitchRandMax = 0.0f;
    uint32_t length = 0;
    int forceCache = -1;
    bool broken = false;
    bool localized = false;
  };

  explicit AudioSet(Audio& owner);
  ~AudioSet() override;

  // Runs the bank file's "SoundBank" table; with precache, entries whose ForceCache leaves it
  // open are loaded at once (ForceCache above 0 always is).
  virtual void Load(const std::string& file, bool precache);
  // A channel playing one of the name's entries, 0 when it did not start, kUnknownName when the
  // bank has no such name or the chosen entry is broken.
  virtual int64_t Play(const std::string& name);
  // Loads every entry of the group that is neither loaded nor broken.
  void PrecacheSubset(AudioSubset& group);
  // Stops and frees the samples of localized entries, so that their next play loads the file of
  // the language now set.
  void ResetLocalized();

  // The file an entry is read from: a localized entry lives in the current language's folder.
  static std::string EntryPath(const ENTRY& entry);

 protected:
  Audio& owner_;

 private:
  // The entry's frequency factor for one play; 0 when its pitch is not randomised.
  static float PitchFactor(const ENTRY& entry);
};

// One group of the bank: the entries of one name, in file order.
class AudioSubset {
 public:
  std::string name;
  // The Version of the group's first entry.
  std::string version;
  std::vector<AudioSet::ENTRY> entries;
};

}  // namespace audio
