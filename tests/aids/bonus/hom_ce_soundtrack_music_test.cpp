// The soundtrack player's music over the real room audio: a track becomes the current music,
// the position seeks within it, and silence is the music volume at 0.
#include <gtest/gtest.h>

#include <string>

#include "aids/bonus/hom_ce_soundtrack_ui.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/hom_sys_opt.h"
#include "tests/hom/audio/hom_audio_fixture.h"

namespace {

// Runs the soundtrack player's own Music class against the audio managers: SetUp provides two
// pieces of music and a sound map, and the tests read the outcome back through the shared
// AudioManager and BassAudio instances.
class SoundtrackMusicTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    Music({"theme_main", "waltz"});
    dir_.Write("infos/soundmap.lua", R"(SoundMap = {
      { Name = "theme_main", Type = "music" },
      { Name = "waltz", Type = "music" },
    })");
    // The sound map has to be written before Init; the check after it stops the test early if no
    // provider came of it.
    HOMAudioManager::Instance().Init(hom::HOMSysOpt::kSoundMapFile, false);
    ASSERT_NE(HOMAudioManager::Instance().GetProvider(), nullptr);
  }
  static std::string CurrentMusic() {
    audio::AudioManager& manager = audio::AudioManager::Instance();
    return manager.GetProvider()->GetMusicName(manager.GetCurrentMusic());
  }

  hom::HOMSysOpt options_;
  hom::HOMCESoundtrackUI::Music music_;
};

TEST_F(SoundtrackMusicTest, ATrackBecomesTheMusicAndSeeksWithinIt) {
  music_.Play("waltz");
  music_.Start(false);
  EXPECT_EQ(CurrentMusic(), "waltz");
  const float length = music_.GetLength();
  EXPECT_NEAR(length, 2.0f, 0.05f);
  // Half of a length of about 2 is about 1, which is the position expected below.
  music_.SetPosition(length / 2.0f);
  EXPECT_NEAR(music_.GetPosition(), 1.0f, 0.05f);
  music_.Stop();
  EXPECT_EQ(music_.GetLength(), 0.0f) << "nothing to seek in once stopped";
  // No Play comes before this start, and theme_main rather than the stopped waltz becomes the
  // music.
  music_.Start(true);
  EXPECT_EQ(CurrentMusic(), "theme_main");
}

TEST_F(SoundtrackMusicTest, TheMusicIsSilentAtVolumeZeroUntilUnmuted) {
  audio::BassAudio& backend = audio::BassAudio::Instance();
  backend.SetMusicVolume(60);
  EXPECT_FALSE(music_.IsSilent());
  backend.SetMusicVolume(0);
  EXPECT_TRUE(music_.IsSilent());
  music_.Unmute(75);
  EXPECT_EQ(backend.musicVolume, 75.0f);
  EXPECT_FALSE(music_.IsSilent());
}

}  // namespace
