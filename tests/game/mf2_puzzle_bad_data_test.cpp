// The sample's puzzles on bad input. Packed again without the pane's layout, the pane opens in
// the tower with its failure logged and its pieces loose at their homes (nothing to scatter them
// onto); each is placed when picked up and dropped where it lies, the pane is won and the program
// quits cleanly. Packed again with the bead board's first count taken out of its room, the board
// names the missing item and plays on to its win without that count.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/items/hom_item.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/bead_artwork.h"
#include "tools/sample_content/pane_artwork.h"

namespace {

constexpr float kHomeReach = 0.003f;

class MF2PuzzleBadDataTest : public RepackedGameTest {};

TEST_F(MF2PuzzleBadDataTest, WithoutThePanesLayoutThePiecesStayLooseAtHomeAndArePlacedWhereTheyLie) {
  std::string error;
  ASSERT_TRUE(repacked_.PackWithout({"layouts/pane.lua"}, &error)) << error;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "tower"));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "tower_pane", sample::kTowerPanePlace, kPaneGame));
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "Failed to load layout pane for minigame!!!"));
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "Can't randomize jigsaw pieces if there is no valid layout!"));
    ASSERT_EQ(PanePieces().size(), 7u);
    for (hom::HOMJigsawPiece* piece : PanePieces()) {
      const hom::HOMItem& item = *piece->item.Get();
      const Vec2 corner = item.GetPosition(hom::Placement::kAbsolute);
      EXPECT_NEAR(corner.x, piece->home.x, kHomeReach) << item.GetName() << " stays at home";
      EXPECT_NEAR(corner.y, piece->home.y, kHomeReach) << item.GetName();
      EXPECT_FALSE(piece->placed) << item.GetName() << " is loose";
    }
    for (hom::HOMJigsawPiece* piece : PanePieces()) {
      if (piece->decoy || !Pane()) continue;
      ASSERT_NO_FATAL_FAILURE(DragPiece(*app, *piece, ItemCentre(*piece->item.Get())));
      if (Pane()) {
        EXPECT_TRUE(piece->placed) << piece->item.Get()->GetName() << " is placed where it lies";
      }
    }
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "glass_roundel"));
    // The tower still plays: the pane shows whole and opens no more.
    ASSERT_NO_FATAL_FAILURE(ExpectSolvedLook(*app, log, "tower_pane", "tower_pane_done",
                                             L"A stained-glass pane, pieced together again", sample::kTowerPanePlace,
                                             kPaneGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
}

TEST_F(MF2PuzzleBadDataTest, WithoutTheFirstCountTheBeadBoardNamesItAndPlaysOnToItsWin) {
  std::string error;
  ASSERT_TRUE(repacked_.PackWithoutLines("rooms/beadboard.lua", "\"bead_count1[", &error)) << error;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_bead_board", sample::kStudyBeadBoardPlace, kBeadGame));
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "Could not find item 'bead_count1' in room!!"));
    EXPECT_EQ(LeverCount(1), L"(none)") << "the first count is missing";
    EXPECT_EQ(LeverCount(2), L"1");
    for (int lever = 1; lever <= sample::kLeverCount; ++lever) ASSERT_NO_FATAL_FAILURE(PullLever(*app, lever));
    EXPECT_EQ(LeverCount(2), L"0");
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "amber_bead"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
}

}  // namespace
