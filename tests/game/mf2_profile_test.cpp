// The game's profile values, map-area states, save store and the reset of a run's values.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/shell/run_state.h"
#include "game/mf2_app.h"
#include "game/mf2_game_rms.h"
#include "game/mf2_profile.h"
#include "game/run_state.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/save/hom_profile_data.h"
#include "tests/game/game_tables_fixture.h"
#include "tests/support/fake_game_flow.h"

namespace {

using MF2ProfileTest = GameTablesTest;

// A value of a slot, copied out of the packed block.
int SlotValue(const GameRMS::HEADER& header, int slot, int index) {
  // The copy is needed because gtest's macros take their arguments by reference, and a reference
  // must not be bound to a field of a packed block.
  const int value = header.profiles[slot].values[index];
  return value;
}

// The game's application, whose configuration step a test may run alone.
class ConfigOnlyApp : public MF2App {
 public:
  using MF2App::MF2App;
  using MF2App::LoadConfig;
};

TEST_F(MF2ProfileTest, WithoutAProfileOrOutsideTheTableValuesReadZeroAndWritesAreIgnored) {
  // This 5 has no slot to go to. The value is 100 after the player is added (set to 10, then 90
  // more), so the 5 was not kept for later either.
  AddProfileValue(profile::kPlayTime, 5);
  EXPECT_EQ(GetProfileValue(profile::kPlayTime), 0) << "no profile yet";
  AddPlayer("ada");
  SetProfileValue(profile::kPlayTime, 10);
  AddProfileValue(profile::kPlayTime, 90);
  EXPECT_EQ(GetProfileValue(profile::kPlayTime), 100);
  // The nearest index outside on either side: -1 before the first value and kValueCount just after
  // the last.
  for (int outside : {-1, GameRMS::kValueCount}) {
    SetProfileValue(outside, 7);
    AddProfileValue(outside, 7);
    EXPECT_EQ(GetProfileValue(outside), 0) << outside;
  }
  // Reading zero through the accessor does not prove that nothing was written, so the block itself
  // is looked at: the table's last value and the first reserved int.
  const int last = SlotValue(store_->GetHeader(), 0, GameRMS::kValueCount - 1);
  const int past = store_->GetHeader().profiles[0].reservedInts[0];
  EXPECT_EQ(last, 0) << "nothing written at the table's end";
  EXPECT_EQ(past, 0) << "nor past it";
  DeselectPlayer();
  SetProfileValue(profile::kPlayTime, 1);
  EXPECT_EQ(GetProfileValue(profile::kPlayTime), 0);
  // Slot 0 is made current again by writing the header directly. Its value is still 100, so the 1
  // set while no player was selected did not land there.
  store_->GetHeader().currentProfile = 0;
  EXPECT_EQ(GetProfileValue(profile::kPlayTime), 100) << "the write without a profile changed nothing";
}

// A value read from the save at either end of the int stays there when a count is added to it.
TEST_F(MF2ProfileTest, AValueAtTheIntsEndFromTheSaveStaysThereWhenAdded) {
  AddPlayer("ada");
  // The first three rows would overflow a plain int sum: max + 1, (max - 5) + max and min - 1 have
  // to stop at the end they run towards. The last is an ordinary sum, -3 + 5 = 2, which must not
  // be clamped.
  const struct {
    int saved;
    int delta;
    int expected;
  } cases[] = {{std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max()},
               {std::numeric_limits<int>::max() - 5, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
               {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::min()},
               {-3, 5, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    // Written into the slot directly, as a value read from a save would be, without going through
    // SetProfileValue.
    store_->GetHeader().profiles[0].values[profile::kPlayTime] = c.saved;
    AddProfileValue(profile::kPlayTime, c.delta);
    EXPECT_EQ(GetProfileValue(profile::kPlayTime), c.expected);
  }
}

TEST_F(MF2ProfileTest, ANewPlayerStartsInTheFirstAreaAndOpeningOnlyRaisesTheState) {
  AddPlayer("ada");
  // Areas keep their state in consecutive values from kFirstMapArea on. Here the first area reads
  // 2, visited, and the second 0, closed.
  EXPECT_EQ(GetProfileValue(profile::kFirstMapArea), 2);
  EXPECT_EQ(GetProfileValue(profile::kFirstMapArea + 1), 0);
  EXPECT_TRUE(IsMapAreaOpen(kFirstArea));
  EXPECT_FALSE(IsMapAreaNew(kFirstArea));
  EXPECT_FALSE(IsMapAreaOpen(kSecondArea));

  SetMapAreaState(kFirstArea, MapAreaState::kOpen);
  EXPECT_EQ(GetProfileValue(profile::kFirstMapArea), 2) << "a visited area stays visited";
  SetMapAreaState("TOWER_AREA", MapAreaState::kOpen);
  EXPECT_TRUE(IsMapAreaNew(kSecondArea)) << "names are found without case";
  SetMapAreaState(kSecondArea, MapAreaState::kVisited);
  EXPECT_EQ(GetProfileValue(profile::kFirstMapArea + 1), 2);
  // Closing does lower the state, from 2 to 0. It is kOpen that leaves a visited area as it is.
  SetMapAreaState(kSecondArea, MapAreaState::kClosed);
  EXPECT_EQ(GetProfileValue(profile::kFirstMapArea + 1), 0);
  EXPECT_FALSE(IsMapAreaOpen(kSecondArea));

  AddPlayer("bob");
  // Both slots are read directly, because the accessors see the current player alone: slot 1 is
  // bob's, and slot 0 shows that adding him left ada's areas alone.
  EXPECT_EQ(SlotValue(store_->GetHeader(), 1, profile::kFirstMapArea), 2) << "each new player";
  EXPECT_EQ(SlotValue(store_->GetHeader(), 0, profile::kFirstMapArea), 2);
}

TEST_F(MF2ProfileTest, AnAreaTheTableLacksAnswersFalseAndChangesNothing) {
  AddPlayer("ada");
  // A copy and not a reference: a reference would follow the changes and end up compared with
  // itself.
  const GameRMS::PROFILE_DATA before = store_->GetHeader().profiles[0];
  for (MapAreaState state : {MapAreaState::kOpen, MapAreaState::kVisited, MapAreaState::kClosed}) {
    SetMapAreaState("nowhere_area", state);
  }
  EXPECT_FALSE(IsMapAreaOpen("nowhere_area"));
  EXPECT_FALSE(IsMapAreaNew("nowhere_area"));
  const GameRMS::PROFILE_DATA& after = store_->GetHeader().profiles[0];
  // The whole table is compared byte by byte. The strings are built with an explicit length, so
  // zero bytes inside the values do not cut them short.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(after.values), sizeof after.values),
            std::string(reinterpret_cast<const char*>(before.values), sizeof before.values));
  DeselectPlayer();
  EXPECT_FALSE(IsMapAreaOpen(kFirstArea)) << "without a profile";
}

TEST_F(MF2ProfileTest, TheEpilogueIsTheCurrentModeNamedSoInAnyCase) {
  EXPECT_FALSE(IsEpilogueMode()) << "no profile";
  AddPlayer("ada");
  HOMProfileData::Profile* player = HOMProfileData::Instance().GetCurrent();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(IsEpilogueMode()) << "no mode";
  player->SetMode("main");
  EXPECT_FALSE(IsEpilogueMode());
  player->SetMode("EPILOGUE");
  EXPECT_TRUE(IsEpilogueMode());
}

// A HUD counting its entries.
class CountingHUD : public hom::HOMGameUI {
 public:
  void Enter() override { ++entered; }
  void Update(float /*dt*/) override {}
  int entered = 0;
};

TEST_F(MF2ProfileTest, AChangeOfProfileModeEntersTheHUDAgain) {
  AddPlayer("ada");
  HOMProfileData::Profile* player = HOMProfileData::Instance().GetCurrent();
  ASSERT_NE(player, nullptr);
  // No HUD exists yet, so the mode can be set here without adding to the count below.
  player->SetMode("main");
  player->SetMode("main");  // no change
  {
    // The HUD is not handed to anyone: being constructed is enough for SetMode to reach it, and
    // the end of this block takes it away again. Of the two calls, main to epilogue counts one
    // entry and the change of case none.
    CountingHUD hud;
    player->SetMode("epilogue");
    player->SetMode("EPILOGUE");  // the same mode in another case
    EXPECT_EQ(hud.entered, 1);
  }
  player->SetMode("main");  // without a HUD nothing is entered
}

TEST_F(MF2ProfileTest, AFreshSaveStartsWithEveryVolumeAtSeventyFive) {
  // No player is added first: the volumes belong to the save's header and not to a profile.
  const GameRMS::HEADER& header = store_->GetHeader();
  EXPECT_FLOAT_EQ(header.musicVolume, 75.0f);
  EXPECT_FLOAT_EQ(header.soundVolume, 75.0f);
  EXPECT_FLOAT_EQ(header.voiceVolume, 75.0f);
}

TEST_F(MF2ProfileTest, TheMainMenuRefreshesForAnAddedOrChosenPlayerOnlyWhileItIsCurrent) {
  // Static so that the hook's lambda can count without a capture. It is set back to 0 because a
  // static keeps its count when the test is repeated in the same process.
  static int refreshes = 0;
  refreshes = 0;
  MF2GameRMS::SetMainMenuRefresh([] { ++refreshes; });
  AddPlayer("ada");
  store_->SelectProfile(0);
  EXPECT_EQ(refreshes, 0) << "no main menu is current";
  // The fake state is given a pointer to this trace, so the trace is declared before the state is
  // made.
  FlowTrace trace;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  flow.AddState("mainmenu", std::make_unique<FakeGameState>(&trace));
  flow.SwitchState("fade", "mainmenu", "", nullptr);
  ASSERT_EQ(flow.GetCurrentStateName(), "mainmenu");
  AddPlayer("bob");
  EXPECT_EQ(refreshes, 1) << "a player added";
  store_->SelectProfile(0);
  EXPECT_EQ(refreshes, 2) << "a player chosen";
  game::ResetGameState();
  // This moves from ada back to bob, a real change of player, which would bring the count to 3 if
  // the hook were still set.
  store_->SelectProfile(1);
  EXPECT_EQ(refreshes, 2) << "the game's run reset takes the hook out";
  app::ResetRunState();
}

// A save with two players written by the game, whose run values are set in every slot: the
// game's next start puts them back to 0 in all seven slots and keeps the totals.
TEST_F(MF2ProfileTest, AStartResetsTheRunsValuesInEverySlotAndKeepsTheTotals) {
  // Starts the application as far as its configuration and no further. The raw window pointer is
  // kept just long enough to set the folder, then the application owns the window. Both starts use
  // the same folder, so the second reads the save that the first wrote.
  const auto start = [this] {
    auto* window = new FakeWindowHandler(800, 600, 800, 600);
    window->userFolder = dir_.Path();
    auto app = std::make_unique<ConfigOnlyApp>(std::unique_ptr<WindowHandler>(window), "");
    app->LoadConfig(GameApp::kConfigFile);
    return app;
  };
  {
    std::unique_ptr<ConfigOnlyApp> first = start();
    GameRMS* store = first->GetGameRMS();
    // The reset under test belongs to the game's own store, so the application must have made that
    // type and not the base one.
    ASSERT_NE(dynamic_cast<MF2GameRMS*>(store), nullptr);
    ASSERT_TRUE(store->AddProfile("ada", "english", ""));
    ASSERT_TRUE(store->AddProfile("bob", "english", ""));
    GameRMS::HEADER& header = store->GetHeader();
    // Slots without a player are filled too, since the reset must not stop at the two in use.
    for (int slot = 0; slot < GameRMS::kMaxProfiles; ++slot) {
      for (int index : {profile::kMainPlays, profile::kPlayTime, profile::kEpiloguePlays}) {
        // Totals differ from slot to slot and are never 0, so a cleared or swapped one shows: in
        // slot 3, the value at index i is 31 + i.
        header.profiles[slot].values[index] = 10 * slot + index + 1;
      }
      // The run's values are a range with both ends included, so the loop runs up to and including
      // kLastRunValue.
      for (int index = profile::kFirstRunValue; index <= profile::kLastRunValue; ++index) {
        header.profiles[slot].values[index] = 5;
      }
    }
    ASSERT_TRUE(store->Save());
  }
  // The first application is already destroyed here. With the shared run state reset as well, what
  // the second start finds has to come from the file.
  app::ResetRunState();
  {
    std::unique_ptr<ConfigOnlyApp> second = start();
    const GameRMS::HEADER& restarted = second->GetGameRMS()->GetHeader();
    // Copied out of the packed header before gtest takes a reference to it, for the same reason as
    // in SlotValue.
    const int players = restarted.profileCount;
    ASSERT_EQ(players, 2);
    for (int slot = 0; slot < GameRMS::kMaxProfiles; ++slot) {
      SCOPED_TRACE(slot);
      for (int index = profile::kFirstRunValue; index <= profile::kLastRunValue; ++index) {
        EXPECT_EQ(SlotValue(restarted, slot, index), 0) << index;
      }
      for (int index : {profile::kMainPlays, profile::kPlayTime, profile::kEpiloguePlays}) {
        EXPECT_EQ(SlotValue(restarted, slot, index), 10 * slot + index + 1) << index;
      }
    }
  }
  app::ResetRunState();
}

}  // namespace
