// The hint meter's four orbs under the HUD's hint button, in the running program: a new player's
// meter is ready with every orb full; the hint button clicked in the hall gives a hint, the orbs
// drain from the last to empty, and as the meter recharges the first orb fills while the others stay empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_hint_meter.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

constexpr int kHudOrbCount = 4;

// The orbs' alphas, first to last, as the HUD shows them; -1 for an orb that is missing.
std::vector<float> OrbAlphas() {
  std::vector<float> alphas;
  for (int orb = 1; orb <= kHudOrbCount; ++orb) {
    const ui::UIWidget* widget = ui::UIManager::Instance().FindWidget("hint_orb" + std::to_string(orb));
    alphas.push_back(widget ? static_cast<float>(widget->GetColor() >> 24) / 255.0f : -1.0f);
  }
  return alphas;
}

class MF2HintOrbsTest : public SampleGameFixture {};

TEST_F(MF2HintOrbsTest, AHintDrainsTheFourOrbsAndTheRechargeFillsThemOneAfterAnother) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  MF2HintMeter& meter = MF2GameUI::Instance().GetHintMeter();
  ASSERT_EQ(meter.GetOrbCount(), static_cast<size_t>(kHudOrbCount));
  ASSERT_TRUE(meter.IsReady());
  EXPECT_EQ(OrbAlphas(), std::vector<float>(kHudOrbCount, 1.0f)) << "a ready meter shows every orb full";

  ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kHintButton));
  ASSERT_TRUE(TickUntilPuzzle(*app, [&meter] { return meter.IsDraining(); })) << "the hint empties the meter";
  const std::vector<float> draining = OrbAlphas();
  EXPECT_EQ(draining[0], 1.0f) << "the last orb empties first";
  EXPECT_LT(draining[kHudOrbCount - 1], 1.0f);
  ASSERT_TRUE(TickUntilPuzzle(*app, [] { return OrbAlphas() == std::vector<float>(kHudOrbCount, 0.0f); }))
      << "the drain empties every orb";
  ASSERT_TRUE(TickUntilPuzzle(*app, [&meter] { return !meter.IsDraining() && OrbAlphas()[0] > 0.0f; }))
      << "the recharge begins with the first orb";
  const std::vector<float> charging = OrbAlphas();
  EXPECT_LT(charging[0], 1.0f);
  for (int orb = 1; orb < kHudOrbCount; ++orb) EXPECT_EQ(charging[static_cast<size_t>(orb)], 0.0f) << "orb " << orb + 1;
  EXPECT_FALSE(meter.IsReady());
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

}  // namespace
