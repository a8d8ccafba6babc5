/*
 * Drives the room audio through its public calls and reads the effect back from the audio
 * manager's loop records, the channel volumes and the back end's fields. A test may first rewrite
 * the sound map, then calls Start, which reads it, and moves the fades on by passing seconds to
 * Update, so the expected levels follow from plain arithmetic. Room audio, manager and back end
 * are single instances for the whole process; the inherited TearDown shuts them down, or loops and
 * volumes would carry over into the next test.
 */
#include "hom/audio/hom_audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "hom/audio/hom_audio.h"
#include "hom/hom_sys_opt.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// System options whose audio data can be refused.
class TestSysOpt : public hom::HOMSysOpt {
 public:
  std::unique_ptr<hom::HOMAudioData> CreateAudioData(const std::string& mapFile) override {
    return refuses ? nullptr : HOMSysOpt::CreateAudioData(mapFile);
  }
  bool refuses = false;
};

// The room audio started on the sample files: "rain" and "wind" are loops, "theme_main" music.
class HOMAudioManagerTest : public homaudiotest::HOMAudioWorld {
 protected:
  // The base must run first: it writes the sound bank and enters the folder in which the relative
  // file names are looked up. Both loops are in that bank, since a loop missing from it gets no
  // row.
  void SetUp() override {
    HOMAudioWorld::SetUp();
    Music({"theme_main"});
    dir_.Write("infos/soundmap.lua", R"(SoundMap = {
      { Name = "theme_main", Type = "music" },
      { Name = "rain", Type = "loop" },
      { Name = "wind", Type = "loop" },
    })");
  }

  // Left to each test instead of SetUp, so that a test can replace the sound map or use the room
  // audio before it starts. Returns void because ASSERT_NE requires it.
  void Start() {
    rooms_.Init(hom::HOMSysOpt::kSoundMapFile, true);
    ASSERT_NE(rooms_.GetProvider(), nullptr);
  }

  // The result is dereferenced unchecked, so the name must be a loop of the sound map and Start
  // must have run.
  const audio::AudioManager::LOOP_DATA& Loop(const std::string& name) {
    return *manager_.GetLoopData(manager_.GetProvider()->FindLoop(name));
  }
  float LoopVolume(const std::string& name) { return audiotest::Volume(Loop(name).channel); }

  TestSysOpt options_;
  HOMAudioManager& rooms_ = HOMAudioManager::Instance();
  audio::AudioManager& manager_ = audio::AudioManager::Instance();
};

TEST_F(HOMAudioManagerTest, StartingMakesTheDataStartsTheBackEndAndTheMainThemeAndShutdownEndsThem) {
  Start();
  audio::BassAudio& backend = audio::BassAudio::Instance();
  EXPECT_TRUE(backend.available);
  EXPECT_TRUE(rooms_.UsesGenericSounds());
  EXPECT_EQ(manager_.GetProvider(), rooms_.GetProvider());
  EXPECT_EQ(manager_.GetProvider()->GetMusicName(manager_.GetCurrentMusic()), "theme_main");
  EXPECT_TRUE(backend.IsChannelPlaying(backend.musicChannel));

  rooms_.Shutdown();
  EXPECT_EQ(rooms_.GetProvider(), nullptr);
  EXPECT_EQ(manager_.GetProvider(), nullptr);
  EXPECT_FALSE(backend.available);
  rooms_.Shutdown();  // a second shutdown finds nothing to do
  EXPECT_FALSE(backend.available);

  // Refused audio data: nothing starts.
  options_.refuses = true;
  rooms_.Init(hom::HOMSysOpt::kSoundMapFile, true);
  EXPECT_EQ(rooms_.GetProvider(), nullptr);
  EXPECT_FALSE(backend.available);
}

