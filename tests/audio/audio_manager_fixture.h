#pragma once

#include <gtest/gtest.h>
#include <optional>

#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "audio/audio_set.h"
#include "audio/bass_audio.h"
#include "core/random.h"
#include "platform/bass/bass.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/fake_audio_host.h"
#include "tests/support/fake_audio_provider.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace audiotest {

constexpr uint32_t kRate = 22050;

inline std::string Wav(float seconds) {
  return audiofx::Text(audiofx::Wav(audiofx::Sine(600, kRate, static_cast<size_t>(seconds * kRate), 0.8f), kRate, 1, 16));
}

inline std::string Ogg(float seconds, uint32_t rate = kRate) {
  return audiofx::Text(audiofx::OggVorbis(audiofx::Sine(440, rate, static_cast<size_t>(seconds * rate), 0.5f), rate, 1));
}

inline float Volume(audio::Channel channel) {
  float volume = -1.0f;
  bass::ChannelGetAttribute(channel, bass::kAttribVol, &volume);
  return volume;
}

// The process's back end as it was before its first start, so that each test starts afresh.
inline void ResetBackend() {
  audio::BassAudio& backend = audio::BassAudio::Instance();
  backend.Shutdown();
  backend.soundBank.reset();
  backend.samples.Clear();
  backend.brokenSamples.Clear();
  backend.soundVolume = backend.musicVolume = backend.voiceVolume = audio::Audio::kDefaultVolume;
  backend.musicChannel = backend.oldMusicChannel = backend.voiceChannel = 0;
  backend.musicIsStream = backend.oldMusicIsStream = backend.voiceIsStream = false;
  backend.currentMusicFile.clear();
  backend.voiceFile.clear();
  backend.deferredOps.clear();
  backend.paused = false;
}

// A game folder of sounds, music and voice-over files, an application host with the window
// focused, and a manager started on the dummy device with a provider the test fills in.
//   bank names: "click" (0.3 s), "long" (3 s, bias 0.5), "hum" (0.2 s)
//   music/a.ogg, music/b.ogg (6 s), music/sting.ogg (2 s); vo/line.ogg (15 s), vo/hello.ogg,
//   ce_vo/extra.ogg, ce_vo/line.ogg (a second file of one title) and vo/bad.ogg (corrupt)
class AudioWorld : public ::testing::Test {
 protected:
  explicit AudioWorld(audio::AudioManager& manager) : manager_(manager) {}

  void SetUp() override {
    static const std::string music = Ogg(6.0f);
    static const std::string sting = Ogg(2.0f);
    static const std::string line = Ogg(15.0f, 11025);
    dir_.Write("sounds/click.wav", Wav(0.3f));
    dir_.Write("sounds/long.wav", Wav(3.0f));
    dir_.Write("sounds/hum.wav", Wav(0.2f));
    dir_.Write("sounds/soundbank.lua", R"(SoundBank = {
      { Name = "click", Filename = "sounds/click.wav" },
      { Name = "long", Filename = "sounds/long.wav", SoundBias = 0.5 },
      { Name = "hum", Filename = "sounds/hum.wav" },
    })");
    dir_.Write("music/a.ogg", music);
    dir_.Write("music/b.ogg", music);
    dir_.Write("music/sting.ogg", sting);
    dir_.Write("vo/line.ogg", line);
    dir_.Write("vo/hello.ogg", sting);
    dir_.Write("vo/bad.ogg", "OggS but not really");
    dir_.Write("ce_vo/extra.ogg", sting);
    dir_.Write("ce_vo/line.ogg", sting);
    folder_.emplace(dir_.Path());
    CRandSeed(1);
    ResetBackend();
  }

  void TearDown() override {
    manager_.Release();
    ResetBackend();
    folder_.reset();
  }

  // Hands the provider to the manager, which owns it from then on.
  bool Start(bool startMusic = false) {
    return manager_.Init(owned_.release(), audio::AudioManager::ProviderOwnership::kManagerDeletes, startMusic);
  }

  audio::BassAudio& Backend() { return audio::BassAudio::Instance(); }

  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
  FakeAudioHost host_;
  std::unique_ptr<FakeAudioProvider> owned_ = std::make_unique<FakeAudioProvider>();
  FakeAudioProvider& provider_ = *owned_;
  audio::AudioManager& manager_;
};

}  // namespace audiotest
