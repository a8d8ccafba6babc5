// The hidden-object game state's own music: the override first, else the state's music.

#include <gtest/gtest.h>

#include <string>

#include "hom/hom_sys_opt.h"
#include "hom/states/hom_game_state.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/fake_game_state.h"

namespace {

// A state whose music names the test sets.
class MusicState : public RecordingGameState {
 public:
  explicit MusicState(StateJournal& journal) : RecordingGameState(journal) {}
  std::string GetOverrideMusicName() override { return overrideMusic; }
  std::string GetMusicName() override { return music; }
  std::string GetSecondMusicName() override { return second; }

  // All three names start empty, and an empty name stands for no music, so a fresh state asks for
  // nothing.
  std::string overrideMusic;
  std::string music;
  std::string second;
};

// The room audio started on "theme_main", with "cave" and "storm" beside it.
class HOMGameStateMusicTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    Music({"theme_main", "cave", "storm"});
    dir_.Write("infos/soundmap.lua", R"(SoundMap = {
      { Name = "theme_main", Type = "music" },
      { Name = "cave", Type = "music" },
      { Name = "storm", Type = "music" },
    })");
    // The music files and the sound map are written before this call, because the manager reads
    // them while it starts.
    HOMAudioManager::Instance().Init(hom::HOMSysOpt::kSoundMapFile, true);
    ASSERT_NE(HOMAudioManager::Instance().GetProvider(), nullptr);
  }

  // Goes from the current music's handle to its name through the provider, so the tests compare
  // names. The provider is used without a null check; the assertion in SetUp covers that.
  std::string CurrentMusic() const {
    audio::AudioManager& manager = audio::AudioManager::Instance();
    return manager.GetProvider()->GetMusicName(manager.GetCurrentMusic());
  }

  hom::HOMSysOpt options_;
  StateJournal journal_;
  // Holds a reference to journal_, which therefore has to be declared above it.
  MusicState state_{journal_};
};

TEST_F(HOMGameStateMusicTest, TheOverrideMusicComesFirstAndWithoutNamesNothingChanges) {
  state_.PlayStateMusic(HOMGameState::SecondMusic::kPlay);
  EXPECT_EQ(CurrentMusic(), "theme_main");

  state_.music = "cave";
  state_.PlayStateMusic(HOMGameState::SecondMusic::kLeaveOut);
  EXPECT_EQ(CurrentMusic(), "cave");

  // The state's own music is still "cave" here, so hearing "storm" shows that the override wins
  // over a name that is also set.
  state_.overrideMusic = "storm";
  state_.PlayStateMusic(HOMGameState::SecondMusic::kLeaveOut);
  EXPECT_EQ(CurrentMusic(), "storm");
}

}  // namespace