TEST_F(HOMAudioManagerTest, AnAmbientLoopStoppedWhileFadingInFadesOutFromTheLevelItReached) {
  Start();
  rooms_.StartAmbientLoop("rain", 2.0f);
  // The same loop in another case, still fading in, adds neither a second entry nor a second
  // reference.
  rooms_.StartAmbientLoop("RAIN", 2.0f);
  ASSERT_EQ(rooms_.GetAmbientLoops().size(), 1u);
  EXPECT_EQ(Loop("rain").refCount, 1);
  const float start = LoopVolume("rain");
  // A quarter of the two seconds brings the level to 0.25, which is 25 times the 0.01 it began at;
  // comparing ratios cancels the loop's own volume.
  rooms_.Update(0.5f);
  const float quarter = LoopVolume("rain");
  EXPECT_NEAR(quarter / start, 25.0f, 0.01f);  // from the level 0.01 to 0.25

  // Two seconds is the time for a whole fade, so the way down from 0.25 takes only half a second:
  // 0.125 after 0.25 s, and silence before the further 0.3 s are over.
  rooms_.StopAmbientLoop("rain", 2.0f);
  rooms_.Update(0.25f);
  EXPECT_NEAR(LoopVolume("rain") / quarter, 0.5f, 0.001f);  // half-way out after a quarter second
  rooms_.Update(0.3f);
  EXPECT_TRUE(rooms_.GetAmbientLoops().empty());
  EXPECT_EQ(Loop("rain").refCount, 0);
  EXPECT_EQ(Loop("rain").channel, 0u);
}

TEST_F(HOMAudioManagerTest, AmbientLoopsFadeInToFullAndStopAtOnceOnReset) {
  Start();
  rooms_.StartAmbientLoop("rain", 1.0f);
  rooms_.StartAmbientLoop("wind", 1.0f);
  rooms_.Update(0.5f);
  const float half = LoopVolume("rain");
  // 1.1 s in all passes the one-second fade; the level is held at 1, twice the 0.5 read before,
  // not 2.2 times.
  rooms_.Update(0.6f);
  EXPECT_EQ(rooms_.GetAmbientLoops()[0].state, HOMAudioManager::AMBIENT_LOOP::kPlaying);
  EXPECT_NEAR(LoopVolume("rain") / half, 2.0f, 0.001f);
  EXPECT_TRUE(rooms_.IsAmbientLoop("Wind"));
  EXPECT_FALSE(rooms_.IsAmbientLoop(""));

  rooms_.Reset(false);
  EXPECT_EQ(rooms_.GetAmbientLoops().size(), 2u);
  rooms_.Reset(true);
  EXPECT_TRUE(rooms_.GetAmbientLoops().empty());
  EXPECT_EQ(Loop("rain").refCount, 0);
  EXPECT_EQ(Loop("wind").refCount, 0);
}

TEST_F(HOMAudioManagerTest, ActiveLoopsSoundWhileAnOwnerHoldsThem) {
  Start();
  // Owners are told apart by address, so the equal values do not matter.
  const int room = 0;
  const int item = 0;
  rooms_.StartActiveLoop("rain", &room);
  rooms_.StartActiveLoop("Rain", &item);
  // An owner that already holds the loop is not counted again: three starts, two owners, two
  // references.
  rooms_.StartActiveLoop("rain", &item);
  EXPECT_EQ(Loop("rain").refCount, 2);
  EXPECT_EQ(rooms_.FindActiveLoop("rain")->owners.size(), 2u);

  const int stranger = 0;
  rooms_.StopActiveLoop("rain", &stranger);
  EXPECT_EQ(Loop("rain").refCount, 2);
  rooms_.StopActiveLoop("rain", &item);
  EXPECT_EQ(Loop("rain").refCount, 1);
  EXPECT_NE(Loop("rain").channel, 0u);

  // Released without stopping, the loop record goes but the sound keeps its reference.
  rooms_.StartActiveLoop("wind", &item);
  rooms_.ReleaseOwner(&item, false);
  EXPECT_EQ(rooms_.FindActiveLoop("wind"), nullptr);
  EXPECT_EQ(Loop("wind").refCount, 1);
  rooms_.ReleaseOwner(&room, true);
  EXPECT_EQ(rooms_.FindActiveLoop("rain"), nullptr);
  EXPECT_EQ(Loop("rain").refCount, 0);

  LogCapture log;
  rooms_.StartActiveLoop("rain", nullptr);
  rooms_.StopActiveLoop("rain", nullptr);
  EXPECT_EQ(log.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);
  // An ambient loop of the same name shuts the active one out; the single reference left at the
  // end is the ambient one.
  rooms_.StartAmbientLoop("rain", 1.0f);
  rooms_.StartActiveLoop("rain", &room);
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Sound rain is being used as ambient loop; ignoring this EVENT_ACTIVELOOP event!!!"));
  EXPECT_EQ(rooms_.FindActiveLoop("rain"), nullptr);
  EXPECT_EQ(Loop("rain").refCount, 1);
}

