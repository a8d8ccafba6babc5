// The in-game menu as a popup: without its panel in the data it is told once and Escape then
// does nothing more.
#include "game/mf2_pause_ui.h"

#include <gtest/gtest.h>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "game/mf2_game_state.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"

namespace {

// The process's popup managers in a game folder without "ui/pause.ui", emptied afterwards.
class PauseWithoutPanelTest : public WidgetTest {
 protected:
  ~PauseWithoutPanelTest() override {
    hom::HOMPopupContainer::ResetInstance();
    hom::HOMPopupManager::Instance().Reset();
    gameflow::UIPopupManager::Instance().Reset();
  }
};

TEST_F(PauseWithoutPanelTest, IsToldOnceAndEscapeDoesNothingMore) {
  LogCapture log;
  MF2PauseUI pause;
  hom::HOMPopupContainer::Instance().Register(&pause);
  // The shell keeps a popup without a panel: the popup manager tells that it has none.
  EXPECT_EQ(log.Count(MSG_ERROR, "ERROR!! Popup pause does not have a valid panel!!"), 1) << "the popup manager's line";
  EXPECT_EQ(pause.GetPanel(), nullptr);
  log.Clear();
  gameflow::UIPopupManager& shell = gameflow::UIPopupManager::Instance();
  for (int press = 0; press < 2; ++press) {
    EXPECT_TRUE(HandleGameScreenKey(VK_ESCAPE)) << "Escape is the screen's key";
    shell.Update(0.0f);
    EXPECT_FALSE(pause.IsOpen());
    EXPECT_EQ(shell.GetVisibleCount(gameflow::PendingShows::kInclude), 0);
  }
  for (const LogCapture::Line& line : log.Lines()) {
    EXPECT_GT(line.level, MSG_WARNING) << "nothing more is told: " << line.text;
  }
  EXPECT_FALSE(HandleGameScreenKey(VK_SPACE)) << "other keys go to the framework";
}

}  // namespace
