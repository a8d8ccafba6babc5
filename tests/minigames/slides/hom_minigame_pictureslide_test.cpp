// The picture slide: the hole (an empty cell, or a tile taken out by "RandomHole"), the scramble
// replayed move by move against the rules it must keep, the solved test and the returning hole
// tile, the win, the hint on 4 × 4 boards, and boards that cannot be played.
#include "minigames/slides/hom_minigame_pictureslide.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "tests/minigames/slides/slide_board.h"

namespace slide_test {
namespace {

using hom::HOMMinigamePictureSlide;

struct Cell {
  int column;
  int row;
  bool operator==(const Cell& other) const { return column == other.column && row == other.row; }
};

// The home cell a piece's name gives.
Cell HomeOf(const std::string& name) { return Cell{name[1] - '0', name[2] - '0'}; }

bool Adjacent(const Cell& a, const Cell& b) { return std::abs(a.column - b.column) + std::abs(a.row - b.row) == 1; }

class PictureSlideTest : public SlideBoardTest {
 protected:
  ~PictureSlideTest() override { game_.reset(); }

  HOMMinigamePictureSlide& Make(const std::vector<std::string>& names) {
    ListItems(names);
    game_ = std::make_unique<HOMMinigamePictureSlide>(&room_);
    game_->Setup(&record_);
    return *game_;
  }
  // The game over the board, scrambled with the C random source seeded so.
  HOMMinigamePictureSlide& Scrambled(const std::vector<std::string>& names, uint32_t seed) {
    HOMMinigamePictureSlide& game = Make(names);
    moves_.clear();
    CRandSeed(seed);
    game.StartGame();
    return game;
  }
  Entry* EntryOf(const std::string& name) const {
    for (const auto& entry : game_->GetEntries()) {
      if (entry->item.Get() && entry->item.Get()->GetName() == name) return entry.get();
    }
    return nullptr;
  }
  // Puts the tile on the cell as a slide would, without the mouse.
  void PlaceTile(const std::string& name, const Cell& cell) {
    Entry* entry = EntryOf(name);
    entry->item.Get()->SetPosition(game_->CellToPosition(cell.column, cell.row), hom::Placement::kAbsolute);
    game_->UpdateEntryCell(entry, true);
    entry->correct = game_->IsEntryCorrect(entry);
  }
  int CorrectTiles() const {
    int correct = 0;
    for (const auto& entry : game_->GetEntries()) correct += entry->correct ? 1 : 0;
    return correct;
  }

  // Replays the journaled scramble from the hole's first cell: each move takes a tile next to
  // the hole into it, one on its home cell whenever such a one is next to the hole; the budget of
  // 25 grows by 5 exactly while a quarter of the tiles are home, at most to 75; the game's tiles
  // end where the replay does. Answers the number of moves.
  int CheckScramble(Cell hole) {
    std::map<std::string, Cell> at;
    for (const auto& entry : game_->GetEntries()) {
      const std::string name = entry->item.Get()->GetName();
      at[name] = HomeOf(name);
    }
    const int tiles = static_cast<int>(at.size());
    const auto homeCount = [&at] {
      int home = 0;
      for (const auto& [name, cell] : at) home += cell == HomeOf(name) ? 1 : 0;
      return home;
    };
    const int total = static_cast<int>(moves_.size());
    for (int m = 0; m < total; ++m) {
      char name[16];
      Cell from{};
      Cell to{};
      EXPECT_EQ(std::sscanf(moves_[m].c_str(), "%15s %d,%d->%d,%d", name, &from.column, &from.row, &to.column, &to.row),
                5);
      SCOPED_TRACE(moves_[m]);
      EXPECT_TRUE(at[name] == from);
      EXPECT_TRUE(to == hole);
      EXPECT_TRUE(Adjacent(from, hole));
      bool homeNextToHole = false;
      for (const auto& [other, cell] : at) homeNextToHole |= Adjacent(cell, hole) && cell == HomeOf(other);
      if (homeNextToHole) {
        EXPECT_TRUE(from == HomeOf(name));
      }
      at[name] = to;
      hole = from;
      const int done = m + 1;
      if (done >= 25 && (done - 25) % 5 == 0) {
        const bool quarterHome = homeCount() * 4 >= tiles;
        EXPECT_EQ(done < total, quarterHome && done < 75) << "after " << done << " moves";
      }
    }
    for (const auto& entry : game_->GetEntries()) {
      const std::string name = entry->item.Get()->GetName();
      EXPECT_TRUE((at[name] == Cell{entry->column, entry->row})) << name;
      EXPECT_EQ(entry->correct, at[name] == HomeOf(name)) << name;
      EXPECT_EQ(SlidePiece::CellText(At(entry->item.Get())),
                std::to_string(at[name].column) + "," + std::to_string(at[name].row));
    }
    return total;
  }