TEST_F(HOMAudioManagerTest, AFadeBegunBeforeTheAudioStartedEndsWithTheRun) {
  // A video mutes the music even in a run whose room audio never started.
  audio::BassAudio& backend = audio::BassAudio::Instance();
  backend.SetMusicVolume(70);
  rooms_.SetMusicMuted(true);
  rooms_.Update(0.25f);
  rooms_.Shutdown();

  Start();
  backend.SetMusicVolume(80);
  rooms_.SetMusicMuted(true);
  rooms_.Update(1.0f);
  EXPECT_EQ(backend.musicVolume, 0.0f);
  rooms_.SetMusicMuted(false);
  rooms_.Update(1.0f);
  EXPECT_EQ(backend.musicVolume, 80.0f) << "the next run's unmute goes back to its own volume";
}

TEST_F(HOMAudioManagerTest, MutingFadesTheMusicVolumeDownAndBackAndTheSliderEndsTheFade) {
  Start();
  audio::BassAudio& backend = audio::BassAudio::Instance();
  backend.SetMusicVolume(80);
  EXPECT_FALSE(rooms_.IsMusicMuted());
  rooms_.SetMusicMuted(true);
  EXPECT_TRUE(rooms_.IsMusicMuted());
  rooms_.Update(0.5f);
  EXPECT_EQ(backend.musicVolume, 40.0f);
  rooms_.SetMusicMuted(true);  // already fading to silence
  // Had the second request begun a new fade from 40, the volume would be 30 now.
  rooms_.Update(0.25f);
  EXPECT_EQ(backend.musicVolume, 20.0f);

  // Unmuting during the fade goes back up to the volume it had, from where it is.
  rooms_.SetMusicMuted(false);
  EXPECT_FALSE(rooms_.IsMusicMuted());
  // The way back also takes one second, from 20 to 80: half of it gives 50, and the extra 0.1 s
  // does not go past 80.
  rooms_.Update(0.5f);
  EXPECT_EQ(backend.musicVolume, 50.0f);
  rooms_.Update(0.6f);
  EXPECT_EQ(backend.musicVolume, 80.0f);
  rooms_.SetMusicMuted(false);  // not muted: a fade from the volume to itself
  rooms_.Update(0.5f);
  EXPECT_EQ(backend.musicVolume, 80.0f);

  // The player moves the volume during a fade: the fade ends where it is.
  rooms_.SetMusicMuted(true);
  rooms_.Update(0.25f);
  EXPECT_EQ(backend.musicVolume, 60.0f);
  // Set on the back end directly, with no call to the room audio; the next Update must give way,
  // not write its own value over 30.
  backend.SetMusicVolume(30);
  rooms_.Update(0.25f);
  EXPECT_EQ(backend.musicVolume, 30.0f);
  EXPECT_FALSE(rooms_.IsMusicMuted());
  rooms_.Update(1.0f);
  EXPECT_EQ(backend.musicVolume, 30.0f);
}

TEST_F(HOMAudioManagerTest, MusicStartsOnceAndASetIsLeftForPlainMusic) {
  Music({"cave"});
  dir_.Write("infos/soundmap.lua", R"(SoundMap = {
    { Name = "theme_main", Type = "music", Set = "day" },
    { Name = "cave", Type = "music" },
  })");
  Start();
  // The set's one track is the theme that Start already plays, so leaving the set for that theme
  // must keep the channel.
  rooms_.PlaySoundSet("day", false);
  ASSERT_TRUE(rooms_.GetProvider()->HasMusicSet());
  audio::BassAudio& backend = audio::BassAudio::Instance();
  const audio::Channel theme = backend.musicChannel;
  rooms_.PlayMusic("THEME_MAIN", "");
  EXPECT_FALSE(rooms_.GetProvider()->HasMusicSet());
  EXPECT_EQ(backend.musicChannel, theme);  // already the current music: not started again
  rooms_.PlayMusic("cave", "");
  EXPECT_EQ(manager_.GetProvider()->GetMusicName(manager_.GetCurrentMusic()), "cave");
  EXPECT_NE(backend.musicChannel, theme);
}

}  // namespace
