// TRIGGER_SOUND: each kind of Var2 reaches the audio its own way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/actions/hom_actions_media.h"
#include "hom/audio/hom_audio.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

namespace {

using Sounds = std::vector<std::string>;

// The room audio started on a bank of instant sounds and the loop "rain", the music
// "theme_main", "forest" (the set "woods") and "night", the sting "fanfare", and the sound table's
// event "knock", which sounds "chime" when activated.
class HOMActionsSoundTest : public homaudiotest::HOMAudioWorld {
 protected:
  // The base class sets up the audio world first, and the sound table is handed over before the
  // room audio is started. The provider is asserted because the tests use it without checking. The
  // closing TakeSounds throws away whatever the start played, so each test sees only its own
  // sounds.
  void SetUp() override {
    HOMAudioWorld::SetUp();
    ForestMusicAndLoops({"rain"});
    dir_.Write("infos/sounds.lua", R"(Sounds = { { Name = "knock", Type = "event", OnActivate = "chime" } })");
    sounds_ = DataFolder::Read<hom::SoundData>();
    rooms_.UseSoundTable(sounds_.get());
    rooms_.Init(hom::HOMSysOpt::kSoundMapFile, false);
    ASSERT_NE(rooms_.GetProvider(), nullptr);
    TakeSounds();
  }
  // The manager is a singleton and outlives the fixture, so it must let go of the table before
  // sounds_ is destroyed. The base class is torn down last, as it was set up first.
  void TearDown() override {
    rooms_.UseSoundTable(nullptr);
    hom::HOMActionRegistry::Instance().Reset();
    HOMAudioWorld::TearDown();
  }

  void Run(const std::string& text) { room_.RunActions(text, nullptr, hom::ActionTiming::kNow, std::string()); }
  std::string CurrentMusic() { return manager_.GetProvider()->GetMusicName(manager_.GetCurrentMusic()); }
  // The name must be a loop of the bank, since the data looked up is used without a check.
  int LoopReferences(const std::string& name) {
    return manager_.GetLoopData(manager_.GetProvider()->FindLoop(name))->refCount;
  }

  hom::HOMSysOpt options_;
  HOMAudioManager& rooms_ = HOMAudioManager::Instance();
  audio::AudioManager& manager_ = audio::AudioManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  hom::HOMRoom room_;
  LogCapture log_;
};

TEST_F(HOMActionsSoundTest, PlainAndInstantSoundsAndRoomEventsPlayTheirSoundEvent) {
  const struct {
    const char* text;
    Sounds played;
  } cases[] = {
      {"TRIGGER_SOUND[door]", {"door"}},
      {"TRIGGER_SOUND[bell|instant]", {"bell"}},
      {"TRIGGER_SOUND[bell|whatever]", {"bell"}},
      {"TRIGGER_SOUND[knock|EVENT]", {"chime"}},
  };
  // An unknown Var2 such as "whatever" falls back to a plain sound, and "EVENT" is matched
  // whatever its case. The event row plays "chime" and not "knock", because the table's OnActivate
  // names the sound.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Run(c.text);
    EXPECT_EQ(TakeSounds(), c.played);
  }
  EXPECT_EQ(CurrentMusic(), "theme_main");
  EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 0);
}

TEST_F(HOMActionsSoundTest, MusicStingsAndLoopsGoToTheMusicAndLoopsWithAWarningForTheLoop) {
  audio::BassAudio& backend = audio::BassAudio::Instance();
  Run("TRIGGER_SOUND[night|music]");
  EXPECT_EQ(CurrentMusic(), "night");
  EXPECT_NE(backend.currentMusicFile.find("night"), std::string::npos) << "at once";

  // A sting takes over the backend's music file but not the manager's idea of the current music,
  // which stays "night".
  Run("TRIGGER_SOUND[fanfare|Sting]");
  EXPECT_NE(backend.currentMusicFile.find("fanfare"), std::string::npos);
  EXPECT_EQ(CurrentMusic(), "night");
  EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 0);

  // The loop does start, with one reference; the warning is a comment in the log and stops
  // nothing.
  Run("TRIGGER_SOUND[rain|loop]");
  EXPECT_EQ(LoopReferences("rain"), 1);
  EXPECT_EQ(log_.Count(MSG_COMMENT,
                       "You are using TRIGGER_SOUND to start a loop -- are you sure you know what you are doing?"),
            1);
  EXPECT_EQ(TakeSounds(), Sounds{});
}

TEST_F(HOMActionsSoundTest, ASetIsSelectedAndReselectedWhenCurrentOnlyWithVar3) {
  Run("TRIGGER_SOUND[woods|set]");
  EXPECT_TRUE(rooms_.GetProvider()->HasMusicSet());
  EXPECT_EQ(CurrentMusic(), "forest");
  // Plays another track without leaving the set, so the set is still current while its music is
  // not. Choosing it again then changes nothing, and only a filled Var3 brings "forest" back.
  manager_.PlayMusic("night", true);
  Run("TRIGGER_SOUND[woods|set]");
  EXPECT_EQ(CurrentMusic(), "night") << "the set is current already";
  Run("TRIGGER_SOUND[woods|set|again]");
  EXPECT_EQ(CurrentMusic(), "forest");
}

}  // namespace
