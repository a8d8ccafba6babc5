// The tri-peaks card game on the hall's card table, played in the running program by a player's
// mouse. A new player opens the deck lying at the table's right end: the board shows over the
// hall, the deal flies in and the board comes to rest with its 28 layout cards on the table and
// one pile card (a screenshot shows the pile card's band colour at its place and the deck's
// back). With the shared random source seeded before the opening, a greedy player (a playable card
// read from the board, else the deck) clears the peaks; the win and the reward popup follow, the
// playing card is in the inventory and the deck no longer opens, while the table itself still
// opens its memory game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "core/random.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/tripeaks_board.h"
#include "tests/game/chapter_player.h"
#include "tests/game/peaks_tangram_signal_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/card_artwork.h"
#include "tools/sample_content/peaks_artwork.h"

namespace {

constexpr int kPeaksLayoutCards = 28;
// The seed the greedy play below clears the peaks with.
constexpr uint32_t kPeaksSeed = 7;

void ExpectTheDealOnTheTable(GameApp& app) {
  TripeaksBoard* board = Peaks() ? Peaks()->GetBoard() : nullptr;
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(LayoutCards().size(), static_cast<size_t>(kPeaksLayoutCards)) << "every layout card on the table";
  EXPECT_EQ(board->GetCardsLeft(), kPeaksLayoutCards);
  ASSERT_EQ(board->GetPiles().size(), 1u) << "one pile card";
  ASSERT_NE(board->GetDeck(), nullptr);
  const hom::HOMTableTopCard& pile = *board->GetPiles().front();
  ASSERT_TRUE(pile.HasSuit());
  std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  const uint32_t band = PixelAt(*shot, CardPixel(pile, sample::kPeaksBandX, sample::kPeaksBandY));
  EXPECT_TRUE(CloseTo(band, sample::PeaksBandColour(pile.GetSuit() + 1, pile.GetRank())))
      << "the pile card's band: 0x" << std::hex << band;
  const uint32_t back =
      PixelAt(*shot, CardPixel(*board->GetDeck(), sample::kPeaksBackPlainX, sample::kPeaksBackPlainY));
  EXPECT_TRUE(CloseTo(back, sample::PeaksBackGround())) << "the deck's back: 0x" << std::hex << back;
}

class MF2PeaksTest : public SampleGameFixture {};

TEST_F(MF2PeaksTest, TheDealComesToRestAndAGreedyPlayerClearsThePeaks) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    CRandSeed(kPeaksSeed);
    ASSERT_NO_FATAL_FAILURE(OpenThePeaks(*app));
    ASSERT_NO_FATAL_FAILURE(ExpectTheDealOnTheTable(*app));
    ASSERT_NO_FATAL_FAILURE(PlayThePeaksToTheWin(*app));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "playing_card"));
    EXPECT_EQ(Peaks(), nullptr) << "the cleared peaks have closed";
    EXPECT_TRUE(Holds("peaks_done"));
    ASSERT_NO_FATAL_FAILURE(ExpectPuzzleRefused(*app, log, "hall_card_deck", sample::kHallCardDeckPlace, kPeaksGame));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "hall_card_table", sample::kHallCardTablePlace, "card_memory"));
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, "card_memory"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

}  // namespace
