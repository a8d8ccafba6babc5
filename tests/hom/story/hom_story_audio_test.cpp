// The story and the room audio: the looping sounds rest while a story plays, the story overlay
// stops the room music while set up and starts it again when it closes, and its end plays the
// room record's music when the room audio did not start any.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "hom/data/room_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_story.h"
#include "hom/story/hom_story_board_element.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_story_object.h"

namespace {

// The room audio over the loop "rain" and the music "theme_main", "night" (the "hall" room's
// entry music in the sound table) and "cellar_theme" (the "cellar" record's Music).
class HOMStoryAudioTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    Music({"theme_main", "night", "cellar_theme"});
    dir_.Write("infos/soundmap.lua", R"(SoundMap = {
      { Name = "theme_main", Type = "music" },
      { Name = "night", Type = "music" },
      { Name = "cellar_theme", Type = "music" },
      { Name = "rain", Type = "loop" },
    })");
    dir_.Write("infos/sounds.lua", R"(Sounds = { { Name = "hall", Type = "room", OnEnter = "night", OnEnter_Type = "music" } })");
    sounds_ = DataFolder::Read<hom::SoundData>();
    rooms_.UseSoundTable(sounds_.get());
    rooms_.Init(hom::HOMSysOpt::kSoundMapFile, true);
    ASSERT_NE(rooms_.GetProvider(), nullptr);
    hall_.Name = "hall";
    cellar_.Name = "cellar";
    cellar_.Music = "cellar_theme";
  }
  void TearDown() override {
    HOMStory::ResetInstance();
    rooms_.UseSoundTable(nullptr);
    HOMAudioWorld::TearDown();
  }

  float RainVolume() {
    return audiotest::Volume(manager_.GetLoopData(manager_.GetProvider()->FindLoop("rain"))->channel);
  }
  std::string CurrentMusic() {
    return manager_.IsMusicEnabled() ? manager_.GetProvider()->GetMusicName(manager_.GetCurrentMusic()) : "";
  }

  hom::HOMSysOpt options_;
  ScopedFakeStoryObjects objects_;
  std::unique_ptr<hom::SoundData> sounds_;
  hom::RoomInfo hall_;
  hom::RoomInfo cellar_;
  HOMAudioManager& rooms_ = HOMAudioManager::Instance();
  audio::AudioManager& manager_ = audio::AudioManager::Instance();
};

TEST_F(HOMStoryAudioTest, LoopsRestWhileAStoryPlays) {
  manager_.PlayLoop("rain");
  const float volume = RainVolume();
  EXPECT_GT(volume, 0.0f);
  HOMStory story;
  story.Start("intro[video]", StoryUI::kWithout);
  EXPECT_EQ(RainVolume(), 0.0f);
  story.Stop();
  EXPECT_FLOAT_EQ(RainVolume(), volume);
}

TEST_F(HOMStoryAudioTest, SetUpStopsTheRoomMusicAndCloseStartsItAgain) {
  hom::HOMRoom room;
  room.SetInfo(&hall_);
  manager_.PlayMusic("theme_main", true);
  EXPECT_EQ(CurrentMusic(), "theme_main");
  hom::HOMStoryBoardElement overlay(&room);
  overlay.Setup("intro[video]", "", "");
  EXPECT_EQ(CurrentMusic(), "");
  overlay.Start("", "");
  overlay.Close("");
  EXPECT_EQ(CurrentMusic(), "night");
}

TEST_F(HOMStoryAudioTest, TheOverlaysEndPlaysTheRecordsMusicOnlyWhenTheRoomAudioStartedNone) {
  hom::HOMRoom cellar;
  cellar.SetInfo(&cellar_);
  { hom::HOMStoryBoardElement overlay(&cellar); }
  EXPECT_EQ(CurrentMusic(), "cellar_theme");

  hall_.Music = "cellar_theme";
  hom::HOMRoom hall;
  hall.SetInfo(&hall_);
  { hom::HOMStoryBoardElement overlay(&hall); }
  EXPECT_EQ(CurrentMusic(), "night") << "the room audio started the hall's own music";
}

}  // namespace
