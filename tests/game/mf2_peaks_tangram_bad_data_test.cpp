// The tangram and the card game on bad input, each over the sample game packed again with one
// file taken out. Without the puzzle box's tangram file, opening the box names the layout it
// could not load, shows no piece, closes with its close button and leaves the study playable.
// Without the cards' movements, the deal shows the cards in their places at once, a played card
// still reaches the pile (it lands at once instead of staying on its way for ever), and the peaks
// can be cleared. In each case the program quits cleanly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "game/mf2_app.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/tripeaks_board.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/peaks_tangram_signal_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/bead_artwork.h"
#include "tools/sample_content/peaks_artwork.h"
#include "tools/sample_content/tangram_artwork.h"

namespace {

constexpr uint32_t kBareDealSeed = 7;

class MF2PeaksTangramBadDataTest : public RepackedGameTest {};

TEST_F(MF2PeaksTangramBadDataTest, WithoutItsTangramFileTheBoxShowsNoPieceAndStillCloses) {
  std::string error;
  ASSERT_TRUE(repacked_.PackWithout({"tangram/box.lua"}, &error)) << error;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_puzzle_box", sample::kStudyPuzzleBoxPlace, kTangramGame));
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "Cannot load layout."));
    EXPECT_TRUE(Tangram()->GetPieces().empty()) << "no piece shows";
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kTangramGame));
    EXPECT_FALSE(Holds("tangram_done"));
    // The study still plays: its bead board opens and closes.
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_bead_board", sample::kStudyBeadBoardPlace, kBeadGame));
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kBeadGame));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
}

// The movements' table is read once per process: this run has a process of its own
// (tests/CMakeLists.txt), so that no other run deals without the movements or this one with them.
class MF2PeaksWithoutMovementsTest : public RepackedGameTest {};

TEST_F(MF2PeaksWithoutMovementsTest, TheCardsLandAtOnceAndThePeaksCanBeCleared) {
  std::string error;
  ASSERT_TRUE(repacked_.PackWithout({"tripeaks/anim.lua"}, &error)) << error;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    CRandSeed(kBareDealSeed);
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "hall_card_deck", sample::kHallCardDeckPlace, kPeaksGame));
    TripeaksBoard* board = Peaks()->GetBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->GetMoving().empty()) << "no card is on its way";
    for (const hom::HOMTableTopCard* card : TableCards()) {
      EXPECT_EQ(card->GetMovement(), nullptr) << "every card lies in its place at once";
    }
    ASSERT_TRUE(WaitForPeaksIdle(*app));
    ASSERT_FALSE(board->GetPlayable().empty() && !board->GetDeck()) << "the deal can be played";
    const int before = board->GetCardsLeft();
    // Plays until a layout card went onto the pile.
    for (int move = 0; move < 30 && Peaks() && board->GetCardsLeft() == before; ++move) {
      ASSERT_TRUE(PlayOneCard(*app));
    }
    ASSERT_NE(Peaks(), nullptr);
    EXPECT_EQ(board->GetCardsLeft(), before - 1) << "the played card left the layout";
    ASSERT_EQ(board->GetPiles().size(), 1u);
    EXPECT_TRUE(board->GetPiles().front()->HasSuit()) << "and lies on the pile";
    EXPECT_TRUE(board->GetMoving().empty());
    EXPECT_TRUE(log.Contains(MSG_BADDATA,
                             "Warning: card movement slide is missing from tripeaks/anim.lua; cards land without it!"));
    ASSERT_NO_FATAL_FAILURE(PlayThePeaksToTheWin(*app));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "playing_card"));
    EXPECT_TRUE(Holds("peaks_done"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
}

}  // namespace
