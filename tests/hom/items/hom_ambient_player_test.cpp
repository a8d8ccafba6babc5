#include "hom/items/hom_ambient_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/keyword_store.h"

namespace {

using Sounds = std::vector<std::string>;
using hom::AmbientStart;
using hom::HOMAmbientPlayer;

// The room audio on the sample bank ("rain" and "wind" loops; "bell" and "chime" short),
// the ambient records of "infos/ambientsfx.lua" read into a table of the test's own, a keyword
// store and both random sources seeded.
class HOMAmbientPlayerTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    dir_.Write("infos/soundmap.lua", R"(SoundMap = {
      { Name = "rain", Type = "loop" },
      { Name = "wind", Type = "loop" },
    })");
    dir_.Write("infos/ambientsfx.lua", R"(AmbientSFX = {
      { Name = "hall", SFX_1 = "bell", SFX_2 = "chime[night]" },
      { Name = "rainy", AmbientLoop = "rain" },
      { Name = "windy", AmbientLoop = "wind" },
      { Name = "quiet" },
      { Name = "step_once", Footstep = "chime", FootstepC = 1 },
      { Name = "steps", Footstep = "chime", FootstepC = 3, FootstepInterval = 1.0 },
      { Name = "closeup", UpdateParent = true },
    })");
    table_ = DataFolder::Read<hom::AmbientSFXData>();
    rooms_.Init(hom::HOMSysOpt::kSoundMapFile, false);
    Random::Instance().Seed(99);
    TakeSounds();
  }

  void TearDown() override {
    hom::HOMPopupManager::Instance().pendingPopups = 0;
    HOMAudioWorld::TearDown();
  }

  std::unique_ptr<HOMAmbientPlayer> Start(const std::string& name) {
    auto player = std::make_unique<HOMAmbientPlayer>(*table_);
    player->Play(name, AmbientStart::kRestart);
    return player;
  }

  // The sounds each of count updates of the step asked for, in update order.
  static Sounds Run(HOMAmbientPlayer& player, int count, float step) {
    Sounds all;
    for (int i = 0; i < count; ++i) {
      player.Update(step);
      for (const std::string& sound : TakeSounds()) all.push_back(sound);
    }
    return all;
  }

  const HOMAudioManager::AMBIENT_LOOP* Loop(const std::string& name) const {
    for (const auto& loop : rooms_.GetAmbientLoops()) {
      if (loop.name == name) return &loop;
    }
    return nullptr;
  }

  hom::HOMSysOpt options_;
  ScopedKeywordStore keywords_;
  std::unique_ptr<hom::AmbientSFXData> table_;
  HOMAudioManager& rooms_ = HOMAudioManager::Instance();
};

TEST_F(HOMAmbientPlayerTest, OnlyOneShotsWhoseConditionHoldsPlayEveryFiveToTenSeconds) {
  auto player = Start("hall");
  EXPECT_EQ(player->GetActiveSounds(), (Sounds{"bell"}));

  // Tenths of a second for two minutes: the plain sound alone, with 5 to 10 s between plays.
  std::vector<float> times;
  for (int tick = 1; tick <= 1200; ++tick) {
    player->Update(0.1f);
    for (const std::string& sound : TakeSounds()) {
      EXPECT_EQ(sound, "bell");
      times.push_back(tick * 0.1f);
    }
  }
  ASSERT_GE(times.size(), 11u);
  EXPECT_LE(times.size(), 24u);
  EXPECT_GE(times[0], 5.0f - 0.05f);
  EXPECT_LE(times[0], 10.0f + 0.15f);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 5.0f - 0.05f) << i;
    EXPECT_LE(times[i] - times[i - 1], 10.0f + 0.15f) << i;
  }

  // The condition comes true: a keyword change brings the second sound in.
  keywords_.Set("night");
  player->Refresh();
  EXPECT_EQ(player->GetActiveSounds(), (Sounds{"bell", "chime"}));
}

TEST_F(HOMAmbientPlayerTest, AStoppedPlayerPlaysNothingUntilItIsStartedAgain) {
  auto player = Start("hall");
  player->Stop();
  EXPECT_TRUE(player->IsStopped());
  EXPECT_TRUE(Run(*player, 300, 0.1f).empty());

  player->Play("hall", AmbientStart::kKeepPlaying);
  EXPECT_FALSE(Run(*player, 300, 0.1f).empty());
}