  std::unique_ptr<HOMMinigamePictureSlide> game_;
};

TEST_F(PictureSlideTest, TheScrambleSlidesTilesIntoTheHoleTwentyFiveTimesOrMoreWhileManyStayHome) {
  const struct {
    int size;
    bool extends;
  } boards[] = {{3, false}, {4, false}, {5, true}};
  for (const auto& board : boards) {
    SCOPED_TRACE(board.size);
    bool sawPlain = false;
    bool sawExtended = false;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      SCOPED_TRACE(seed);
      ClearRoom();
      const int last = board.size - 1;
      HOMMinigamePictureSlide& game = Scrambled(LayBoard(board.size, board.size, {{last, last}}), seed);
      EXPECT_EQ(game.GetHoleItem(), nullptr);
      EXPECT_EQ(game.GetHoleHomeRow(), last);
      const int moves = CheckScramble(Cell{last, last});
      EXPECT_GE(moves, 25);
      EXPECT_LE(moves, 75);
      EXPECT_EQ(moves % 5, 0);
      sawPlain |= moves == 25;
      sawExtended |= moves > 25;
      // The hint's parity test holds on boards of even width only (on odd ones a slide between
      // rows flips it), which is why only 4 × 4 boards get hints.
      if (board.size == 4) {
        EXPECT_TRUE(game.IsSolvable());
      }
    }
    EXPECT_TRUE(sawPlain);
    if (board.extends) {
      EXPECT_TRUE(sawExtended);
    }
  }
}

TEST_F(PictureSlideTest, WithRandomHoleTheSeededSourceTakesOutATileWhoseRowIsTheHolesHome) {
  record_.Parameters.Parse("RandomHole", true);
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    ClearRoom();
    const std::vector<std::string> names = LayBoard(3, 3);
    CRandSeed(seed);
    const std::string taken = names[static_cast<size_t>(CRand() % 9)];
    HOMMinigamePictureSlide& game = Scrambled(names, seed);
    ASSERT_TRUE(game.IsRandomHole());
    ASSERT_EQ(game.GetHoleItem(), Find(taken));
    EXPECT_FALSE(Find(taken)->IsVisible());
    EXPECT_EQ(EntryOf(taken), nullptr);
    EXPECT_EQ(game.GetEntries().size(), 8u);
    EXPECT_EQ(game.GetHoleHomeRow(), HomeOf(taken).row);
    EXPECT_LE(CheckScramble(HomeOf(taken)), 75);
  }
}

