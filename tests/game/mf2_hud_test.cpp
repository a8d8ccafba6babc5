// The sample game's HUD as a new player meets it: a second after entering the hall the top bar,
// the bottom bar, the inventory and the collector's edition's guide tab are in, and every other
// panel waits off the screen.
#include <gtest/gtest.h>

#include <memory>

#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "tests/game/effect_watch.h"
#include "tests/game/room_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"

namespace {

class MF2HUDTest : public SampleGameFixture {};

TEST_F(MF2HUDTest, ASecondIntoTheHallTheBarsAndTheInventoryAreInAndTheRestWaitsOffScreen) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(TickFor(*app, 1.0f));
  const MF2GameUI& hud = MF2GameUI::Instance();
  ASSERT_NE(hud.GetRoot(), nullptr);
  for (int i = 0; i < MF2GameUI::kPanelCount; ++i) {
    SCOPED_TRACE(MF2GameUI::kPanelNames[i]);
    EXPECT_NE(hud.GetPanelSlide(i).widget.Get(), nullptr) << "the sample has every panel";
    // The sample is a collector's edition: its strategy-guide tab comes in with the bars.
    const bool in = i == MF2GameUI::kTopPanel || i == MF2GameUI::kBottomPanel || i == MF2GameUI::kInventoryPanel ||
                    (i == MF2GameUI::kGuidePanel && app->IsCollectorsEdition());
    EXPECT_EQ(hud.GetPanelState(i), in ? MF2GameUI::kShown : MF2GameUI::kHidden);
  }
  EXPECT_FALSE(hud.IsAnyPanelMoving());
  EXPECT_FALSE(log.Contains(MSG_WARNING, "The HUD's list panel"));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

}  // namespace
