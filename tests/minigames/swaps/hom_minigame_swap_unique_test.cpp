// The unique swap: pieces judged by the values of their groups along their row and column, fixed
// cells, the empty-swap rule, the grid's size, the correct images, the hint and the self-solve.
#include "minigames/swaps/hom_minigame_swap_unique.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/minigames/swaps/swap_kinds_fixture.h"

namespace {

using hom::HOMMinigameSwapUnique;

class UniqueSwapTest : public swap_test::SwapKindFixture {
 protected:
  UniqueSwapTest() { record_.Type = "uniqueswap"; }

  // One item of 80 × 60 pixels per cell, 120 pixels apart across and 100 down.
  void AddAt(const std::string& name, int column, int row) { AddItem(name, 40 + 120 * column, 60 + 100 * row, 80, 60); }
  static std::string Entry(const std::string& name, const std::string& groups) {
    return "Item = \"" + name + "\", Params = \"groups['" + groups + "']\"";
  }
  // A 3 × 3 Latin square "t<column><row>": colour (c + r) mod 3 + 1 and shape (c + 2r) mod 3 + 1,
  // so that every row and column holds each value once; then the extra entries.
  void LayLatin(const std::vector<std::string>& extra = {}) {
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) AddAt(LatinName(column, row), column, row);
    }
    ListLatin(extra);
  }
  void ListLatin(const std::vector<std::string>& extra) {
    std::vector<std::string> entries;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        entries.push_back(Entry(LatinName(column, row), "color[" + std::to_string((column + row) % 3 + 1) +
                                                            "]|shape[" + std::to_string((column + 2 * row) % 3 + 1) + "]"));
      }
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    ListEntries(entries);
  }
  static std::string LatinName(int column, int row) { return "t" + std::to_string(column) + std::to_string(row); }
  // Three across and two down, colours only: row 0 is tile_a 1, tile_y 1, tile_e 3 and row 1
  // tile_c 2, tile_d 3, tile_b 2. Exchanging tile_y and tile_b makes every line unique.
  void LayClash(const std::string& emptyA = "color[1]", const std::string& emptyY = "color[1]") {
    const struct {
      const char* name;
      int column, row;
      std::string groups;
    } tiles[] = {{"tile_a", 0, 0, emptyA}, {"tile_y", 1, 0, emptyY}, {"tile_e", 2, 0, "color[3]"},
                 {"tile_c", 0, 1, "color[2]"}, {"tile_d", 1, 1, "color[3]"}, {"tile_b", 2, 1, "color[2]"}};
    std::vector<std::string> entries;
    for (const auto& tile : tiles) {
      AddAt(tile.name, tile.column, tile.row);
      entries.push_back(tile.groups.empty() ? "Item = \"" + std::string(tile.name) + "\"" : Entry(tile.name, tile.groups));
    }
    ListEntries(entries);
  }
  HOMMinigameSwapUnique& Unique(const std::string& parameters = std::string()) {
    return static_cast<HOMMinigameSwapUnique&>(Play(std::make_unique<HOMMinigameSwapUnique>(&room_), parameters));
  }
  bool Right(const std::string& name) { return kind_->IsPieceHome(Piece(name), -1); }
  std::vector<std::string> Wrong() {
    std::vector<std::string> wrong;
    for (const auto& piece : kind_->GetPieces()) {
      if (!kind_->IsPieceHome(piece.get(), -1)) wrong.push_back(swap_test::ProbeSwap::NameOf(piece.get()));
    }
    return wrong;
  }
};

TEST_F(UniqueSwapTest, TwoPiecesOfOneColourInARowAreWrongUntilOneMovesAway) {
  LayClash();
  HOMMinigameSwapUnique& game = Unique();
  ASSERT_EQ(game.GetPieces().size(), 6u);
  ASSERT_NE(game.GetGrid(), nullptr);
  EXPECT_EQ(game.GetGrid()->GetColumns(), 3);
  EXPECT_EQ(game.GetGrid()->GetRows(), 2);
  EXPECT_FALSE(Right("tile_a"));
  EXPECT_FALSE(Right("tile_y"));
  EXPECT_FALSE(game.AreAllPiecesHome());
  // tile_y goes to another row and column.
  const Vec2 bAt = Where(Find("tile_b"));
  game.SwapPair(Piece("tile_y"), Piece("tile_b"));
  EXPECT_EQ(Where(Find("tile_y")), bAt);
  EXPECT_TRUE(Wrong().empty());
  EXPECT_TRUE(game.AreAllPiecesHome());
  game.EndGame();
  EXPECT_EQ(game.GetGrid(), nullptr);
}

