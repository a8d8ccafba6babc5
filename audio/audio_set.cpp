#include "audio/audio_set.h"

#include "core/log.h"

namespace audio {

AudioSet::~AudioSet() = default;

// Bank files are Lua scripts; until the bank reads them it holds no names, so every sound is
// played from its file.
void AudioSet::Load(const std::string& file, bool /*precache*/) {
  LOG_ERROR("Unable to load audio-set " << file << "!");
}

int64_t AudioSet::Play(const std::string& /*name*/) { return kUnknownName; }

}  // namespace audio
