// Two whole runs of the game in this process, one after the other, as a player plays them:
// start, boot pages, loading, the main menu, the settings, quit through the menu's question.
// The second starts from what the first's shutdown left, so every registry the first filled
// must have been emptied: the second logs no error and shows the same menu.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/ui_state.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"

namespace {

struct RunRecord {
  std::vector<std::string> errors;  // ERROR and FATAL lines
  bool freshSave = false;
  bool comboWhilePlaying = false;  // the mini-game library's kinds are there during the run
  bool comboAfterQuit = true;      // and gone once the run has shut down
  std::unique_ptr<ScreenshotRequest> menuShot;
};

bool BuildsCombo() {
  return hom::HOMMinigameItemAnimFactory::Instance().Create("combo", nullptr) != nullptr;
}

// Frames for a popup's dimming to fade out.
constexpr int kSettleFrames = 60;

// One run from start to quit; the record holds what it logged and its menu's screenshot.
void PlayOnce(RunRecord* record) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->Init());
    // The display keeps the pointer where the first run's last click left it, over a menu button;
    // whether the new window hears of it before the shot depends on timing, so both runs put it
    // on the same bare spot first.
    ASSERT_NO_FATAL_FAILURE(PointTo(*app, Vec2(0.9f, 0.95f)));
    ASSERT_TRUE(TickUntilMenuShown(*app));
    auto* menu = dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().Find("mainmenu"));
    ASSERT_NE(menu, nullptr);
    // The first run asks for a player and names one; the second finds that player in the save.
    // Both then show the same menu, once the box and its dimming have gone.
    const gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    if (PopupVisible(GameSettings::kCreateProfilePopup) || popups.IsShowPending(GameSettings::kCreateProfilePopup)) {
      ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *menu, "Ada"));
      ASSERT_NO_FATAL_FAILURE(PointTo(*app, Vec2(0.9f, 0.95f)));
    }
    ASSERT_TRUE(WaitForPopupGone(*app, GameSettings::kCreateProfilePopup));
    TickFrames(*app, kSettleFrames);
    record->menuShot = TakeScreenshot(*app);
    record->comboWhilePlaying = BuildsCombo();

    Click(*app, menu->FindWidget("SETTINGS"));
    EXPECT_TRUE(PopupVisible(GameSettings::kSettingsPopup));
    Click(*app, PopupWidget(GameSettings::kSettingsPopup, "Resume"));
    EXPECT_FALSE(PopupVisible(GameSettings::kSettingsPopup));

    EXPECT_TRUE(QuitThroughMenu(*app, menu->FindWidget("QUIT_GAME")));
    EndGame(*app);
  }
  record->comboAfterQuit = BuildsCombo();
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.level == MSG_ERROR || line.level == MSG_FATAL) record->errors.push_back(line.text);
  }
  record->freshSave = log.Contains(MSG_ERROR, kFreshSaveLine);
}

bool SamePixels(const ScreenshotRequest& a, const ScreenshotRequest& b) {
  return a.width == b.width && a.height == b.height && a.pixelBytes == b.pixelBytes &&
         std::memcmp(a.pixels.get(), b.pixels.get(), a.pixelBytes) == 0;
}

class MF2SecondRunTest : public SampleGameFixture {};

TEST_F(MF2SecondRunTest, ASecondWholeRunInOneProcessStartsAsCleanAsTheFirst) {
  RunRecord first;
  RunRecord second;
  ASSERT_NO_FATAL_FAILURE(PlayOnce(&first));
  ASSERT_NO_FATAL_FAILURE(PlayOnce(&second));

  // The first run finds no save and writes one as it quits; the second finds it.
  EXPECT_TRUE(first.freshSave);
  for (const std::string& line : first.errors) EXPECT_NE(line.find(kFreshSaveLine), std::string::npos) << line;
  EXPECT_FALSE(second.freshSave);
  EXPECT_TRUE(second.errors.empty()) << second.errors.size() << " error lines, the first: " << second.errors.front();

  for (const RunRecord* run : {&first, &second}) {
    EXPECT_TRUE(run->comboWhilePlaying);
    EXPECT_FALSE(run->comboAfterQuit);
  }

  ASSERT_NE(first.menuShot, nullptr);
  ASSERT_NE(second.menuShot, nullptr);
  EXPECT_TRUE(SamePixels(*first.menuShot, *second.menuShot)) << "the second run's main menu looks as the first's";
}

}  // namespace
