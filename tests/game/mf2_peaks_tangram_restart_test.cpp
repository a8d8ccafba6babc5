// The card game and the tangram left half-played across a restart: neither keeps a half-played
// state. First start: a new player opens the hall's deck, makes two plays and closes the board,
// then places two pieces of the study's tangram and closes the box. Second start on the same
// player: the box opens with every piece scattered anew, none placed; the deck deals afresh
// (every layout card on the table again, none played, the card count read from the game) and
// the game is not completed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/log.h"
#include "game/mf2_app.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "minigames/tabletop/tripeaks_board.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "minigames/tangram/hom_tanagram_element_set.h"
#include "tests/game/chapter_player.h"
#include "tests/game/lock_tune_sort_player.h"
#include "tests/game/peaks_tangram_signal_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/tangram_artwork.h"

namespace {

constexpr int kHalfPlays = 2;
constexpr int kHalfPlacedPieces = 2;

TripeaksBoard* RunningPeaksBoard() { return Peaks() ? Peaks()->GetBoard() : nullptr; }

void PlayTwiceAndClose(GameApp& app, int* dealt) {
  ASSERT_NO_FATAL_FAILURE(OpenThePeaks(app));
  *dealt = static_cast<int>(LayoutCards().size());
  ASSERT_NE(RunningPeaksBoard(), nullptr);
  const TableTopCardBag* stock = RunningPeaksBoard()->GetStock();
  ASSERT_NE(stock, nullptr);
  // Each play takes a layout card or a stock card.
  const int64_t before = *dealt + stock->CardsLeft();
  for (int play = 0; play < kHalfPlays; ++play) ASSERT_TRUE(PlayOneCard(app)) << "play " << play + 1;
  ASSERT_NE(RunningPeaksBoard(), nullptr);
  EXPECT_LE(static_cast<int64_t>(LayoutCards().size()) + stock->CardsLeft(), before - kHalfPlays)
      << "the two plays changed the board";
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kPeaksGame));
}

void PlaceTwoTangramPiecesAndClose(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(GoStraightTo(app, "study"));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "study_puzzle_box", sample::kStudyPuzzleBoxPlace, kTangramGame));
  const std::vector<hom::HOMTanagramPiece*> pieces = Tangram()->GetPieces();
  ASSERT_GE(pieces.size(), static_cast<size_t>(kHalfPlacedPieces));
  for (int i = 0; i < kHalfPlacedPieces; ++i) {
    ASSERT_NO_FATAL_FAILURE(PlaceTangramPiece(app, *pieces[static_cast<size_t>(i)]));
    EXPECT_TRUE(pieces[static_cast<size_t>(i)]->IsPlaced());
  }
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kTangramGame));
}

void FindAFreshDeal(GameApp& app, int dealt) {
  ASSERT_NO_FATAL_FAILURE(OpenThePeaks(app));
  TripeaksBoard* board = RunningPeaksBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(static_cast<int>(LayoutCards().size()), dealt) << "every layout card is on the table again";
  EXPECT_EQ(board->GetCardsLeft(), dealt) << "none of them played";
  EXPECT_FALSE(Holds("peaks_done"));
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kPeaksGame));
}

void FindTheTangramScatteredAnew(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "study_puzzle_box", sample::kStudyPuzzleBoxPlace, kTangramGame));
  for (const hom::HOMTanagramPiece* piece : Tangram()->GetPieces()) {
    EXPECT_FALSE(piece->IsPlaced()) << piece->GetName() << " lies off the silhouette";
    EXPECT_NE(piece->GetPosition(hom::Placement::kAbsolute), piece->GetHomePosition()) << piece->GetName();
  }
  EXPECT_FALSE(Holds("tangram_done"));
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(app, kTangramGame));
}

class MF2PeaksTangramRestartTest : public SampleGameFixture {};

TEST_F(MF2PeaksTangramRestartTest, AHalfPlayedDealAndTangramStartAfreshAfterARestart) {
  int dealt = 0;
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayTwiceAndClose(*app, &dealt));
    ASSERT_NO_FATAL_FAILURE(PlaceTwoTangramPiecesAndClose(*app));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(FindTheTangramScatteredAnew(*app));
    ASSERT_NO_FATAL_FAILURE(GoStraightTo(*app, "hall"));
    ASSERT_NO_FATAL_FAILURE(FindAFreshDeal(*app, dealt));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
