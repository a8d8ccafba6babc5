// The locket's own tutorial in the running game. The sample game has no locket, so its bar gets
// a locket button for these runs. Armed in the hall when the locket arrives, the tutorial is
// offered in the next room the player enters, unless the player has used the locket meanwhile,
// whose button then counts as learnt.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_profile.h"
#include "tests/game/chapter_player.h"
#include "tests/game/effect_watch.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "ui/ui_widget.h"

namespace {

// A locket button on the bar, between the instructions and the goals (panel files run without
// Lua's libraries).
constexpr const char* kLocketOnTheBar = R"(
for i = 1, #Panel.Children do
  local panel = Panel.Children[i]
  if panel.Name == "panel_bottomcenter" then
    panel.Children[#panel.Children + 1] = Box("LocketBtn", 962, 10, 64, 80, { MouseOff = "ui_img/hud_map.png" })
  end
end
)";
// The button's zoom in (its delay and its second), then more than one tutorial poll.
constexpr float kButtonSettles = 2.0f;
constexpr float kPolls = 2.5f;
// The HUD's tutorial stage once the locket tutorial was offered.
constexpr int kLocketTutorialOffered = 2;

enum class Locket { kLeftAlone, kUsed };

class MF2LocketTutorialTest : public RepackedGameTest {
 protected:
  // A new player with the tutorial on and its opening done is given the locket in the hall,
  // uses it or not, and walks into the study; whether the locket tutorial was offered there.
  void PlayIntoTheStudy(Locket locket, bool* offered) {
    std::string error;
    ASSERT_TRUE(repacked_.PackWithAdded({{"ui/game_screen.ui", kLocketOnTheBar}}, &error)) << error;
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    SetProfileValue(profile::kTutorialMode, 1);
    SetProfileValue(profile::kTutorialStage, 1);
    SetProfileValue(profile::kLocketTutorial, 0);
    SetProfileValue(profile::kLocketEnabled, 1);
    MF2GameUI& hud = MF2GameUI::Instance();
    const ui::UIWidget* button = BarWidget(MF2GameUI::kLocketButton);
    ASSERT_NE(button, nullptr) << "the bar has a locket";
    hud.RefreshLocketButton(false);
    ASSERT_TRUE(button->IsVisible());
    ASSERT_TRUE(hud.IsLocketTutorialArmed()) << "the locket's arrival arms its tutorial";
    ASSERT_TRUE(TickFor(*app, kButtonSettles));
    if (locket == Locket::kUsed) {
      ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kLocketButton));
      EXPECT_FALSE(hud.IsLocketTutorialArmed()) << "disarmed at once";
      EXPECT_EQ(GetProfileValue(profile::kLocketTutorial), 2);
    }
    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kYes);
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    ASSERT_TRUE(TickFor(*app, kPolls));
    *offered = GetProfileValue(profile::kTutorialStage) == kLocketTutorialOffered;
    EXPECT_EQ(GetProfileValue(profile::kLocketTutorial), 2) << "done either way";
    EXPECT_FALSE(hud.IsLocketTutorialArmed());
    GameScreen()->StopTutorial();
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
};

TEST_F(MF2LocketTutorialTest, ALocketLeftAloneIsTaughtInTheNextRoom) {
  bool offered = false;
  ASSERT_NO_FATAL_FAILURE(PlayIntoTheStudy(Locket::kLeftAlone, &offered));
  EXPECT_TRUE(offered);
}

TEST_F(MF2LocketTutorialTest, ThePlayerWhoUsedTheLocketIsNotTaughtItInTheNextRoom) {
  bool offered = true;
  ASSERT_NO_FATAL_FAILURE(PlayIntoTheStudy(Locket::kUsed, &offered));
  EXPECT_FALSE(offered);
}

}  // namespace
