// The game's main menu over panels the tests write: what entering sets, the player's name and
// the achievements button, play and the epilogue by the player's progress, the intro video and
// its skip, and a panel without its optional widgets.
#include "game/mf2_main_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/flow/game_flow_manager.h"
#include "app/screens/achievements.h"
#include "app/screens/ui_popup.h"
#include "game/mf2_collectibles_ui.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_profile.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/save/hom_profile_data.h"
#include "tests/game/game_popup_fixture.h"
#include "tests/support/fake_video_player.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"

namespace {

// Left open on purpose: the outer Children list and the Panel table are still unclosed here, and
// MenuPanel closes them with its final "  } }" once it has added the video or nothing. The comma
// after the last bar is valid Lua in both cases. Used alone, this text would not parse.
constexpr const char* kPanelStart = R"(Panel = { Name = 'main_menu', Pos = { 0.0, 0.0 }, Size = { 1.0, 1.0 },
  Children = {
    { Name = 'panel_top', Pos = { 0.0, 0.0 }, Size = { 1.0, 0.1 }, Children = {
      { Name = 'PlayerName', Pos = { 0.1, 0.0 }, Size = { 0.3, 0.1 }, Localize = false },
      { Name = 'CHANGE_USER', Pos = { 0.7, 0.0 }, Size = { 0.2, 0.1 } } } },
    { Name = 'panel_bottom', Pos = { 0.3, 0.5 }, Size = { 0.4, 0.4 }, Children = {
      { Name = 'PLAY_GAME', Pos = { 0.0, 0.0 }, Size = { 0.4, 0.05 } },
      { Name = 'EPILOGUE', Pos = { 0.0, 0.1 }, Size = { 0.4, 0.05 } },
      { Name = 'ACHIEVEMENTS', Pos = { 0.0, 0.2 }, Size = { 0.4, 0.05 } } } },
)";
constexpr const char* kIntroVideo =
    "    { Name = 'StartVideo', Type = 'video', Video = 'intro', Pos = { 0.0, 0.0 }, Size = { 1.0, 1.0 } },\n";

// The menu's panel, with the intro video or without it; "bare" has the bars and the play button
// only.
std::string MenuPanel(bool withVideo) { return kPanelStart + std::string(withVideo ? kIntroVideo : "") + "  } }"; }
// Complete in itself, unlike kPanelStart. It leaves out the top bar, the player's name, the
// epilogue and achievements buttons and the video, so entering and refreshing must cope without
// them.
constexpr const char* kBarePanel = R"(Panel = { Name = 'main_menu', Pos = { 0.0, 0.0 }, Size = { 1.0, 1.0 },
  Children = {
    { Name = 'panel_bottom', Pos = { 0.3, 0.5 }, Size = { 0.4, 0.4 }, Children = {
      { Name = 'PLAY_GAME', Pos = { 0.0, 0.0 }, Size = { 0.4, 0.05 } } } },
  } })";

// Runs a real MF2MainMenuState inside the game's singletons, with a fake video host in place of a
// player. The tests drive it through the profile values and the widgets, then read the results
// back from the same places.
class MF2MainMenuTest : public GamePopupTest {
 protected:
  void SetUp() override {
    GamePopupTest::SetUp();
    // A skip raised in the base SetUp ends only that function, so it has to be asked for here.
    // Otherwise the lines below would run on a fixture that was never prepared.
    if (IsSkipped()) return;
    AddPlayer("Ada");
    app_.AdoptAchievements(std::make_unique<Achievements>());
    hom::HOMPopupContainer::Instance().Register(&difficulty_);
  }
  // The flow manager was given ownership of the menu state in Enter, so it is shut down first,
  // while everything the base fixture set up still stands. The popup and the video host are
  // members and outlive this whole function.
  void TearDown() override {
    gameflow::GameFlowManager::Instance().Shutdown();
    MF2GameUI::ResetInstance();
    GamePopupTest::TearDown();
  }
  // The menu over the panel text, registered and entered.
  MF2MainMenuState& Enter(const std::string& panel) {
    // Written before the state exists, so the text is in place whether construction or entry reads
    // it.
    Write(MF2MainMenuState::kPanelFile, panel);
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    auto* menu = static_cast<MF2MainMenuState*>(
        flow.AddState(MF2MainMenuState::kName, std::make_unique<MF2MainMenuState>(nullptr)));
    flow.SwitchState("", MF2MainMenuState::kName, "", nullptr);
    // The reference handed back belongs to the flow manager; it must not be used after TearDown.
    EXPECT_EQ(flow.GetCurrentState(), menu);
    return *menu;
  }
  // Runs no frames itself. Tests call Settle afterwards when they expect a popup, and leave it out
  // when they want to see the state straight after the press.
  static void Press(MF2MainMenuState& menu, const char* button) { Release(menu.FindWidget(button)); }
  // A saved position in the player's mode of that name.
  static void SavePosition(const std::string& mode, const std::string& room) {
    // Needs a current player, which SetUp adds. With a room stored here, play resumes instead of
    // asking for the difficulty.
    HOMProfileData::Instance().GetCurrent()->SetMode(mode)->currentRoom = room;
  }
  static std::string PromptText() {
    const ui::UIWidget* text = Find(gameflow::UIPopupManager::kPromptName, "messagebox");
    return Shown(gameflow::UIPopupManager::kPromptName) && text ? text->GetSourceText() : "<none>";
  }
  // Goes to the menu's own handler and not to a widget, unlike Press, because skipping the video
  // is decided there.
  static void Click(MF2MainMenuState& menu) {
    input::ButtonState button;
    menu.OnButtonUp(button, *input::MouseManager::Instance().GetPointer(0));
  }

