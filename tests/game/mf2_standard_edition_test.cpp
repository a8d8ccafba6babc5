// The sample game without its collector's edition's archive "ce_mf.arc" (taken out of the test's
// copy of the game): a standard edition, with no replay states, no extras and no guide tab; the
// title's "bonus" button only makes the popup container say it has no such popup, the menu goes
// on answering, and the way to the end is played to the credits and back to the title, from which
// the program quits cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "aids/bonus/hom_ce_states.h"
#include "app/flow/game_flow_manager.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/story/hom_story.h"
#include "tests/game/bonus_player.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/scales_clockwork_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/clockwork_artwork.h"
#include "tools/sample_content/sample_content.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kMissingExtrasLine = "Cannot find bonus_ce popup!";

class MF2StandardEditionTest : public SampleGameFixture {
 protected:
  void SetUp() override {
    SampleGameFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The copy is the working folder: the archive goes from it alone.
    ASSERT_EQ(std::remove(sample::kCollectorsArchive), 0) << "the copy holds the edition's archive";
  }
};

// The end clip's story page skipped once its button stands still.
void SkipTheEndClip(GameApp& app) {
  ui::UIWidget* skip = HOMStory::Instance().GetSkipButton();
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(TickUntilPuzzle(app, [skip] { return skip->IsVisible(); })) << "the skip button shows";
  TickFrames(app, 30);
  Click(app, skip);
}

TEST_F(MF2StandardEditionTest, WithoutTheEditionsArchiveTheGameHasNoExtrasAndStillReachesItsEnd) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->IsCollectorsEdition());
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    EXPECT_EQ(flow.Find(hom::HOMCEMinigameState::kName), nullptr) << "no replay states";
    EXPECT_EQ(flow.Find(hom::HOMCECutsceneState::kName), nullptr);
    EXPECT_EQ(hom::HOMPopupContainer::Instance().Find(kBonusMenu), nullptr) << "no extras";
    ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *MainMenu(), "Ada"));

    Click(*app, MainMenu()->FindWidget("bonus"));
    TickFrames(*app, 30);
    EXPECT_FALSE(PopupVisible(kBonusMenu));
    EXPECT_EQ(log.Count(MSG_FATAL, kMissingExtrasLine), 1) << "the container says it has no extras";

    // The menu still answers: Play starts the game, without a guide tab on its screen.
    PressPlay(*app);
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    EXPECT_EQ(MF2GameUI::Instance().GetPanelState(MF2GameUI::kGuidePanel), MF2GameUI::kHidden);
    ASSERT_NO_FATAL_FAILURE(OpenTheScales(*app));
    ASSERT_NO_FATAL_FAILURE(LevelTheScale(*app));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "brass_key"));
    ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "tower"));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "tower_clockwork", sample::kTowerClockworkPlace, kClockworkGame));
    ASSERT_NO_FATAL_FAILURE(SetTheClockworkRight(*app));
    ASSERT_TRUE(TickUntilSettled(*app, "endscene")) << "the end scene follows the clockwork";
    EXPECT_FALSE(Holds("sample_end_unlocked")) << "a standard edition unlocks no replays";
    ASSERT_NO_FATAL_FAILURE(SkipTheEndClip(*app));
    ASSERT_TRUE(TickUntilSettled(*app, "credits"));
    ui::UIWidget* credits = ui::UIManager::Instance().FindWidget("credits");
    ASSERT_NE(credits, nullptr);
    Click(*app, credits->FindWidget("ReturnWidget"));
    ASSERT_TRUE(TickUntilSettled(*app, "mainmenu"));
    ASSERT_TRUE(TickUntilMenuShown(*app));
    EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
    EndGame(*app);
  }
  EXPECT_EQ(log.LinesAt(MSG_FATAL).size(), 1u) << "the container's line only";
  // The guide is made at start-up in either edition and says its panels are missing.
  const std::vector<std::string> expected = {kFreshSaveLine, "Unable to load UI panel ui/guide_toc.ui!",
                                             "Unable to load UI panel ui/guide_page.ui!",
                                             "Unable to load UI panel ui/guide_popup.ui!"};
  for (const std::string& line : expected) EXPECT_TRUE(log.Contains(MSG_ERROR, line)) << line;
  EXPECT_EQ(log.LinesAt(MSG_ERROR).size(), expected.size()) << "the fresh save and the guide's panels only";
  // The window opens under the standard edition's name.
  EXPECT_TRUE(log.Contains(MSG_COMMENT, std::string("Starting up application ") + MF2App::kStandardTitle));
  EXPECT_EQ(log.Count(std::string("Starting up application ") + MF2App::kTitle), 0);
}

}  // namespace
