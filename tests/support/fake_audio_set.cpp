/*
 * Answers plays from the test's table; a name without an entry is still recorded, then gives
 * kUnknownName.
 */
#include "tests/support/fake_audio_set.h"

#include "audio/base_audio.h"

void FakeAudioSet::Load(const std::string& /*file*/, bool /*precache*/) {}

int64_t FakeAudioSet::Play(const std::string& name) {
  played_.push_back(name);
  soundVolumes_.push_back(owner_.soundVolume);
  const auto found = answers_.find(name);
  return found == answers_.end() ? kUnknownName : found->second;
}
