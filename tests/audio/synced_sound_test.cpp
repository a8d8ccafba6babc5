#include "audio/synced_sound.h"

#include <optional>

#include "audio/bass_audio.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

constexpr float kLength = 10.0f;

// A ten-second sound on the back end, which runs in real time on the dummy device: positions
// are compared with a margin for the milliseconds a test takes.
class SyncedSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("sounds/ten.wav", audiofx::Text(audiofx::Wav(audiofx::Sine(300, 8000, 80000, 0.5f), 8000, 1, 16)));
    folder_.emplace(dir_.Path());
    audiotest::ResetBackend();
    backend_.Init("", false);
    ASSERT_TRUE(backend_.available);
  }

  void TearDown() override {
    audiotest::ResetBackend();
    folder_.reset();
  }

  audio::Channel Channel(const audio::SyncedSound& sound) { return static_cast<audio::Channel>(sound.GetChannel()); }
  float Position(const audio::SyncedSound& sound) { return backend_.GetChannelPosition(Channel(sound)); }
  bool Plays(const audio::SyncedSound& sound) { return backend_.IsChannelPlaying(Channel(sound)); }

  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
  audio::BassAudio& backend_ = audio::BassAudio::Instance();
};

TEST_F(SyncedSoundTest, StartsInStepAndStopsAtItsEnd) {
  audio::SyncedSound sound("sounds/ten.wav", 0.5f);
  EXPECT_FALSE(sound.IsDisabled());
  sound.Sync(2.0f, false);
  ASSERT_TRUE(Plays(sound));
  EXPECT_FLOAT_EQ(sound.GetLength(), kLength);
  EXPECT_NEAR(Position(sound), 2.0f, 0.1f);  // started and moved in one step

  sound.Stop(false);
  EXPECT_EQ(sound.GetChannel(), -1);
  sound.Sync(12.0f, false);  // played out: not started again
  EXPECT_EQ(sound.GetChannel(), -1);
  sound.Sync(1.0f, false);
  ASSERT_TRUE(Plays(sound));
  const audio::Channel channel = Channel(sound);
  sound.Sync(12.0f, false);  // past the end of a playing sound: stopped
  EXPECT_FALSE(backend_.IsChannelPlaying(channel));
  EXPECT_EQ(sound.GetChannel(), -1);
}

TEST_F(SyncedSoundTest, LoopingAndTolerance) {
  audio::SyncedSound sound("", 0.5f);
  sound.SetSound("sounds/ten.wav", true);
  sound.Sync(1.0f, false);
  sound.Sync(23.0f, false);
  EXPECT_NEAR(Position(sound), 3.0f, 0.1f);

  backend_.SetChannelPosition(Channel(sound), 4.3f);
  sound.Sync(4.6f, false);  // within the tolerance: left alone
  EXPECT_NEAR(Position(sound), 4.3f, 0.1f);
  sound.Sync(4.9f, false);
  EXPECT_NEAR(Position(sound), 4.9f, 0.1f);
}

TEST_F(SyncedSoundTest, HeldTimeline) {
  audio::SyncedSound sound("sounds/ten.wav", 0.5f);
  sound.Sync(3.0f, true);  // a held timeline never starts the sound
  EXPECT_EQ(sound.GetChannel(), -1);
  sound.Sync(3.0f, false);
  ASSERT_TRUE(Plays(sound));
  sound.Sync(5.0f, true);  // behind the held time: goes on
  EXPECT_TRUE(Plays(sound));
  sound.Sync(2.0f, true);  // ahead of it: stopped
  EXPECT_EQ(sound.GetChannel(), -1);
}

TEST_F(SyncedSoundTest, DisabledAndPaused) {
  audio::SyncedSound sound("sounds/ten.wav", 0.5f);
  backend_.PauseAll();
  sound.Sync(1.0f, false);
  EXPECT_EQ(sound.GetChannel(), -1);
  backend_.ResumeAll();

  sound.SetSound("", false);
  EXPECT_TRUE(sound.IsDisabled());
  sound.Sync(1.0f, false);
  EXPECT_EQ(sound.GetChannel(), -1);

  // A sound that cannot start disables the object until the next SetSound.
  sound.SetSound("sounds/none.wav", false);
  sound.Sync(1.0f, false);
  EXPECT_TRUE(sound.IsDisabled());
  sound.SetSound("sounds/ten.wav", false);
  sound.Sync(1.0f, false);
  EXPECT_TRUE(Plays(sound));
  const audio::Channel channel = Channel(sound);

  // Stop with clear leaves an enabled object without a name; its next start fails.
  sound.Stop(true);
  EXPECT_FALSE(backend_.IsChannelPlaying(channel));
  EXPECT_TRUE(sound.GetName().empty());
  EXPECT_FALSE(sound.IsDisabled());
  sound.Sync(1.0f, false);
  EXPECT_TRUE(sound.IsDisabled());
}

}  // namespace
