// The three puzzles' rewards kept across a restart. A new player sets the hall's tapestry right,
// walks the walkthrough's way to the tower and pieces its pane together, then solves the study's bead
// board. Started again, the inventory holds the loom shuttle, the glass roundel and the amber
// bead, each of the three puzzles refuses to open, and the tapestry and the pane show solved
// under names to match.
#include <gtest/gtest.h>

#include <memory>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "core/strman.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "graphics/graphics.h"
#include "tools/sample_content/bead_artwork.h"
#include "tools/sample_content/canvas.h"
#include "tools/sample_content/pane_artwork.h"
#include "tools/sample_content/tapestry_artwork.h"

namespace {

// Jumps to a room through the game screen, without clicking doors, and waits until it is entered.
// A failed ASSERT leaves this function alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
// to stop as well.
void GoTo(GameApp& app, const char* room) {
  GameScreen()->GoToRoom(room, -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(app, room));
}

// First run: a new player wins the three rewards and quits, which leaves the save that
// FindTheRewardsKept starts from.
void SolveAllThree() {
  // The capture is declared outside the block, so it outlives the application and also holds what
  // is logged while that is shut down.
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "hall_tapestry", sample::kHallTapestryPlace, kTapestryGame));
    ASSERT_NO_FATAL_FAILURE(SetTheTapestryRight(*app));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "loom_shuttle"));
    Achievements* achievements = GameApp::CurrentAchievements();
    ASSERT_NE(achievements, nullptr);
    // The award need not be there in the frame the reward is taken, so the program is ticked until
    // it is.
    EXPECT_TRUE(TickUntilPuzzle(*app, [achievements] { return achievements->IsAwarded("achiev_first_find", 1); }))
        << "a puzzle's reward is the player's first find";
    // The award puts up a notice, which is closed before the walk goes on with the player's mouse.
    ASSERT_TRUE(CloseAchievementNotices(*app));
    ASSERT_NO_FATAL_FAILURE(WalkFromTheHallToTheTower(*app));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "tower_pane", sample::kTowerPanePlace, kPaneGame));
    for (hom::HOMJigsawPiece* piece : PanePieces()) {
      // Decoys have no place in the pane, so they are left lying.
      if (!piece->decoy && Pane()) {
        ASSERT_NO_FATAL_FAILURE(PlacePiece(*app, *piece));
      }
    }
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "glass_roundel"));
    // The tower was reached on foot as a player would; the study is reached by a jump, since the
    // way there is not what is tested.
    ASSERT_NO_FATAL_FAILURE(GoTo(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_bead_board", sample::kStudyBeadBoardPlace, kBeadGame));
    // Levers are numbered from 1, and one pull of each in turn solves the board.
    for (int lever = 1; lever <= sample::kLeverCount; ++lever) ASSERT_NO_FATAL_FAILURE(PullLever(*app, lever));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "amber_bead"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  // A new player's start logs this line at error level. It is expected here, and ExpectNoErrors
  // has to accept it.
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

void FindTheRewardsKept() {
  LogCapture log;
  {
    // kSaved takes up the first run's player, and the room expected is the study, where that run
    // quit.
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr);
    for (const char* reward : {"loom_shuttle", "glass_roundel", "amber_bead"}) {
      // Exactly one of each: a reward must neither be lost by the restart nor be given a second
      // time.
      EXPECT_EQ(hom::HOMInventory::Instance().GetCount(reward), 1) << reward;
    }
    // The puzzles are looked at in an order that begins where the saved game resumes: the study
    // first, then the hall and the tower by jumps.
    ASSERT_NO_FATAL_FAILURE(ExpectSolvedLook(*app, log, "study_bead_board", "study_bead_board_done", L"A bead board, every bead one colour",
                                             sample::kStudyBeadBoardPlace, kBeadGame));
    ASSERT_NO_FATAL_FAILURE(GoTo(*app, "hall"));
    ASSERT_NO_FATAL_FAILURE(ExpectSolvedLook(*app, log, "hall_tapestry", "hall_tapestry_done",
                                             L"A tapestry, its picture whole again", sample::kHallTapestryPlace,
                                             kTapestryGame));
    ASSERT_NO_FATAL_FAILURE(GoTo(*app, "tower"));
    ASSERT_NO_FATAL_FAILURE(ExpectSolvedLook(*app, log, "tower_pane", "tower_pane_done",
                                             L"A stained-glass pane, pieced together again", sample::kTowerPanePlace,
                                             kPaneGame));
    // Where the broken pane had its hole, glass shows.
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    // The point lies 62% across and 45% down the pane's place in the room, turned into a pixel of
    // the screenshot.
    const Vec2 hole = RoomPixel(sample::kTowerPanePlace.x + sample::kTowerPanePlace.width * 0.62f,
                                sample::kTowerPanePlace.y + sample::kTowerPanePlace.height * 0.45f);
    // The check is a negative one: it rules out the hole's dark colour and does not ask which
    // glass is seen, so other colours pass.
    EXPECT_FALSE(CloseTo(PixelAt(*shot, hole), sample::Rgb(0x101018))) << "the pane is whole: 0x" << std::hex
                                                                        << PixelAt(*shot, hole);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

class MF2PuzzleRewardsTest : public SampleGameFixture {};

// Both runs are in one test because the second needs the save written by the first. A fatal
// failure in the first ends the test before the restart.
TEST_F(MF2PuzzleRewardsTest, AfterAllThreePuzzlesARestartHoldsTheirRewardsAndNoneOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(SolveAllThree());
  ASSERT_NO_FATAL_FAILURE(FindTheRewardsKept());
}

}  // namespace
