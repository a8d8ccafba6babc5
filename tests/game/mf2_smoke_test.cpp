// The whole game in this process on a copy of the sample game the build made, driven by the
// events a player's mouse and keyboard make: start, boot pages, loading, the main menu and its
// program-made screenshot, a profile created, a setting changed, the credits seen from the
// settings, quit through the menu's question, and the save it wrote loaded again; the system
// options' phases run along the way.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/ui_state.h"
#include "app/save/game_rms.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "hom/hom_sys_opt.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

bool HintsOn() { return (GameRMS::Instance()->GetHeader().flags & GameRMS::SETTING_HINTS) != 0; }

class MF2SmokeTest : public SampleGameFixture {};

TEST_F(MF2SmokeTest, APlayerCreatesAProfileVisitsTheSettingsAndQuitsWithEverythingSaved) {
  LogCapture log;
  bool hintsBefore = false;
  // The phase the system options had reached at each of their steps.
  std::vector<int> phasesSeen;
  {
    std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep);
    ASSERT_NE(app, nullptr);
    hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->phase, 1) << "the first phase runs before the application";
    options->SetStepListener([&phasesSeen, options](const std::string&) { phasesSeen.push_back(options->phase); });
    ASSERT_TRUE(app->Init());
    ASSERT_TRUE(TickUntilMenuShown(*app));
    EXPECT_EQ(options->phase, 3) << "the framework is ready when the main menu shows";

    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(DistinctColours(*shot), 50u) << "the menu is drawn, not a flat colour";

    auto* menu = dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().Find("mainmenu"));
    ASSERT_NE(menu, nullptr);
    const ui::UIWidget* menuVersion = menu->FindWidget("Version");
    ASSERT_NE(menuVersion, nullptr);
    EXPECT_EQ(menuVersion->GetText(), "Build version 0.0");

    // Without a profile, the menu asks for a new one at once: a typed name and OK make it.
    ASSERT_TRUE(WaitForStillPopup(*app, GameSettings::kCreateProfilePopup));
    // The name box offers the default name and takes letters and digits; the player erases it.
    const ui::UIWidget* nameBox = PopupWidget(GameSettings::kCreateProfilePopup, "NAME");
    ASSERT_NE(nameBox, nullptr);
    EXPECT_EQ(nameBox->GetText(), "Player");
    EXPECT_EQ(nameBox->GetTextBox().GetCharacterFilter(), &ui::UITextBox::AlphaNumericFilter);
    for (size_t i = nameBox->GetText().size(); i > 0; --i) {
      PushKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE);
      PushKeyEvent(SDL_KEYUP, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE);
      TickFrames(*app, 1);
    }
    EXPECT_EQ(nameBox->GetText(), "");
    PushTextInput("Ada");
    TickFrames(*app, 3);
    const ui::UIWidget* playerName = menu->FindWidget("PlayerName");
    ASSERT_NE(playerName, nullptr);
    EXPECT_EQ(playerName->GetText(), "");
    Click(*app, PopupWidget(GameSettings::kCreateProfilePopup, "OKWidget"));
    EXPECT_FALSE(PopupVisible(GameSettings::kCreateProfilePopup));
    EXPECT_EQ(playerName->GetText(), "Ada") << "the menu greets the new player by name";

    // The settings: the hints switched over; the credits open from there and return to the
    // main menu, with the settings put away.
    Click(*app, menu->FindWidget("SETTINGS"));
    EXPECT_TRUE(PopupVisible(GameSettings::kSettingsPopup));
    hintsBefore = HintsOn();
    Click(*app, PopupWidget(GameSettings::kSettingsPopup, "HintsOn"));
    EXPECT_NE(HintsOn(), hintsBefore);
    Click(*app, PopupWidget(GameSettings::kSettingsPopup, "Credits"));
    ASSERT_TRUE(TickUntilSettled(*app, "credits"));
    ui::UIWidget* creditsPanel = ui::UIManager::Instance().FindPanel("credits");
    ASSERT_NE(creditsPanel, nullptr);
    const ui::UIWidget* creditsVersion = creditsPanel->FindWidget("Version");
    ASSERT_NE(creditsVersion, nullptr);
    EXPECT_EQ(creditsVersion->GetText(), "Build version 0.0");
    Click(*app, ui::UIManager::Instance().FindWidget("ReturnWidget"));
    ASSERT_TRUE(TickUntilMenuShown(*app));
    TickFrames(*app, 60);
    EXPECT_FALSE(PopupVisible(GameSettings::kSettingsPopup));

    // Quitting asks first; yes ends the frame loop.
    EXPECT_TRUE(QuitThroughMenu(*app, menu->FindWidget("QUIT_GAME"))) << "the quit question's yes ends the game";
    EndGame(*app);
    EXPECT_EQ(options->phase, 4) << "the application's shutdown runs the fourth phase";
  }
  ASSERT_FALSE(phasesSeen.empty());
  EXPECT_EQ(phasesSeen.back(), 5) << "the last phase runs when the options go";
  EXPECT_EQ(hom::HOMSysOpt::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("Entering game state mainmenu"));
  ExpectNoErrors(log);
  LogCapture reload;
  GameRMS store(game_.UserData() + "/Kestrix/Morrowfane2_VeilOfEmbersCE/", "morrowfane2_kestrix.rms");
  store.Load();
  EXPECT_TRUE(store.IsLoaded());
  EXPECT_EQ(reload.Count(MSG_ERROR, ""), 0);
  ASSERT_EQ(store.GetProfileCount(), 1);
  EXPECT_EQ(store.GetProfileName(0), "Ada");
  EXPECT_NE((store.GetHeader().flags & GameRMS::SETTING_HINTS) != 0, hintsBefore) << "the hints stay switched over";
}

}  // namespace