TEST_F(PictureSlideTest, ABoardWithoutAnEmptyCellWarnsAndStaysSolved) {
  HOMMinigamePictureSlide& game = Scrambled(LayBoard(3, 3), 1);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not get a proper hole slot for minigame slide !!!"));
  EXPECT_TRUE(moves_.empty());
  EXPECT_EQ(CorrectTiles(), 9);
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(PictureSlideTest, TheBoardIsSolvedOnlyWhenEveryTileIsHomeAndThenTheHoleTileComesBack) {
  record_.Parameters.Parse("RandomHole", true);
  HOMMinigamePictureSlide& game = Scrambled(LayBoard(3, 3), 5);
  hom::HOMItem* hole = game.GetHoleItem();
  ASSERT_NE(hole, nullptr);
  hole->SetPosition(Vec2(0.9f, 0.9f), hom::Placement::kAbsolute);
  ASSERT_LT(CorrectTiles(), 8);
  EXPECT_FALSE(game.IsSolved());
  EXPECT_NEAR(At(hole).x, 0.9f, 1e-5f);
  game.OnWin();
  for (const auto& entry : game.GetEntries()) {
    const hom::HOMItem* item = entry->item.Get();
    SCOPED_TRACE(item->GetName());
    EXPECT_TRUE(entry->correct);
    EXPECT_NEAR(At(item).x, item->GetHomePosition().x, 1e-6f);
    EXPECT_NEAR(At(item).y, item->GetHomePosition().y, 1e-6f);
    EXPECT_TRUE((Cell{entry->column, entry->row} == HomeOf(item->GetName())));
  }
  // The win does not end the round or play the base's effect by itself.
  EXPECT_FALSE(game.IsStopped());
  EXPECT_FALSE(game.IsEffectRunning(false));
  EXPECT_TRUE(game.IsSolved());
  EXPECT_NEAR(At(hole).x, hole->GetHomePosition().x, 1e-6f);
  EXPECT_NEAR(At(hole).y, hole->GetHomePosition().y, 1e-6f);
}

// ---- the hint ----

TEST_F(PictureSlideTest, BoardsOtherThanFourByFourGetNoHint) {
  for (int size : {3, 5}) {
    SCOPED_TRACE(size);
    ClearRoom();
    HOMMinigamePictureSlide& game = Scrambled(LayBoard(size, size, {{size - 1, size - 1}}), 3);
    ASSERT_LT(CorrectTiles(), size * size - 1);
    EXPECT_EQ(game.ShowHint(nullptr), 0);
  }
  EXPECT_TRUE(room_.hints.empty());
}

// Hints in a row need not solve the board: the parity repair may undo an earlier one.
TEST_F(PictureSlideTest, AHintPutsTheFirstIncorrectTileHomeAndKeepsTheBoardSolvable) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    ClearRoom();
    room_.hints.clear();
    HOMMinigamePictureSlide& game = Scrambled(LayBoard(4, 4, {{3, 3}}), seed);
    ASSERT_TRUE(game.IsSolvable());
    int hints = 0;
    for (; hints < 12; ++hints) {
      std::string first;
      for (const auto& entry : game.GetEntries()) {
        const std::string name = entry->item.Get()->GetName();
        const Cell home = HomeOf(name);
        if (!entry->correct &&
            (first.empty() || home.row * 4 + home.column < HomeOf(first).row * 4 + HomeOf(first).column)) {
          first = name;
        }
      }
      if (first.empty()) {
        EXPECT_EQ(game.ShowHint(nullptr), 0);
        break;
      }
      std::map<std::string, Cell> before;
      for (const auto& entry : game.GetEntries()) {
        before[entry->item.Get()->GetName()] = Cell{entry->column, entry->row};
      }
      ASSERT_EQ(game.ShowHint(nullptr), 2);
      EXPECT_EQ(room_.hints.back(), "hint " + first);
      EXPECT_TRUE(EntryOf(first)->correct);
      EXPECT_TRUE((Cell{EntryOf(first)->column, EntryOf(first)->row} == HomeOf(first)));
      EXPECT_TRUE(game.IsSolvable());
      // The tile, the one it swapped with and a pair swapped back for the parity at most.
      int changed = 0;
      for (const auto& entry : game.GetEntries()) {
        const std::string name = entry->item.Get()->GetName();
        changed += before[name] == Cell{entry->column, entry->row} ? 0 : 1;
        EXPECT_EQ(entry->correct, (Cell{entry->column, entry->row} == HomeOf(name))) << name;
        EXPECT_EQ(SlidePiece::CellText(At(entry->item.Get())),
                  std::to_string(entry->column) + "," + std::to_string(entry->row));
      }
      EXPECT_LE(changed, 4);
    }
    EXPECT_GT(hints, 0);
    EXPECT_EQ(room_.hints.size(), static_cast<size_t>(hints));
  }
  EXPECT_FALSE(log_.Contains(MSG_ERROR, "Seems like this algorithm is not always correct."));
}

TEST_F(PictureSlideTest, AHintThatSlidesTheTileStraightIntoTheHoleCountsAsShown) {
  HOMMinigamePictureSlide& game = Scrambled(LayBoard(4, 4, {{3, 3}}), 2);
  game.OnWin();
  PlaceTile("t32", Cell{3, 3});
  ASSERT_FALSE(EntryOf("t32")->correct);
  ASSERT_TRUE(game.IsSolvable());
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hints, std::vector<std::string>{"hint t32"});
  EXPECT_EQ(CorrectTiles(), 15);
  EXPECT_EQ(game.ShowHint(nullptr), 0);
}