TEST_F(HOMAmbientPlayerTest, EntryFootstepsPlayAsTheRecordSays) {
  const struct Case {
    const char* what;
    const char* name;
    bool popupShowing;
    bool enteringGameState;
    Sounds atStart;
    Sounds later;
  } cases[] = {
      {"one footstep, at once", "step_once", false, false, {"chime"}, {}},
      {"one footstep under a popup", "step_once", true, false, {}, {}},
      {"one footstep, first room of the game state", "step_once", false, true, {}, {}},
      {"three, one a second from the first update", "steps", false, false, {}, {"chime", "chime", "chime"}},
      {"three, first room of the game state", "steps", false, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hom::HOMPopupManager::Instance().pendingPopups = c.popupShowing ? 1 : 0;
    if (c.enteringGameState) table_->SkipFootsteps();
    auto player = Start(c.name);
    EXPECT_EQ(TakeSounds(), c.atStart);
    // Three updates a little over a second apart, then time enough for any further footstep.
    Sounds later = Run(*player, 3, 1.01f);
    EXPECT_EQ(later, c.later);
    EXPECT_TRUE(Run(*player, 10, 1.0f).empty());
    // The same ambient started again (a room coming back) plays no more footsteps.
    player->Play(c.name, AmbientStart::kKeepPlaying);
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_TRUE(Run(*player, 10, 1.0f).empty());
  }
  // Only the first ambient after entering the game state goes without footsteps.
  hom::HOMPopupManager::Instance().pendingPopups = 0;
  table_->SkipFootsteps();
  Start("quiet");
  Start("step_once");
  EXPECT_TRUE(TakeSounds().empty());
  Start("step_once");
  EXPECT_EQ(TakeSounds(), (Sounds{"chime"}));
}

TEST_F(HOMAmbientPlayerTest, SwitchingLoopsFadesTheOldOutAndTheNewInAndKeepsALoopPlaying) {
  auto player = Start("rainy");
  ASSERT_NE(Loop("rain"), nullptr);
  EXPECT_EQ(Loop("rain")->state, HOMAudioManager::AMBIENT_LOOP::kFadingIn);
  EXPECT_FLOAT_EQ(Loop("rain")->fade.duration, 5.0f);
  rooms_.Update(6.0f);  // fully in
  ASSERT_EQ(Loop("rain")->state, HOMAudioManager::AMBIENT_LOOP::kPlaying);

  // The same loop again: nothing restarts.
  player->Play("rainy", AmbientStart::kRestart);
  EXPECT_EQ(Loop("rain")->state, HOMAudioManager::AMBIENT_LOOP::kPlaying);
  EXPECT_EQ(rooms_.GetAmbientLoops().size(), 1u);

  // Another loop: the old one fades out over 2 s, the new one in over 5 s.
  player->Play("windy", AmbientStart::kRestart);
  ASSERT_NE(Loop("rain"), nullptr);
  EXPECT_EQ(Loop("rain")->state, HOMAudioManager::AMBIENT_LOOP::kFadingOut);
  EXPECT_FLOAT_EQ(Loop("rain")->fade.duration, 2.0f);
  ASSERT_NE(Loop("wind"), nullptr);
  EXPECT_EQ(Loop("wind")->state, HOMAudioManager::AMBIENT_LOOP::kFadingIn);
  EXPECT_FLOAT_EQ(Loop("wind")->fade.duration, 5.0f);
  rooms_.Update(2.5f);
  EXPECT_EQ(Loop("rain"), nullptr);

  // Keeping the loops leaves them alone; a record without a loop fades every loop out.
  player->Play("quiet", AmbientStart::kKeepPlaying);
  EXPECT_EQ(Loop("wind")->state, HOMAudioManager::AMBIENT_LOOP::kFadingIn);
  player->Play("quiet", AmbientStart::kRestart);
  EXPECT_EQ(Loop("wind")->state, HOMAudioManager::AMBIENT_LOOP::kFadingOut);
}

TEST_F(HOMAmbientPlayerTest, ACloseUpAsksToBringItsParentAlongAndASkippedParentPlaysNoFootsteps) {
  auto closeUp = Start("closeup");
  auto parent = Start("steps");
  EXPECT_TRUE(closeUp->UpdatesParent());
  EXPECT_FALSE(parent->UpdatesParent());
  EXPECT_FALSE(closeUp->HasSameRecord(*parent));

  parent->SkipFootsteps();
  EXPECT_EQ(parent->GetFootstepsPlayed(), 3);
  EXPECT_TRUE(Run(*parent, 5, 1.0f).empty());
}

TEST_F(HOMAmbientPlayerTest, ANameWithoutARecordLeavesThePlayerSilent) {
  for (const char* name : {"nothere", ""}) {
    SCOPED_TRACE(name);
    auto player = Start("rainy");
    player->Play(name, AmbientStart::kRestart);
    EXPECT_EQ(player->GetRecord(), nullptr);
    EXPECT_FALSE(player->UpdatesParent());
    EXPECT_TRUE(player->GetActiveSounds().empty());
    EXPECT_TRUE(Run(*player, 30, 1.0f).empty());
    // The room's loop fades out too.
    EXPECT_EQ(Loop("rain")->state, HOMAudioManager::AMBIENT_LOOP::kFadingOut);
    rooms_.Reset(true);
  }
}

}  // namespace
