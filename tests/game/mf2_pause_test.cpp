// The in-game menu of the sample game, played in this process by a player's keys and clicks:
// Escape in a room opens it and closes it again, closes the settings screen, the help pages or
// the journal in front of it first, the bar's menu button opens it, its "Settings" opens the
// settings screen and its "Main menu" saves and goes back to the main menu, from where Play
// continues in the room the player was in.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/flow/game_flow_manager.h"
#include "app/screens/achievements.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_pause_ui.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/popups/hom_help_screen.h"
#include "hom/popups/hom_popup_manager.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"

namespace {

// Frames until the condition holds; false when it never does or the game stops.
bool FramesUntil(GameApp& app, const std::function<bool()>& done) {
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    if (done()) return true;
    if (!app.Tick()) return false;
  }
  return done();
}

void PressEscape(GameApp& app) {
  PushKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
  PushKeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
  TickFrames(app, 2);
}

// The popup is shown and its show animation has ended, so that the back key may close it.
bool ShownAndStill(const char* name) {
  gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup(name);
  return popup && popup->IsVisible() && !popup->IsAnimating() &&
         gameflow::UIPopupManager::Instance().GetPendingShowCount() == 0;
}

bool Hidden(const char* name) { return !PopupVisible(name); }

// No popup is up and the dimming under them has faded away, so that clicks reach the screen.
bool NothingOver() {
  const gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  const ui::UIWidget* backdrop = popups.GetBackdrop();
  return popups.GetVisibleCount(gameflow::PendingShows::kInclude) == 0 && (!backdrop || !backdrop->IsVisible());
}

// The save file the game keeps in the user folder; empty when there is none.
std::string SaveFile(const std::string& userData) {
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(userData, error)) {
    if (entry.path().extension() == ".rms") return entry.path().string();
  }
  return std::string();
}

constexpr const char* kAchievementsScreen = "show_achievement";

// The list's entries in turn under the mouse: the details show each one's title and
// description, and the laid-out text of the description, of one line or two, starts below that
// of the title and ends above the progress bar.
void ExpectDescriptionsBelowTitles(GameApp& app) {
  const ui::UIWidget* title = PopupWidget(kAchievementsScreen, "title_text");
  const ui::UIWidget* description = PopupWidget(kAchievementsScreen, "desc_text");
  const ui::UIWidget* progress = PopupWidget(kAchievementsScreen, "progress_bar");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(description, nullptr);
  ASSERT_NE(progress, nullptr);
  ASSERT_NE(app.GetAchievements(), nullptr);
  int checked = 0;
  for (const AchievementEntry& entry : app.GetAchievements()->GetPageEntries()) {
    const ui::UIWidget* icon = entry.icon.Get();
    if (!entry.achievement || !icon) continue;
    SCOPED_TRACE(entry.achievement->name.GetName());
    PointAt(app, *icon);
    TickFrames(app, 2);
    ASSERT_EQ(title->GetSourceText(), entry.achievement->header) << "the entry under the mouse shows its title";
    const ui::UITextBox& heading = title->GetTextBox();
    const ui::UITextBox& text = description->GetTextBox();
    ASSERT_GT(text.GetLineCount(), 0) << "and its description";
    EXPECT_GE(text.GetTextPosition().y, heading.GetTextPosition().y + heading.GetTextSize().y)
        << description->GetText() << ": the description keeps below its title";
    EXPECT_LE(text.GetTextPosition().y + text.GetTextSize().y, progress->GetAbsolutePos().y)
        << description->GetText() << ": and above the progress bar";
    ++checked;
  }
  EXPECT_GT(checked, 0) << "the list shows its achievements";
}

class MF2PauseTest : public SampleGameFixture {};