TEST_F(PictureSlideTest, AnUnsolvableBoardGetsNoHint) {
  HOMMinigamePictureSlide& game = Scrambled(LayBoard(4, 4, {{3, 3}}), 2);
  game.OnWin();
  // Two tiles exchanged: no series of slides undoes that.
  PlaceTile("t00", Cell{1, 0});
  PlaceTile("t10", Cell{0, 0});
  EXPECT_FALSE(game.IsSolvable());
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_TRUE(room_.hints.empty());
}

// ---- bad input ----

TEST_F(PictureSlideTest, ItemsTheRoomLacksAreLoggedAndSkipped) {
  std::vector<std::string> names = LayBoard(3, 3, {{2, 2}});
  names.insert(names.begin() + 2, "ghost");
  HOMMinigamePictureSlide& game = Make(names);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find item 'ghost' in room!!"));
  ASSERT_EQ(game.GetEntries().size(), 8u);
  EXPECT_FALSE(game.IsSetupFailed());
  // Each tile keeps the index of its list entry.
  EXPECT_EQ(game.GetEntries()[2]->data, 3);
  EXPECT_EQ(game.GetColumns(), 3);
  game.StartGame();
  game.RequestExit();
  EXPECT_TRUE(game.IsSkipRequested());
}

TEST_F(PictureSlideTest, ExternalEntriesOfTheListAreNoTiles) {
  LayBoard(2, 2);
  lists_ = data_.Read<hom::ItemListData>(
      R"({ { Name = "tiles", Item = "t00" }, { Name = "tiles", Item = "t10", IsExternal = true },
           { Name = "tiles", Item = "t01" }, { Name = "tiles", Item = "t11" } })");
  hom::RoomTables::UseItemLists(lists_.get());
  game_ = std::make_unique<HOMMinigamePictureSlide>(&room_);
  game_->Setup(&record_);
  ASSERT_EQ(game_->GetEntries().size(), 3u);
  EXPECT_EQ(EntryOf("t10"), nullptr);
  EXPECT_EQ(EntryOf("t11")->data, 3);
}

TEST_F(PictureSlideTest, BoardsThatCannotBeLaidOutFailButStayOpenAndClosable) {
  const struct {
    const char* what;
    std::vector<std::vector<float>> pieces;  // column, row, width, height of each
    const char* error;
  } cases[] = {
      {"zero size", {{0, 0, 0, 1}, {1, 0, 0, 1}}, "Error setting up grid for minigame slide !!!"},
      {"larger than the extent",
       {{0, 0, 3, 1}, {0, 1, 1, 1}},
       "Error, some items are larger than the grid for minigame slide !!!"},
      {"an empty item list", {}, "Error setting up grid for minigame slide !!!"},
  };
  for (const char* parameters : {"", "RandomHole"}) {
    record_.Parameters.Parse(parameters, true);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + parameters);
      ClearRoom();
      log_.Clear();
      std::vector<std::string> names;
      for (const std::vector<float>& piece : c.pieces) {
        names.push_back("p" + std::to_string(names.size()));
        Piece(names.back(), piece[0], piece[1], piece[2], piece[3]);
      }
      HOMMinigamePictureSlide& game = Make(names);
      EXPECT_TRUE(game.IsSetupFailed());
      EXPECT_TRUE(log_.Contains(MSG_ERROR, c.error));
      game.StartGame();
      for (float x : {0.15f, 0.2f, 0.3f}) {
        Mouse().MouseMove(0, Vec2(x, 0.15f));
        Mouse().ButtonDown(0, 0);
        game.Tick(0.02f);
      }
      Mouse().ButtonUp(0, 0);
      game.Tick(0.02f);
      EXPECT_EQ(game.ShowHint(nullptr), 0);
      EXPECT_TRUE(room_.hints.empty());
      // The holder closes a game that failed its set-up at once.
      game.EndGame();
      EXPECT_TRUE(game.GetEntries().empty());
    }
  }
}

}  // namespace
}  // namespace slide_test