  FakeVideoPlayerHost videos_;
  MF2DifficultyUI difficulty_;
};

TEST_F(MF2MainMenuTest, EnteringAfterTheMainGameWithoutASkipAwardsTheNoSkipKeywordOnce) {
  // Must come before Enter, since the award is made on entering.
  SetProfileValue(profile::kMainFinished, 1);
  MF2MainMenuState& menu = Enter(MenuPanel(false));
  EXPECT_EQ(GetProfileValue(profile::kStorySkips), -1);
  EXPECT_TRUE(app_.GetAchievements()->TestKeyword("achiev_text_noskip"));
  EXPECT_EQ(menu.FindWidget(MF2MainMenuState::kPlayerName)->GetText(), "Ada");
  // No frame has run since Enter, so the bars are still caught at the start of their slide.
  for (const ui::UIStdSlidingPanel* bar : {&menu.GetTopBar(), &menu.GetBottomBar()}) {
    EXPECT_EQ(bar->GetState(), ui::UIGenSlidingPanel::kOpening) << "the bars slide in";
  }
}

TEST_F(MF2MainMenuTest, APlayerWithoutAchievementsHasNoButtonAndTheirAchievementsAreOff) {
  const struct {
    int off;
    bool shown;
  } rows[] = {{1, false}, {0, true}};
  MF2MainMenuState& menu = Enter(MenuPanel(false));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.off);
    SetProfileValue(profile::kAchievementsOff, row.off);
    menu.Refresh();
    EXPECT_EQ(menu.FindWidget(MF2MainMenuState::kAchievementsButton)->IsVisible(), row.shown);
    EXPECT_EQ(app_.GetAchievements()->IsSuspended(), !row.shown);
  }
}

TEST_F(MF2MainMenuTest, PlayOnAFinishedGameOnlyTellsSoAndANewGameAsksForTheDifficulty) {
  MF2MainMenuState& menu = Enter(MenuPanel(false));
  SetProfileValue(profile::kMainFinished, 1);
  Press(menu, MF2MainMenuState::kPlayButton);
  Settle();
  EXPECT_EQ(PromptText(), "GAME_OVER_TXT");
  EXPECT_FALSE(Shown(MF2DifficultyUI::kName));
  EXPECT_EQ(GetProfileValue(profile::kMainPlays), 0);
  // The prompt is dismissed so that the second half starts from a menu with nothing over it.
  Release(Find(gameflow::UIPopupManager::kPromptName, "btn_ok"));
  Settle();

  SetProfileValue(profile::kMainFinished, 0);
  Press(menu, MF2MainMenuState::kPlayButton);
  Settle();
  EXPECT_TRUE(Shown(MF2DifficultyUI::kName)) << "a new game";
  EXPECT_EQ(GetProfileValue(profile::kMainPlays), 0) << "nothing starts before the choice";
}

TEST_F(MF2MainMenuTest, ResumingTwiceInARunCountsOnePlay) {
  MF2MainMenuState& menu = Enter(MenuPanel(false));
  SavePosition("main", "hall");
  // The first press raises the plays from 0 to 1 and sets the counted flag; the second finds the
  // flag set and leaves the count at 1.
  for (int press = 0; press < 2; ++press) {
    Press(menu, MF2MainMenuState::kPlayButton);
    Settle();
  }
  EXPECT_FALSE(Shown(MF2DifficultyUI::kName));
  EXPECT_EQ(GetProfileValue(profile::kMainPlays), 1);
  EXPECT_EQ(GetProfileValue(profile::kMainCountedThisRun), 1);
  EXPECT_EQ(GetProfileValue(profile::kStraightTimerRunning), 1);
}