TEST_F(UniqueSwapTest, AFixedCellMakesItsRowOrColumnWrong) {
  LayLatin();
  Unique();
  EXPECT_TRUE(Wrong().empty()) << "the designed square";
  const struct {
    const char* name;
    const char* params;
    int columns, rows;
    std::vector<std::string> wrong;
  } cases[] = {
      // Shape 2 stands in row 1 at t10 and in column 1 at t02.
      {"beside row 1", "col[4], row[1], groups['shape[2]']", 4, 3, {"t00", "t10", "t20"}},
      {"below column 1", "col[1], row[4], groups['shape[2]']", 3, 4, {"t00", "t01", "t02"}},
      {"of another shape", "col[4], row[1], groups['shape[4]']", 4, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListLatin({"Item = \"fixed\", IsStatic = true, Params = \"" + std::string(c.params) + "\""});
    HOMMinigameSwapUnique& game = Unique();
    ASSERT_EQ(game.GetPieces().size(), 10u);
    hom::HOMSwapPiece* fixed = game.GetPieces().back().get();
    EXPECT_EQ(fixed->item.Get(), nullptr) << "no room item is looked up";
    EXPECT_TRUE(game.IsPieceHome(fixed, -1));
    EXPECT_EQ(game.GetGrid()->GetColumns(), c.columns);
    EXPECT_EQ(game.GetGrid()->GetRows(), c.rows);
    EXPECT_EQ(Wrong(), c.wrong);
  }
  EXPECT_FALSE(log_.Contains(MSG_BADDATA, "Need valid col and row"));

  // Without a valid cell the entry stays a placed piece and the square is judged without it.
  for (const char* params : {"groups['shape[2]']", "col[0], row[1], groups['shape[2]']", "col[2], row[-3]"}) {
    SCOPED_TRACE(params);
    log_.Clear();
    ListLatin({"Item = \"fixed\", IsStatic = true, Params = \"" + std::string(params) + "\""});
    HOMMinigameSwapUnique& game = Unique();
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Need valid col and row parameters for static items!"));
    EXPECT_TRUE(game.IsPieceHome(game.GetPieces().back().get(), -1));
    EXPECT_EQ(game.GetGrid()->GetColumns(), 3);
    EXPECT_TRUE(Wrong().empty());
  }
}

TEST_F(UniqueSwapTest, NoEmptySwapKeepsTwoPiecesWithoutGroupsApart) {
  LayClash("", "");
  for (const bool noEmpty : {false, true}) {
    SCOPED_TRACE(noEmpty);
    HOMMinigameSwapUnique& game = Unique(noEmpty ? "NoEmptySwap" : "");
    EXPECT_EQ(game.IsNoEmptySwap(), noEmpty);
    EXPECT_EQ(game.CanSwapPieces(Piece("tile_a"), Piece("tile_y")), !noEmpty);
    EXPECT_TRUE(game.CanSwapPieces(Piece("tile_a"), Piece("tile_e")));
    EXPECT_TRUE(game.CanSwapPieces(Piece("tile_d"), Piece("tile_y")));
    // The groups travel with the items: after an exchange tile_e's slot holds tile_a.
    game.SwapPair(Piece("tile_a"), Piece("tile_e"));
    EXPECT_EQ(game.CanSwapPieces(Piece("tile_a"), Piece("tile_y")), !noEmpty);
  }
}

TEST_F(UniqueSwapTest, TheGridTakesTheCustomSizeOnlyWhenBothAreGiven) {
  LayLatin();
  const struct {
    const char* parameters;
    int columns, rows;
  } cases[] = {{"", 3, 3}, {"CustomWidth[4], CustomHeight[0]", 3, 3}, {"CustomWidth[0], CustomHeight[5]", 3, 3},
               {"CustomWidth[5], CustomHeight[5]", 5, 5}, {"CustomWidth[100000], CustomHeight[100000]", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    HOMMinigameSwapUnique& game = Unique(c.parameters);
    if (c.columns == 0) {
      EXPECT_EQ(game.GetGrid(), nullptr) << "refused by the grid's cap";
      EXPECT_TRUE(log_.Contains(MSG_BADDATA, "cells refused: too large"));
      continue;
    }
    ASSERT_NE(game.GetGrid(), nullptr);
    EXPECT_EQ(game.GetGrid()->GetColumns(), c.columns);
    EXPECT_EQ(game.GetGrid()->GetRows(), c.rows);
    for (const auto& piece : game.GetPieces()) EXPECT_NE(game.GetGrid()->FindCell(piece->item.Get()), nullptr);
  }
}

TEST_F(UniqueSwapTest, ARightPieceShowsItsNameWithThePostcat) {
  LayClash();
  // Without the postcat the images are left alone.
  HOMMinigameSwapUnique& plain = Unique();
  plain.SwapPair(Piece("tile_y"), Piece("tile_b"));
  EXPECT_EQ(Find("tile_a")->GetImage(), "");

  HOMMinigameSwapUnique& game = Unique("CorrectPostcat['_ok']");
  EXPECT_EQ(game.GetCorrectPostcat(), "_ok");
  EXPECT_EQ(Find("tile_a")->GetImage(), "tile_a");
  EXPECT_EQ(Find("tile_c")->GetImage(), "tile_c");
  game.SwapPair(Piece("tile_y"), Piece("tile_b"));
  for (const char* name : {"tile_a", "tile_y", "tile_e", "tile_c", "tile_d", "tile_b"}) {
    EXPECT_EQ(Find(name)->GetImage(), std::string(name) + "_ok");
  }
  game.SwapPair(Piece("tile_y"), Piece("tile_b"));
  EXPECT_EQ(Find("tile_a")->GetImage(), "tile_a");
}

TEST_F(UniqueSwapTest, TheHintQueuesTheTwoClicksOfAnExchangeThatMakesThePartnerRight) {
  LayLatin();
  HOMMinigameSwapUnique& game = Unique();
  game.SwapPair(Piece("t00"), Piece("t11"));
  ASSERT_FALSE(Wrong().empty());
  int answer = 0;
  for (int attempt = 0; attempt < 30 && answer == 0; ++attempt) answer = game.ShowHint(nullptr);
  ASSERT_EQ(answer, 2);
  ASSERT_EQ(game.GetQueuedStepCount(), 1u);
  ASSERT_EQ(room_.journal.size(), 2u);
  const std::string partner = room_.journal[1].substr(5);
  EXPECT_FALSE(Right(partner));
  // The clicks come 0.001 s apart (select, then exchange): a few ticks of a millisecond, where
  // the default interval would want hundreds.
  int ticks = 0;
  for (; ticks < 50 && game.GetQueuedStepCount() > 0; ++ticks) game.Tick(0.001f);
  EXPECT_LT(ticks, 10);
  EXPECT_EQ(game.GetQueuedStepCount(), 0u);
  EXPECT_TRUE(Right(partner));

  // Nothing wrong, nothing to hint.
  game.SwapPair(Piece("t00"), Piece("t11"));
  if (!Wrong().empty()) game.SwapPair(Piece(room_.journal[0].substr(5)), Piece(partner));
  ASSERT_TRUE(Wrong().empty());
  room_.journal.clear();
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_TRUE(room_.journal.empty());
}

TEST_F(UniqueSwapTest, TheSkipFinishesTheGameWithinBoundedTicks) {
  const struct {
    const char* name;
    bool latin;
  } cases[] = {{"a square that can be solved", true}, {"a design with a clash in every line", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    if (c.latin) {
      LayLatin();
    } else {
      // Every piece the same colour: no arrangement is right.
      for (int i = 0; i < 4; ++i) AddAt("same" + std::to_string(i), i % 2, i / 2);
      ListEntries({Entry("same0", "color[1]"), Entry("same1", "color[1]"), Entry("same2", "color[1]"),
                   Entry("same3", "color[1]")});
    }
    HOMMinigameSwapUnique& game = Unique();
    game.StartGame();
    ASSERT_FALSE(Wrong().empty()) << "shuffled";
    game.Win();
    int ticks = 0;
    while (game.IsFinishing() && ticks < 100) {
      game.Tick(0.01f);
      ++ticks;
    }
    EXPECT_FALSE(game.IsFinishing());
    EXPECT_EQ(Wrong().empty(), c.latin);
    game.CheckGameOver();
    EXPECT_TRUE(game.IsRoundEnded());
    // A new start is a new game: the self-solve that gave up does not win it.
    game.RestartGame();
    if (!c.latin) {
      EXPECT_FALSE(game.AreAllPiecesHome());
    }
  }
}

}  // namespace
