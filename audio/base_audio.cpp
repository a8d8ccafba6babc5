/*
 * Supplies what back ends share: finding a sound by name, loading it once and owning the sound
 * bank. PlaySound asks the bank first; failing that, LoadSound goes through the samples cache, the
 * set of failed names and finally the file, and the back end's own PlaySample starts the result.
 * Many of the other methods are neutral defaults that answer 0 or false or do nothing, for a back
 * end to override where it can do more.
 */
#include "audio/base_audio.h"

#include "audio/audio_set.h"
#include "core/hash_name.h"
#include "core/vfs.h"

namespace audio {

Audio::Audio() = default;

Audio::~Audio() = default;

void Audio::Init(const std::string& bank, bool precache) {
  bankFile = bank;
  if (!bankFile.empty()) LoadSoundBank(bankFile, precache);
}

// A second call changes nothing until soundBank has been reset, even with another file name.
void Audio::LoadSoundBank(const std::string& file, bool precache) {
  if (soundBank) return;  // one bank a run
  soundBank = std::make_unique<AudioSet>(*this);
  soundBank->Load(file, precache);
}

bool Audio::ReadSoundFile(const std::string& name, vfs::FileData& out) {
  return vfs::VFS::Instance().ReadFile(name, out);
}

void Audio::Update(float /*dt*/) {}

SoundHandle Audio::LoadSound(const std::string& name, bool loop) {
  if (!available) return 0;
  // The handle is computed from the name, so it is the same whether or not the sound is loaded. On
  // a cache hit the loop argument has no effect; the first load decided it.
  const uint32_t hash = HashName(name, true);
  // A cached record answers even while its library sample is released; playing reloads it.
  if (samples.FindHash(hash)) return hash;
  if (brokenSamples.HasEntry(name.c_str())) return 0;
  vfs::FileData data;
  SoundHandle sound = 0;
  if (ReadSoundFile(name, data)) sound = LoadSample(data, loop);
  // A name that failed is not read again until this set is cleared.
  if (sound == 0) brokenSamples.Insert(name, std::make_unique<BrokenSamples>());
  return sound;
}

void Audio::StopAllMusic() {
  if (available) StopMusic();
}

Channel Audio::PlayMusicSample(SoundHandle /*sound*/, float /*gain*/, bool /*loop*/) { return 0; }

Channel Audio::PlaySound(const std::string& name, float volume) {
  if (!available) return 0;
  if (soundBank) {
    // The 64-bit result keeps kUnknownName, -1, apart from any 32-bit channel. Both it and 0 fall
    // through to the file of that name.
    const int64_t channel = soundBank->Play(name);
    if (channel != 0 && channel != AudioSet::kUnknownName) return static_cast<Channel>(channel);
  }
  const SoundHandle sound = LoadSound(name, false);
  return sound ? PlaySample(sound, volume) : 0;
}

bool Audio::SupportsMusicFade() { return false; }

Channel Audio::PlayMusicFade(const std::string& file, float /*fadeOutTime*/, float /*fadeInTime*/, float gain,
                             bool loop) {
  // Without fade support the change is immediate and both times are dropped.
  return PlayMusic(file, gain, loop);
}

bool Audio::UsesStreams() { return false; }

Channel Audio::PlayVoice(const std::string& file, float volume) { return PlaySound(file, volume); }

void Audio::StopChannel2(Channel channel) { StopChannel(channel); }

void Audio::SetSoundVolume(int volume) { soundVolume = static_cast<float>(volume); }

void Audio::SetMusicVolume(int volume) { musicVolume = static_cast<float>(volume); }

void Audio::SetVoiceVolume(int volume) { voiceVolume = static_cast<float>(volume); }

float Audio::GetMusicPosition() { return 0.0f; }

void Audio::SetMusicPosition(float /*seconds*/) {}

uint32_t Audio::GetMusicPositionBytes() { return 0; }

bool Audio::SetMusicPositionBytes(uint32_t /*bytes*/) { return false; }

float Audio::GetMusicLength() { return 0.0f; }

float Audio::GetVoicePosition() { return 0.0f; }

void Audio::SetVoicePosition(float /*seconds*/) {}

uint32_t Audio::GetVoicePositionBytes() { return 0; }

bool Audio::SetVoicePositionBytes(uint32_t /*bytes*/) { return false; }

float Audio::GetVoiceLength() { return 0.0f; }

float Audio::GetChannelLevel(Channel /*channel*/) { return 0.0f; }

float Audio::GetChannelLength(Channel /*channel*/) { return 0.0f; }

float Audio::GetChannelPosition(Channel /*channel*/) { return 0.0f; }

void Audio::SetChannelPosition(Channel /*channel*/, float /*seconds*/) {}

void Audio::FreeUnusedSamples() {}

void Audio::FreeSample(SoundHandle /*sound*/) {}

void Audio::PrecacheSoundBank() {
  if (!soundBank) return;
  for (const auto& group : *soundBank) soundBank->PrecacheSubset(*group.second);
}

void Audio::GetSoundBankStats(int& count, uint32_t& bytes) const {
  count = 0;
  bytes = 0;
  if (!soundBank) return;
  for (const auto& group : *soundBank) {
    for (const AudioSet::ENTRY& entry : group.second->entries) {
      ++count;
      // Entries whose length is still 0 are counted but add no bytes.
      bytes += entry.length;
    }
  }
}

}  // namespace audio