TEST_F(MF2PauseTest, EscapeAndTheMenuButtonOpenTheMenuWhoseButtonsLeadOn) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "study"));

    // Escape opens the menu over the room, and Escape again closes it.
    PressEscape(*app);
    ASSERT_TRUE(FramesUntil(*app, [] { return ShownAndStill(MF2PauseUI::kName); })) << "Escape opens the menu";
    EXPECT_TRUE(hom::HOMPopupManager::Instance().IsGamePaused()) << "the room waits while the menu is up";
    for (const char* button : {"button1", "button2", "button3", "button4", "button5"}) {
      const ui::UIWidget* widget = PopupWidget(MF2PauseUI::kName, button);
      ASSERT_NE(widget, nullptr) << button;
      EXPECT_TRUE(widget->IsVisible()) << button << ": a new player plays with achievements";
    }
    PressEscape(*app);
    ASSERT_TRUE(FramesUntil(*app, [] { return Hidden(MF2PauseUI::kName); })) << "Escape closes it again";
    ASSERT_TRUE(FramesUntil(*app, NothingOver));

    // The bar's menu button opens it as well; "Resume" closes it.
    ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kMenuButton));
    ASSERT_TRUE(FramesUntil(*app, [] { return ShownAndStill(MF2PauseUI::kName); })) << "the menu button opens it";
    Click(*app, PopupWidget(MF2PauseUI::kName, "button1"));
    ASSERT_TRUE(FramesUntil(*app, [] { return Hidden(MF2PauseUI::kName); })) << "Resume closes it";
    ASSERT_TRUE(FramesUntil(*app, NothingOver));

    // "Settings" opens the settings screen in the menu's place. With it in front, Escape closes
    // that screen only; the next Escape opens the menu again.
    PressEscape(*app);
    ASSERT_TRUE(FramesUntil(*app, [] { return ShownAndStill(MF2PauseUI::kName); }));
    Click(*app, PopupWidget(MF2PauseUI::kName, "button2"));
    ASSERT_TRUE(FramesUntil(*app, [] { return ShownAndStill(GameSettings::kSettingsPopup); }))
        << "Settings opens the settings screen";
    ASSERT_TRUE(FramesUntil(*app, [] { return Hidden(MF2PauseUI::kName); })) << "and the menu goes";
    PressEscape(*app);
    ASSERT_TRUE(FramesUntil(*app, [] { return Hidden(GameSettings::kSettingsPopup); }))
        << "Escape closes the settings screen";
    ASSERT_TRUE(FramesUntil(*app, NothingOver));
    EXPECT_FALSE(PopupVisible(MF2PauseUI::kName)) << "and does nothing more";

    // The help pages from the menu: Escape closes them and opens no menu; the next Escape does.
    ASSERT_NO_FATAL_FAILURE(OpenHelpFromMenu(*app));
    ASSERT_NE(hom::HOMHelpScreen::Instance(), nullptr);
    const std::string help = hom::HOMHelpScreen::Instance()->GetPanelName();
    ASSERT_TRUE(FramesUntil(*app, [&help] { return ShownAndStill(help.c_str()); })) << "the menu's help opens them";
    PressEscape(*app);
    ASSERT_TRUE(FramesUntil(*app, [&help] { return Hidden(help.c_str()); })) << "Escape closes the help pages";
    ASSERT_TRUE(FramesUntil(*app, NothingOver));
    EXPECT_FALSE(PopupVisible(MF2PauseUI::kName)) << "and opens no menu";

    // The journal from the bar: Escape closes it through its own screen and opens no menu.
    ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kJournalButton));
    ASSERT_NE(hom::HOMJournalUI::Instance(), nullptr);
    const std::string journal = hom::HOMJournalUI::Instance()->GetPanelName();
    ASSERT_TRUE(FramesUntil(*app, [&journal] { return ShownAndStill(journal.c_str()); }))
        << "the journal button opens the journal";
    PressEscape(*app);
    ASSERT_TRUE(FramesUntil(*app, [&journal] { return Hidden(journal.c_str()); })) << "Escape closes the journal";
    ASSERT_TRUE(FramesUntil(*app, NothingOver));
    EXPECT_FALSE(PopupVisible(MF2PauseUI::kName)) << "and opens no menu";
    PressEscape(*app);
    ASSERT_TRUE(FramesUntil(*app, [] { return ShownAndStill(MF2PauseUI::kName); })) << "the next Escape does";
    PressEscape(*app);
    ASSERT_TRUE(FramesUntil(*app, NothingOver));

    // The menu's achievements list: every entry's description, of one line or two, lies below its
    // title and above the progress bar. Its Close leaves the list with the menu gone, as the
    // menu's other screens do.
    PressEscape(*app);
    ASSERT_TRUE(FramesUntil(*app, [] { return ShownAndStill(MF2PauseUI::kName); }));
    Click(*app, PopupWidget(MF2PauseUI::kName, "button5"));
    ASSERT_TRUE(FramesUntil(*app, [] { return ShownAndStill(kAchievementsScreen); })) << "button5 opens the list";
    ASSERT_NO_FATAL_FAILURE(ExpectDescriptionsBelowTitles(*app));
    Click(*app, PopupWidget(kAchievementsScreen, kAchievementNoticeClose));
    ASSERT_TRUE(FramesUntil(*app, NothingOver));

    // "Main menu": the game screen saves on its way out (the save file, taken away here, is
    // written again) and the main menu comes up with no popup left over it.
    const std::string save = SaveFile(game_.UserData());
    ASSERT_FALSE(save.empty());
    PressEscape(*app);
    ASSERT_TRUE(FramesUntil(*app, [] { return ShownAndStill(MF2PauseUI::kName); }));
    ASSERT_TRUE(std::filesystem::remove(save));
    Click(*app, PopupWidget(MF2PauseUI::kName, "button4"));
    ASSERT_TRUE(TickUntilMenuShown(*app)) << "Main menu leaves for the main menu";
    ASSERT_TRUE(FramesUntil(*app, [] { return Hidden(MF2PauseUI::kName); }));
    EXPECT_TRUE(std::filesystem::exists(save)) << "leaving saved the game";
    EXPECT_EQ(gameflow::UIPopupManager::Instance().GetVisibleCount(gameflow::PendingShows::kInclude), 0);

    // Play continues in the study, where the player was.
    PressPlay(*app);
    ASSERT_TRUE(WaitForRoom(*app, "study")) << "Play goes on where the player left";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

}  // namespace
