// The vertical match slide: the rows' scramble over many seeds, whole rows dragged sideways
// within the play area, columns cleared on the tick after the release that completes them (and
// again when clearing one completes the next), the win when the shortest row empties, and bad
// boards.
#include "minigames/slides/hom_minigame_vertmatchslide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "tests/minigames/slides/slide_board.h"

namespace slide_test {
namespace {

using hom::HOMMinigameVertMatchSlide;
using SlideRow = HOMMinigameVertMatchSlide::SlideRow;

int HomeColumnOf(const Entry* entry) { return entry->item.Get()->GetName()[1] - '0'; }

class VertMatchSlideTest : public SlideBoardTest {
 protected:
  ~VertMatchSlideTest() override { game_.reset(); }

  // Rows of the given lengths from the board's left edge.
  std::vector<std::string> LayRows(const std::vector<int>& lengths) {
    std::vector<std::string> names;
    for (size_t row = 0; row < lengths.size(); ++row) {
      for (int column = 0; column < lengths[row]; ++column) {
        names.push_back(NameAt(column, static_cast<int>(row)));
        Piece(names.back(), static_cast<float>(column), static_cast<float>(row));
      }
    }
    return names;
  }
  HOMMinigameVertMatchSlide& Make(const std::vector<std::string>& names) {
    ListItems(names);
    game_ = std::make_unique<HOMMinigameVertMatchSlide>(&room_);
    game_->Setup(&record_);
    game_->SetPlayArea(Vec2(0.05f, 0.05f), Vec2(0.65f, 0.6f));
    return *game_;
  }
  HOMMinigameVertMatchSlide& Scrambled(const std::vector<std::string>& names, uint32_t seed) {
    HOMMinigameVertMatchSlide& game = Make(names);
    CRandSeed(seed);
    game.StartGame();
    return game;
  }
  // The three-row board of 3, 3 and 2 pieces, scrambled with the first seed that gives its two
  // long rows the same order, so that one column is complete from the start.
  HOMMinigameVertMatchSlide& AlignedLongRows() {
    const std::vector<std::string> names = LayRows({3, 3, 2});
    for (uint32_t seed = 1;; ++seed) {
      HOMMinigameVertMatchSlide& game = Scrambled(names, seed);
      const std::vector<SlideRow>& rows = game.GetSlideRows();
      if (HomeColumnOf(rows[0].pieces[0]) == HomeColumnOf(rows[1].pieces[0])) return game;
    }
  }
  static std::vector<std::string> Names(const SlideRow& row) {
    std::vector<std::string> names;
    for (const Entry* piece : row.pieces) names.push_back(piece->item.Get()->GetName());
    return names;
  }
  // Every piece of every row on its column's cell, the rows in column order.
  void ExpectRowsOnTheirCells() const {
    for (const SlideRow& row : game_->GetSlideRows()) {
      for (size_t i = 0; i < row.pieces.size(); ++i) {
        const Entry* piece = row.pieces[i];
        SCOPED_TRACE(piece->item.Get()->GetName());
        const Vec2 cell = game_->CellToPosition(piece->column, row.row);
        EXPECT_NEAR(At(piece->item.Get()).x, cell.x, 1e-5f);
        EXPECT_NEAR(At(piece->item.Get()).y, cell.y, 1e-5f);
        if (i > 0) {
          EXPECT_LT(row.pieces[i - 1]->column, piece->column);
        }
      }
    }
  }

