#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/random.h"
#include "hom/audio/hom_audio_manager.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/support/fake_audio_host.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace homaudiotest {

// A game folder whose sound bank names "door", "Door", "bell", "chime", "rain" and "wind"
// (short and long sounds), with music files written by Music, the process's audio manager and
// back end reset around each test, and an application whose window has the focus.
class HOMAudioWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    static const std::string hum = audiotest::Wav(0.2f);
    static const std::string long_ = audiotest::Wav(10.0f);
    dir_.Write("sounds/hum.wav", hum);
    dir_.Write("sounds/long.wav", long_);
    dir_.Write("sounds/soundbank.lua", R"(SoundBank = {
      { Name = "door", Filename = "sounds/hum.wav" },
      { Name = "Door", Filename = "sounds/hum.wav" },
      { Name = "bell", Filename = "sounds/hum.wav" },
      { Name = "chime", Filename = "sounds/hum.wav" },
      { Name = "rain", Filename = "sounds/long.wav" },
      { Name = "wind", Filename = "sounds/long.wav" },
    })");
    folder_.emplace(dir_.Path());
    CRandSeed(7);
    audiotest::ResetBackend();
  }

  void TearDown() override {
    HOMAudioManager::Instance().Reset(true);
    HOMAudioManager::Instance().Shutdown();
    audio::AudioManager::Instance().Release();
    audiotest::ResetBackend();
    folder_.reset();
  }

  // One playable music file per name, in "music/".
  void Music(std::initializer_list<const char*> names) {
    static const std::string music = audiotest::Ogg(2.0f);
    for (const char* name : names) dir_.Write(std::string("music/") + name + ".ogg", music);
  }

  // The music "theme_main", "forest" (the set "woods") and "night" and the sting "fanfare", their
  // files written, and the loops named, in the sound map.
  void ForestMusicAndLoops(std::initializer_list<const char*> loops) {
    Music({"theme_main", "forest", "night", "fanfare"});
    std::string map = R"(SoundMap = {
      { Name = "theme_main", Type = "music" },
      { Name = "forest", Type = "music", Set = "woods" },
      { Name = "night", Type = "music" },
      { Name = "fanfare", Type = "sting" },
)";
    for (const char* loop : loops) map += std::string("      { Name = \"") + loop + "\", Type = \"loop\" },\n";
    dir_.Write("infos/soundmap.lua", map + "    }");
  }

  // The sound events asked for since the last call, in row order; they are then played and
  // stopped, so that the next request of the same sound counts again.
  static std::vector<std::string> TakeSounds() {
    std::vector<std::string> names;
    audio::AudioManager& manager = audio::AudioManager::Instance();
    audio::AudioProvider* provider = manager.GetProvider();
    if (!provider) return names;
    for (int row = 0; row < provider->GetEventCount(); ++row) {
      if (manager.GetEventData(row)->pending > 0) names.push_back(provider->GetEventName(row));
    }
    manager.ProcessSoundEvents();
    manager.StopAllSounds();
    return names;
  }

  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
  FakeAudioHost host_;
};

}  // namespace homaudiotest
