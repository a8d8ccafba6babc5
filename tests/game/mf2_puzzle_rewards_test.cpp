// The three puzzles' rewards kept across a restart. A new player sets the hall's tapestry right,
// walks the README's way to the tower and pieces its pane together, then solves the study's bead
// board. Started again, the inventory holds the loom shuttle, the glass roundel and the amber
// bead, and each of the three puzzles refuses to open.
#include <gtest/gtest.h>

#include <memory>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/items/hom_inventory.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/bead_artwork.h"
#include "tools/sample_content/pane_artwork.h"
#include "tools/sample_content/tapestry_artwork.h"

namespace {

void GoTo(GameApp& app, const char* room) {
  GameScreen()->GoToRoom(room, -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(app, room));
}

void SolveAllThree() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "hall_tapestry", sample::kHallTapestryPlace, kTapestryGame));
    ASSERT_NO_FATAL_FAILURE(SetTheTapestryRight(*app));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "loom_shuttle"));
    Achievements* achievements = GameApp::CurrentAchievements();
    ASSERT_NE(achievements, nullptr);
    EXPECT_TRUE(TickUntilPuzzle(*app, [achievements] { return achievements->IsAwarded("achiev_first_find", 1); }))
        << "a puzzle's reward is the player's first find";
    ASSERT_TRUE(CloseAchievementNotices(*app));
    ASSERT_NO_FATAL_FAILURE(WalkFromTheHallToTheTower(*app));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "tower_pane", sample::kTowerPanePlace, kPaneGame));
    for (hom::HOMJigsawPiece* piece : PanePieces()) {
      if (!piece->decoy && Pane()) {
        ASSERT_NO_FATAL_FAILURE(PlacePiece(*app, *piece));
      }
    }
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "glass_roundel"));
    ASSERT_NO_FATAL_FAILURE(GoTo(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_bead_board", sample::kStudyBeadBoardPlace, kBeadGame));
    for (int lever = 1; lever <= sample::kLeverCount; ++lever) ASSERT_NO_FATAL_FAILURE(PullLever(*app, lever));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "amber_bead"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

void FindTheRewardsKept() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr);
    for (const char* reward : {"loom_shuttle", "glass_roundel", "amber_bead"}) {
      EXPECT_EQ(hom::HOMInventory::Instance().GetCount(reward), 1) << reward;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectPuzzleRefused(*app, log, "study_bead_board", sample::kStudyBeadBoardPlace, kBeadGame));
    ASSERT_NO_FATAL_FAILURE(GoTo(*app, "hall"));
    ASSERT_NO_FATAL_FAILURE(ExpectPuzzleRefused(*app, log, "hall_tapestry", sample::kHallTapestryPlace, kTapestryGame));
    ASSERT_NO_FATAL_FAILURE(GoTo(*app, "tower"));
    ASSERT_NO_FATAL_FAILURE(ExpectPuzzleRefused(*app, log, "tower_pane", sample::kTowerPanePlace, kPaneGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

class MF2PuzzleRewardsTest : public SampleGameFixture {};

TEST_F(MF2PuzzleRewardsTest, AfterAllThreePuzzlesARestartHoldsTheirRewardsAndNoneOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(SolveAllThree());
  ASSERT_NO_FATAL_FAILURE(FindTheRewardsKept());
}

}  // namespace
