// The sample game losing the window's focus in the hall: the lose-focus popup covers the screen
// and a click on it brings the game back.
#include <gtest/gtest.h>

#include <memory>

#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "game/mf2_app.h"
#include "game/mf2_popups.h"
#include "tests/game/effect_watch.h"
#include "tests/game/room_player.h"
#include "tests/support/sample_game_folder.h"
#include "ui/ui_widget.h"

namespace {

class MF2LoseFocusTest : public SampleGameFixture {};

bool LoseFocusShown() {
  const gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup(MF2LoseFocusPopup::kName);
  return popup && popup->IsVisible();
}

TEST_F(MF2LoseFocusTest, LosingTheFocusInTheHallCoversTheScreenUntilAClick) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(TickFor(*app, 0.6f));
  ASSERT_FALSE(LoseFocusShown());
  // What the window handler does when the window goes to the background.
  gameflow::GameFlowManager::Instance().GetCurrentState()->OnFocusLost();
  ASSERT_TRUE(TickFor(*app, 1.0f));
  ASSERT_TRUE(LoseFocusShown()) << "the sample's popup";
  gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup(MF2LoseFocusPopup::kName);
  popup->GetPanel()->FireEvent(ui::UIWidget::kEventLmbRelease);
  ASSERT_TRUE(TickFor(*app, 1.0f));
  EXPECT_FALSE(LoseFocusShown()) << "a click brings the game back";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

}  // namespace
