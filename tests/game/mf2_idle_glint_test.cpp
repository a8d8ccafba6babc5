// In the running game: a player idle in the hall is shown the coin's glint once the difficulty's
// glint timer has run and not before, and the hall answers the HUD query while the HUD shows and
// not while the cutscene bars hold the screen.
#include <gtest/gtest.h>

#include <memory>

#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_tuning.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_effect.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_cutscene_bars.h"
#include "script/script_constants.h"
#include "tests/game/effect_watch.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/sample_game_folder.h"

namespace {

// Seconds the check waits beyond the timer: a few frames.
constexpr float kGlintSlack = 0.5f;
// Seconds the cutscene bars take to come in or go, with room to spare.
constexpr float kBarsSeconds = 3.0f;

// The coin's own sparkle effect, following it.
bool CoinGlints() {
  const hom::HOMItem* coin = RoomItem("coin");
  for (const hom::HOMItem* item : GameScreen()->GetRoom()->GetItems()) {
    const auto* effect = dynamic_cast<const hom::HOMItemEffect*>(item);
    if (effect && effect->GetName() == "glint" && effect->GetFollowedItem() == coin) return true;
  }
  return false;
}

class MF2IdleGlintTest : public SampleGameFixture {};

TEST_F(MF2IdleGlintTest, AnIdlePlayerSeesTheGlintAfterTheGlintTimerAndTheHallAnswersTheHUDQuery) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  hom::HOMRoom* hall = GameScreen()->GetRoom();
  ASSERT_NE(hall, nullptr);
  ASSERT_NE(RoomItem("coin"), nullptr);
  EXPECT_TRUE(hall->HasIdleHints()) << "a new player plays easy";
  const float timer = GetGlintTimer();
  EXPECT_FLOAT_EQ(script::GetConstantFloat("GLINT_TIMER_EASY", -1.0f), timer) << "the sample tunes the glint by difficulty";
  EXPECT_FLOAT_EQ(hall->GetIdleCounter().duration, timer);
  EXPECT_TRUE(hall->HasHUD());

  // The counter has run since the hall loaded: the glint comes when what is left has run.
  const float left = hall->GetIdleCounter().remaining;
  EXPECT_GT(left, kGlintSlack);
  EXPECT_LE(left, timer);
  EXPECT_FALSE(CoinGlints());
  ASSERT_TRUE(TickFor(*app, left - kGlintSlack));
  EXPECT_FALSE(CoinGlints()) << "not before the glint timer has run";
  ASSERT_TRUE(TickUntilWithin(*app, 2.0f * kGlintSlack, CoinGlints)) << "the idle player is shown the glint";

  // The bars over a scene take the HUD away, and give it back when they go.
  hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
  bars.AddClient(RoomItem("coin"));
  ASSERT_TRUE(TickUntilWithin(*app, kBarsSeconds, [hall] { return !hall->HasHUD(); }));
  bars.RemoveClient(RoomItem("coin"));
  ASSERT_TRUE(TickUntilWithin(*app, kBarsSeconds, [hall] { return hall->HasHUD(); }));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

}  // namespace