TEST_F(MF2MainMenuTest, TheEpilogueWaitsForTheMainGameThenStartsInItsOwnMode) {
  MF2MainMenuState& menu = Enter(MenuPanel(false));
  Press(menu, MF2MainMenuState::kEpilogueButton);
  Settle();
  EXPECT_EQ(PromptText(), "FINISH_MAIN_GAME_FIRST");
  Release(Find(gameflow::UIPopupManager::kPromptName, "btn_ok"));
  Settle();

  SetProfileValue(profile::kMainFinished, 1);
  Press(menu, MF2MainMenuState::kEpilogueButton);
  Settle();
  EXPECT_EQ(GetProfileValue(profile::kEpiloguePlays), 1);
  EXPECT_EQ(GetProfileValue(profile::kEpilogueCountedThisRun), 1);
  EXPECT_TRUE(IsEpilogueMode());

  SetProfileValue(profile::kEpilogueFinished, 1);
  Press(menu, MF2MainMenuState::kEpilogueButton);
  Settle();
  EXPECT_EQ(PromptText(), "GAME_OVER_TXT");
}

TEST_F(MF2MainMenuTest, TheIntroVideoRunsBeforePlayAndAClickSkipsItOnceTheBarsHaveSlid) {
  MF2MainMenuState& menu = Enter(MenuPanel(true));
  // The cast also checks that the panel's Type = 'video' produced a video widget.
  auto* video = dynamic_cast<ui::UIVideoWidget*>(menu.FindWidget(MF2MainMenuState::kIntroVideo));
  ASSERT_NE(video, nullptr);
  EXPECT_FALSE(video->IsVisible());
  SavePosition("main", "hall");
  // No Settle here: the bars must still be sliding for the first click to be ignored.
  Press(menu, MF2MainMenuState::kPlayButton);
  EXPECT_TRUE(menu.IsVideoPending());
  EXPECT_TRUE(video->IsVisible());
  EXPECT_EQ(menu.GetBottomBar().GetState(), ui::UIGenSlidingPanel::kClosing) << "the bars slide out";
  Click(menu);
  EXPECT_TRUE(menu.IsVideoPending()) << "a click while a bar slides is ignored";
  EXPECT_EQ(GetProfileValue(profile::kMainPlays), 0);
  // Only the bars are advanced, by a second each, so the video's end cannot be what starts play.
  // The casts are needed because the getters return const references.
  for (ui::UIStdSlidingPanel* bar : {const_cast<ui::UIStdSlidingPanel*>(&menu.GetTopBar()),
                                     const_cast<ui::UIStdSlidingPanel*>(&menu.GetBottomBar())}) {
    bar->Update(1.0f);
  }
  Click(menu);
  EXPECT_FALSE(menu.IsVideoPending()) << "a later click skips";
  EXPECT_EQ(GetProfileValue(profile::kMainPlays), 1);

  // The video's end starts play as well.
  SetProfileValue(profile::kMainCountedThisRun, 0);
  ASSERT_TRUE(menu.StartIntroVideo());
  ASSERT_NE(videos_.Latest(), nullptr);
  // Moves the fake straight to its end; an update of zero seconds is then enough for the menu to
  // notice.
  videos_.Latest()->SetTime(videos_.Latest()->Length());
  menu.Update(0.0f);
  EXPECT_FALSE(menu.IsVideoPending());
  EXPECT_EQ(GetProfileValue(profile::kMainPlays), 2);
}

TEST_F(MF2MainMenuTest, WithoutItsOptionalWidgetsTheMenuPlaysAtOnceAndRefreshesWhatItHas) {
  MF2MainMenuState& menu = Enter(kBarePanel);
  // False tells the caller that there is no video to wait for, which is why the press below counts
  // a play without any Settle.
  EXPECT_FALSE(menu.StartIntroVideo());
  SetProfileValue(profile::kAchievementsOff, 1);
  menu.Refresh();
  EXPECT_TRUE(app_.GetAchievements()->IsSuspended());
  SavePosition("main", "hall");
  Press(menu, MF2MainMenuState::kPlayButton);
  EXPECT_FALSE(menu.IsVideoPending());
  EXPECT_EQ(GetProfileValue(profile::kMainPlays), 1) << "play at once";
}

}  // namespace
