// The new-player box of the sample game, played in this process by a player's keys and clicks:
// it offers the default name selected, a name it refuses is told in words (never as the string
// table's keys), and opened again it offers the default name once more; its Cancel goes back to
// the players' list it was opened from.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/room_player.h"
#include "tests/game/text_layout.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kDefaultName = "Player";

const ui::UIWidget* NameBox() { return PopupWidget(GameSettings::kCreateProfilePopup, "NAME"); }

// The name box offers the default name, all of it selected, so that typing replaces it.
void ExpectDefaultNameOffered() {
  const ui::UIWidget* box = NameBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetText(), kDefaultName);
  EXPECT_EQ(box->GetTextBox().GetSelectionStart(), 0);
  EXPECT_EQ(box->GetTextBox().GetSelectionEnd(), static_cast<int>(std::string(kDefaultName).size()));
}

// Types over the offered name and presses OK.
void EnterName(GameApp& app, const char* name) {
  for (size_t i = NameBox()->GetText().size(); i > 0; --i) {
    PushKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE);
    PushKeyEvent(SDL_KEYUP, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE);
    TickFrames(app, 1);
  }
  ASSERT_EQ(NameBox()->GetText(), "");
  if (name[0] != '\0') PushTextInput(name);
  TickFrames(app, 3);
  Click(app, PopupWidget(GameSettings::kCreateProfilePopup, "OKWidget"));
}

// The refusal's box says why in words, no word of it alone on a last line, and its OK closes it
// over the new-player box.
void ExpectRefusal(GameApp& app, const char* message) {
  ASSERT_TRUE(PopupVisible(gameflow::UIPopupManager::kPromptName));
  const ui::UIWidget* title = PopupWidget(gameflow::UIPopupManager::kPromptName, "namebox");
  const ui::UIWidget* text = PopupWidget(gameflow::UIPopupManager::kPromptName, "messagebox");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(title->GetText(), "Choose another name");
  EXPECT_EQ(text->GetText(), message);
  ExpectNoLoneLastWord(title);
  ExpectNoLoneLastWord(text);
  Click(app, PopupWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
  EXPECT_FALSE(PopupVisible(gameflow::UIPopupManager::kPromptName));
  EXPECT_TRUE(PopupVisible(GameSettings::kCreateProfilePopup));
}

class MF2PlayerNameTest : public SampleGameFixture {};

TEST_F(MF2PlayerNameTest, RefusedNamesAreToldInWordsAndTheBoxOffersTheDefaultNameEachTime) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr);
    // The first start asks for a player at once.
    ASSERT_TRUE(WaitForStillPopup(*app, GameSettings::kCreateProfilePopup));
    ASSERT_NO_FATAL_FAILURE(ExpectDefaultNameOffered());

    ASSERT_NO_FATAL_FAILURE(EnterName(*app, ""));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusal(*app, "Please type a\u00b7name."));
    ASSERT_NO_FATAL_FAILURE(EnterName(*app, "Ada"));
    ASSERT_FALSE(PopupVisible(GameSettings::kCreateProfilePopup)) << "a good name makes the player";

    // Asked for another player, the box offers the default name again, not the last one typed.
    Click(*app, MainMenu()->FindWidget("CHANGE_USER"));
    ASSERT_TRUE(PopupVisible(GameSettings::kProfilePopup));
    Click(*app, PopupWidget(GameSettings::kProfilePopup, "NewProfile"));
    ASSERT_TRUE(PopupVisible(GameSettings::kCreateProfilePopup));
    ASSERT_NO_FATAL_FAILURE(ExpectDefaultNameOffered());
    ASSERT_NO_FATAL_FAILURE(EnterName(*app, "Ada"));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusal(*app, "A player of that name exists already. Please choose another\u00b7name."));
    Click(*app, PopupWidget(GameSettings::kCreateProfilePopup, "CancelButton"));
    EXPECT_FALSE(PopupVisible(GameSettings::kCreateProfilePopup));
    ASSERT_TRUE(WaitForStillPopup(*app, GameSettings::kProfilePopup)) << "Cancel goes back to the players' list";
    Click(*app, PopupWidget(GameSettings::kProfilePopup, "OkBtn"));
    ASSERT_TRUE(WaitForPopupGone(*app, GameSettings::kProfilePopup));
    EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
    EndGame(*app);
  }
  EXPECT_FALSE(log.Contains("No text for the string key")) << "every text the player met is in the table";
  ExpectNoErrors(log);
}

}  // namespace
