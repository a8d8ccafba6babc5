// The sample game without its collector's edition's archive "ce_mf.arc" (taken out of the test's
// copy of the game): a standard edition, with no replay states, no extras, no guide and no guide
// tab; the title shows no extras button, and the way to the end is played to the credits and back
// to the title, from which the program quits cleanly, with nothing in the log but the first
// start's save line.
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

    ui::UIWidget* extras = MainMenu()->FindWidget("bonus");
    ASSERT_NE(extras, nullptr);
    EXPECT_FALSE(extras->IsVisible()) << "no extras button";

    // Play starts the game, without a guide tab on its screen.
    PressPlay(*app);
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    EXPECT_EQ(MF2GameUI::Instance().GetPanelState(MF2GameUI::kGuidePanel), MF2GameUI::kHidden);
    const ui::UIWidget* guideTab = MF2GameUI::Instance().GetPanelSlide(MF2GameUI::kGuidePanel).widget.Get();
    ASSERT_NE(guideTab, nullptr);
    EXPECT_FALSE(guideTab->IsVisible()) << "no guide tab";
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
  EXPECT_TRUE(log.LinesAt(MSG_FATAL).empty());
  EXPECT_EQ(log.LinesAt(MSG_ERROR).size(), static_cast<size_t>(log.Count(MSG_ERROR, kFreshSaveLine)))
      << "nothing but the first start's save line";
  // The window opens under the standard edition's name.
  EXPECT_TRUE(log.Contains(MSG_COMMENT, std::string("Starting up application ") + MF2App::kStandardTitle));
  EXPECT_EQ(log.Count(std::string("Starting up application ") + MF2App::kTitle), 0);
}

}  // namespace