  std::unique_ptr<HOMMinigameVertMatchSlide> game_;
};

TEST_F(VertMatchSlideTest, EveryRowOfTwoOrMoreLosesEveryPlaceAndARowOfOneKeepsIt) {
  const std::vector<std::string> names = LayRows({3, 3, 2, 1, 4});
  std::set<std::vector<std::string>> orders[5];
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    HOMMinigameVertMatchSlide& game = Make(names);
    ASSERT_TRUE(game.IsLocked());
    CRandSeed(seed);
    game.StartGame();
    EXPECT_FALSE(game.IsLocked());
    const std::vector<SlideRow>& rows = game.GetSlideRows();
    ASSERT_EQ(rows.size(), 5u);
    for (const SlideRow& row : rows) {
      std::set<int> columns;
      for (const Entry* piece : row.pieces) {
        columns.insert(piece->column);
        if (row.pieces.size() > 1) {
          EXPECT_NE(piece->column, HomeColumnOf(piece)) << piece->item.Get()->GetName();
        }
      }
      // The row keeps its cells.
      EXPECT_EQ(columns.size(), row.pieces.size());
      EXPECT_EQ(*columns.rbegin(), static_cast<int>(row.pieces.size()) - 1);
      orders[row.row].insert(Names(row));
    }
    ExpectRowsOnTheirCells();
    EXPECT_FALSE(game.IsSolved());
  }
  // Both orders of three that move every piece, and more than one of four.
  EXPECT_EQ(orders[0].size(), 2u);
  EXPECT_EQ(orders[2], (std::set<std::vector<std::string>>{{"t12", "t02"}}));
  EXPECT_EQ(orders[3], (std::set<std::vector<std::string>>{{"t03"}}));
  EXPECT_GT(orders[4].size(), 2u);
}

TEST_F(VertMatchSlideTest, ADraggedRowMovesWholeAndOnlySidewaysUntilItsEndMeetsThePlayAreasEdge) {
  HOMMinigameVertMatchSlide& game = Scrambled(LayRows({3, 3, 2}), 1);
  std::vector<Vec2> before;
  for (const auto& entry : game.GetEntries()) before.push_back(At(entry->item.Get()));
  const auto movedBy = [&](size_t index) { return At(game.GetEntries()[index]->item.Get()) - before[index]; };

  // Mostly sideways with a little downwards, then straight down.
  Drag(*game_, 1, 1, Vec2(0.01f, 0.002f), 4);
  Drag(*game_, 1, 1, Vec2(0.0f, 0.01f), 5);
  for (size_t i = 0; i < before.size(); ++i) {
    const bool middleRow = game.GetEntries()[i]->item.Get()->GetName()[2] == '1';
    SCOPED_TRACE(game.GetEntries()[i]->item.Get()->GetName());
    EXPECT_NEAR(movedBy(i).x, middleRow ? 0.04f : 0.0f, 1e-5f);
    EXPECT_NEAR(movedBy(i).y, 0.0f, 1e-6f);
  }

  const SlideRow& middle = game.GetSlideRows()[1];
  Drag(*game_, 1, 1, Vec2(0.02f, 0.0f), 30);
  EXPECT_NEAR(At(middle.pieces.back()->item.Get()).x + 0.1f, 0.65f, 1e-5f);
  Drag(*game_, 3, 1, Vec2(-0.02f, 0.0f), 40);
  EXPECT_NEAR(At(middle.pieces.front()->item.Get()).x, 0.05f, 1e-5f);
  for (size_t i = 1; i < middle.pieces.size(); ++i) {
    EXPECT_GE(At(middle.pieces[i]->item.Get()).x, At(middle.pieces[i - 1]->item.Get()).x + 0.1f - 1e-5f);
  }
}

TEST_F(VertMatchSlideTest, AReleaseThatCompletesAColumnClearsItOnTheNextTickAndTheShortestRowEmptiedWins) {
  HOMMinigameVertMatchSlide& game = AlignedLongRows();
  const std::vector<SlideRow>& rows = game.GetSlideRows();
  // Rows of (1, 2, 0) complete column 0 with the short row's (1, 0); rows of (2, 0, 1) column 1.
  const int complete = HomeColumnOf(rows[0].pieces[0]) == 1 ? 0 : 1;
  std::vector<std::string> cleared;
  for (const SlideRow& row : rows) cleared.push_back(row.pieces[static_cast<size_t>(complete)]->item.Get()->GetName());

  // Complete from the start, but nothing is cleared until a row is let go.
  Frame(*game_, Vec2(0.15f, 0.25f), false);
  Frame(*game_, Vec2(0.15f, 0.25f), false);
  EXPECT_EQ(game.GetPendingColumn(), -1);
  Frame(*game_, Vec2(0.15f, 0.25f), true);
  Frame(*game_, Vec2(0.15f, 0.25f), false);
  EXPECT_EQ(game.GetPendingColumn(), complete);
  for (const std::string& name : cleared) EXPECT_TRUE(Find(name)->IsVisible()) << name;

  store_.lines.clear();
  Frame(*game_, Vec2(0.999f, 0.999f), false);
  EXPECT_EQ(game.GetPendingColumn(), -1);
  for (const std::string& name : cleared) {
    EXPECT_FALSE(Find(name)->IsVisibleFlagSet()) << name;
    EXPECT_NE(std::find(store_.lines.begin(), store_.lines.end(), "record " + name), store_.lines.end()) << name;
  }
  EXPECT_EQ(game.GetEntries().size(), 5u);
  ASSERT_EQ(rows[2].pieces.size(), 1u);
  EXPECT_EQ(rows[0].pieces.size(), 2u);
  EXPECT_EQ(rows[2].pieces[0]->column, 0);
  ExpectRowsOnTheirCells();
  EXPECT_FALSE(game.IsSolved());

  // Column 1 now matches in both long rows, but the short row has no piece there.
  Drag(*game_, 0, 0, Vec2(0.0f, 0.0f), 0);
  EXPECT_EQ(game.GetPendingColumn(), -1);

  // The short row's last piece slid under it completes that column; clearing it empties the row.
  Drag(*game_, 0, 2, Vec2(0.01f, 0.0f), 10);
  EXPECT_EQ(rows[2].pieces[0]->column, 1);
  EXPECT_EQ(game.GetPendingColumn(), 1);
  EXPECT_FALSE(game.IsSolved());
  Frame(*game_, Vec2(0.999f, 0.999f), false);
  EXPECT_TRUE(rows[2].pieces.empty());
  EXPECT_EQ(rows[0].pieces.size(), 1u);
  EXPECT_TRUE(game.IsSolved());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(VertMatchSlideTest, ClearingAColumnThatCompletesTheNextClearsThatOneOnTheFollowingTick) {
  // Rows of two always swap: both columns are complete.
  HOMMinigameVertMatchSlide& game = Scrambled(LayRows({2, 2, 2}), 9);
  const std::vector<SlideRow>& rows = game.GetSlideRows();
  // A snap without the release flag tests nothing; the release does.
  game.SnapEntry(rows[1].pieces[0], false);
  EXPECT_EQ(game.GetPendingColumn(), -1);
  Drag(*game_, 1, 1, Vec2(0.0f, 0.0f), 0);
  EXPECT_EQ(game.GetPendingColumn(), 0);

  Frame(*game_, Vec2(0.999f, 0.999f), false);
  for (const SlideRow& row : rows) {
    ASSERT_EQ(row.pieces.size(), 1u);
    EXPECT_EQ(row.pieces[0]->column, 0);
    EXPECT_EQ(HomeColumnOf(row.pieces[0]), 0);
  }
  ExpectRowsOnTheirCells();
  EXPECT_EQ(game.GetPendingColumn(), 0);
  EXPECT_FALSE(game.IsSolved());

  Frame(*game_, Vec2(0.999f, 0.999f), false);
  EXPECT_TRUE(game.GetEntries().empty());
  EXPECT_TRUE(game.IsSolved());
  for (const char* name : {"t00", "t10", "t01", "t11", "t02", "t12"}) EXPECT_FALSE(Find(name)->IsVisible());
}

TEST_F(VertMatchSlideTest, BadBoardsAreLoggedAndStayOpenAndClosable) {
  // An item the room lacks is skipped.
  std::vector<std::string> names = LayRows({3, 3, 2});
  names.push_back("ghost");
  HOMMinigameVertMatchSlide& skipped = Scrambled(names, 1);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find item 'ghost' in room!!"));
  EXPECT_EQ(skipped.GetEntries().size(), 8u);
  skipped.RequestExit();
  EXPECT_TRUE(skipped.IsSkipRequested());
  skipped.EndGame();
  EXPECT_TRUE(skipped.GetSlideRows().empty());

  // A board row without pieces is reported and takes no part.
  ClearRoom();
  Piece("t00", 0, 0);
  Piece("t10", 1, 0);
  Piece("t02", 0, 2);
  Piece("t12", 1, 2);
  HOMMinigameVertMatchSlide& gap = Scrambled({"t00", "t10", "t02", "t12"}, 1);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Minigame slide has empty rows!!!"));
  EXPECT_EQ(gap.GetSlideRows().size(), 2u);
  EXPECT_FALSE(gap.IsSolved());

  // No pieces at all: no board, nothing to drag, no crash.
  HOMMinigameVertMatchSlide& empty = Scrambled({}, 1);
  EXPECT_TRUE(empty.IsSetupFailed());
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Error setting up grid for minigame slide !!!"));
  Drag(*game_, 0, 0, Vec2(0.01f, 0.0f), 3);
  EXPECT_FALSE(empty.IsSolved());
  EXPECT_FALSE(empty.TestColumns());
  empty.EndGame();
}

}  // namespace
}  // namespace slide_test
