// The grid base: board file names, cell items made, added, removed and re-layered at points,
// the cell sprite, clearing and starting, and every service without a grid.
#include "hom/familybases/hom_minigame_grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/familybases/hom_minigame_gridset.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

namespace {

using Handle = hom::HOMMinigameGrid::CellHandle;

// What the probe family and its item animation were told, one line each.
using GridJournal = std::vector<std::string>;

// An item animation that writes "show <item>" for every item it is shown.
class ShowRecordingAnim : public hom::HOMMinigameItemAnim {
 public:
  ShowRecordingAnim(hom::HOMMinigameBase* minigame, GridJournal* journal)
      : HOMMinigameItemAnim(minigame), journal_(journal) {}
  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return false; }
  bool ShowItem(hom::HOMItem* item, int, int) override {
    // The item is told apart by its layer, because all cell items of one game share the same name.
    // A test that reads these lines has to give each cell a layer of its own.
    journal_->push_back("show " + std::to_string(item->GetLayer()));
    return true;
  }

 private:
  GridJournal* journal_;
};

// MakeShowRecordingAnim gets only the minigame, so the journal reaches it through this pointer.
// The fixture sets it before a game is made and takes it back once the game is gone.
GridJournal* gGridAnimJournal = nullptr;

hom::HOMMinigameItemAnim* MakeShowRecordingAnim(hom::HOMMinigameBase* minigame) {
  // The pointer is read at the moment of making, so an animation keeps the journal that was set
  // then.
  return new ShowRecordingAnim(minigame, gGridAnimJournal);
}

// A grid family of 3 × 3 cells (unless told to make none) whose cell items show "cells/tile.png"
// (or the picture it is given) and which journals "start" and "state <key> <flags> <initial>".
class ProbeGridGame : public hom::HOMMinigameGrid {
 public:
  enum class Board { kNone, kThreeByThree };

  ProbeGridGame(hom::HOMRoom* room, const hom::MinigameInfo* record, Board board, GridJournal* journal)
      : HOMMinigameGrid(room), journal_(journal) {
    Setup(record);
    // With kNone no grid is ever set, which is the state the test of the services without a grid
    // needs.
    if (board == Board::kThreeByThree) {
      auto grid = std::make_unique<hom::HOMMinigameItemGrid>();
      // This gives the counts only. Until LoadCellSprite sets a cell size the pitch is zero and no
      // point finds a cell.
      grid->Resize(3, 3);
      SetGrid(std::move(grid));
    }
  }
  bool CheckGameOver() override { return false; }
  void OnWin() override {}
  // The flags are ignored, so cells differ in picture only when a test changes cellPicture between
  // two calls.
  std::string GetCellItemSpec(int /*flags*/) const override { return cellPicture; }
  void OnGridStart() override { journal_->push_back("start"); }
  void SetCellState(Handle* handle, int state, bool initial) override {
    // The key is written so that a test can tie the line to the handle it got back from
    // CreateCellItem.
    journal_->push_back("state " + std::to_string(handle->key) + " " + std::to_string(state) + " " +
                        (initial ? "initial" : "later"));
  }

  std::string cellPicture = "cells/tile.png";

 private:
  GridJournal* journal_;
};

// A 1000 × 1000 screen and room; cell sprites "cells/tile.png" (50 × 40 pixels) and the
// degenerate "cells/flat.png" (0 × 40); cell items made as fake items; the game's record "fill1".
class GridBaseTest : public ::testing::Test {
 protected:
  GridBaseTest() {
    graphics_.AddImage("cells/tile.png", 50, 40);
    graphics_.AddImage("cells/flat.png", 0, 40);
    // With 1000 pixels each way a 50 × 40 pixel tile measures 0.05 × 0.04 in screen units, the
    // cell size that CellMiddle counts with.
    room_.SetPixelSize(1000, 1000);
    // The factory is shared by the whole program, so this replacement lasts until the destructor
    // resets it.
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room); });
    gGridAnimJournal = &journal_;
    // A game gets this animation only if its record names "showrec" in ItemAnim.
    hom::HOMMinigameItemAnimFactory::Instance().Register(&MakeShowRecordingAnim, "showrec", true);
    record_.Name = "fill1";
  }
  ~GridBaseTest() override {
    // The game has to go before the factories are reset and the journal pointer is cleared, since
    // it was made with all of them.
    game_.reset();
    hom::HOMItemFactory::Instance().Reset();
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    gGridAnimJournal = nullptr;
  }

  // A 3 × 3 game with 50 × 40 pixel cells from (0.1, 0.2).
  ProbeGridGame& MakeGame(const hom::MinigameInfo* record = nullptr) {
    // A null record stands for record_ here, so a game without a record has to be built directly,
    // as some tests do.
    game_ = std::make_unique<ProbeGridGame>(&room_, record ? record : &record_, ProbeGridGame::Board::kThreeByThree,
                                            &journal_);
    // A fatal ASSERT returns without a value, which does not compile in a function that returns a
    // reference, so EXPECT is used.
    EXPECT_TRUE(game_->LoadCellSprite("cells/tile.png"));
    game_->SetGridOffset(Vec2(0.1f, 0.2f));
    return *game_;
  }

  // The point in the middle of the cell.
  static Vec2 CellMiddle(int column, int row) {
    // Aiming half a cell in keeps float rounding from pushing the point over a cell line. Cell (1,
    // 2) gives x = 0.1 + 0.05 × 1.5 = 0.175 and y = 0.2 + 0.04 × 2.5 = 0.3.
    return Vec2(0.1f + 0.05f * (static_cast<float>(column) + 0.5f), 0.2f + 0.04f * (static_cast<float>(row) + 0.5f));
  }

  size_t CellItemsInRoom() const {
    size_t count = 0;
    // Counting goes by name, so the "grid_item" cells of a game without a record are left out.
    for (const hom::HOMItem* item : room_.GetItems()) count += item->GetName() == "fill1_item" ? 1 : 0;
    return count;
  }

  RecordingGraphics graphics_{1000, 1000};
  LogCapture log_;
  RecordingItemStore store_;
  hom::HOMRoom room_;
  hom::MinigameInfo record_;
  GridJournal journal_;
  std::unique_ptr<ProbeGridGame> game_;
};

// CustomData wins over Name when the record has both, a new game stands at round 1, and without a
// record there is no layout file.
TEST_F(GridBaseTest, TheLayoutFileIsNamedAfterTheCustomDataOrTheNameAndTheRound) {
  hom::MinigameInfo board;
  board.Name = "fill1";
  board.CustomData = "board2";
  const struct {
    const hom::MinigameInfo* record;
    const char* file;
  } cases[] = {{&record_, "layouts/fill1_1.lua"}, {&board, "layouts/board2_1.lua"}, {nullptr, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ProbeGridGame game(&room_, c.record, ProbeGridGame::Board::kNone, &journal_);
    EXPECT_EQ(game.GetLayoutFile(), c.file);
    EXPECT_EQ(game.GetSpriteFile(), "rooms/sprites.lua");
    EXPECT_EQ(game.GetTag(), 0);
  }
}

TEST_F(GridBaseTest, ACellItemIsMadeAtItsCellsOriginInTheRoomAndKeptInTheGrid) {
  ProbeGridGame& game = MakeGame();
  Handle* handle = game.CreateCellItem(1, 2, 5, 3);
  ASSERT_NE(handle, nullptr);
  hom::HOMItem* item = handle->item.Get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetName(), "fill1_item");
  EXPECT_EQ(item->GetImage(), "cells/tile.png");
  EXPECT_EQ(item->GetParams(), "cells/tile.png");
  // The origin is the top left corner: x = 0.1 + 1 × 0.05 = 0.15 and y = 0.2 + 2 × 0.04 = 0.28.
  const Vec2 at = item->GetPosition(hom::Placement::kAbsolute);
  EXPECT_NEAR(at.x, 0.15f, 1e-5f);
  EXPECT_NEAR(at.y, 0.28f, 1e-5f);
  EXPECT_NEAR(item->GetSize().x, 0.05f, 1e-5f);
  EXPECT_NEAR(item->GetSize().y, 0.04f, 1e-5f);
  EXPECT_EQ(item->GetLayer(), 5);
  EXPECT_TRUE(item->IsActive());
  EXPECT_TRUE(item->IsVisible());
  EXPECT_EQ(CellItemsInRoom(), 1u);
  EXPECT_EQ(game.GetHandleAtPoint(CellMiddle(1, 2)), handle);
  // The last argument of CreateCellItem, 3, arrives as the state, exactly once and marked initial.
  EXPECT_EQ(journal_, (GridJournal{"state " + std::to_string(handle->key) + " 3 initial"}));

  // Beyond the board: the grid grows to take the cell, and its extent with it.
  Handle* far = game.CreateCellItem(4, 0, 0, 0);
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(game.GetGrid()->GetColumns(), 5);
  EXPECT_NEAR(far->item.Get()->GetPosition(hom::Placement::kAbsolute).x, 0.3f, 1e-5f);
  // Five columns of 0.05 make 0.25 across, while the three rows of 0.04 still make 0.12 down.
  EXPECT_NEAR(game.GetGrid()->GetTotal().x, 0.25f, 1e-5f);
  EXPECT_NEAR(game.GetGrid()->GetTotal().y, 0.12f, 1e-5f);
  // Growing must not invalidate handles already given out: the old cell is still found at its
  // point, with the same pointer.
  EXPECT_EQ(game.GetHandleAtPoint(CellMiddle(1, 2)), handle);

  // Without a record the item is "grid_item".
  ProbeGridGame bare(&room_, nullptr, ProbeGridGame::Board::kThreeByThree, &journal_);
  bare.LoadCellSprite("cells/tile.png");
  Handle* plain = bare.CreateCellItem(0, 0, 0, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->item.Get()->GetName(), "grid_item");
}

TEST_F(GridBaseTest, ACellTheGridRefusesIsNotMadeAndLeavesNothingInTheRoom) {
  ProbeGridGame& game = MakeGame();
  ASSERT_NE(game.CreateCellItem(1, 1, 0, 0), nullptr);
  // The cell just made has journaled its own state. Dropping that line lets the check below prove
  // that no refused cell was given one.
  journal_.clear();
  const struct {
    int column;
    int row;
    const char* line;
  } cases[] = {
      {-1, 0, "Warning: grid cell (-1, 0) refused: outside the board"},
      {1, -5, "Warning: grid cell (1, -5) refused: outside the board"},
      {1, 1, "Warning: grid cell (1, 1) refused: it holds a cell already"},
      {2147483647, 0, "Item grid of 2147483648 x 3 cells refused: too large"},
      {300, 300, "Item grid of 301 x 301 cells refused: too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The first three cells are refused by name, the last two because the grid would have to grow
    // too far. Column 2147483647 needs 2147483648 columns, one more than a 32-bit int holds, so
    // the count must be worked out in a wider type.
    EXPECT_EQ(game.CreateCellItem(c.column, c.row, 0, 0), nullptr);
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, c.line));
  }
  EXPECT_EQ(CellItemsInRoom(), 1u);
  EXPECT_EQ(game.GetCellHandles().size(), 1u);
  EXPECT_TRUE(journal_.empty()) << "no state for a cell never made";
  // A refused growth leaves the old size standing, not a half-done one.
  EXPECT_EQ(game.GetGrid()->GetColumns(), 3);
  EXPECT_EQ(game.GetGrid()->GetRows(), 3);
}

TEST_F(GridBaseTest, CellsAreAddedOnlyWhereNoneIsAndRemovedWithTheirItems) {
  ProbeGridGame& game = MakeGame();
  ASSERT_TRUE(game.AddCellAt(CellMiddle(2, 1)));
  // The key is copied out because the handle goes away with the cell.
  const int32_t firstKey = game.GetHandleAtPoint(CellMiddle(2, 1))->key;
  EXPECT_FALSE(game.AddCellAt(CellMiddle(2, 1)));
  EXPECT_EQ(game.GetCellHandles().size(), 1u);
  EXPECT_EQ(CellItemsInRoom(), 1u);

  ASSERT_TRUE(game.RemoveCellAt(CellMiddle(2, 1)));
  EXPECT_EQ(CellItemsInRoom(), 0u);
  EXPECT_TRUE(game.GetCellHandles().empty());
  EXPECT_EQ(game.GetHandleAtPoint(CellMiddle(2, 1)), nullptr);
  EXPECT_FALSE(game.RemoveCellAt(CellMiddle(2, 1)));

  ASSERT_TRUE(game.AddCellAt(CellMiddle(2, 1)));
  Handle* again = game.GetHandleAtPoint(CellMiddle(2, 1));
  ASSERT_NE(again, nullptr);
  // A cell made again in the same place gets a new key, so a key kept from the removed cell cannot
  // be mistaken for the new one.
  EXPECT_NE(again->key, firstKey);
  EXPECT_EQ(CellItemsInRoom(), 1u);
}

TEST_F(GridBaseTest, ACellWhoseDataIsNoHandleOfTheGameIsAProgrammerErrorAndStays) {
  ProbeGridGame& game = MakeGame();
  // The cell is put straight into the grid, past the game, so its data 999 matches no handle the
  // game has made.
  ASSERT_TRUE(game.GetGrid()->PlaceItem(nullptr, 0, 0, 999));
  EXPECT_FALSE(game.RemoveCellAt(CellMiddle(0, 0)));
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(game.GetGrid()->GetDataAtPoint(CellMiddle(0, 0)), 999);
}

TEST_F(GridBaseTest, TheLayerAtAPointMovesByTheDeltaAndAPointOffTheBoardAnswersFalse) {
  ProbeGridGame& game = MakeGame();
  Handle* handle = game.CreateCellItem(0, 1, 4, 0);
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(game.AdjustLayerAtPoint(CellMiddle(0, 1), -2));
  EXPECT_EQ(handle->item.Get()->GetLayer(), 2);
  // The board ends at x = 0.1 + 3 × 0.05 = 0.25 and y = 0.2 + 3 × 0.04 = 0.32, so this point is
  // well outside. The next one is on the board, but its cell is empty.
  EXPECT_FALSE(game.AdjustLayerAtPoint(Vec2(0.9f, 0.9f), 1));
  EXPECT_FALSE(game.AdjustLayerAtPoint(CellMiddle(1, 1), 1));
}

TEST_F(GridBaseTest, TheCellSpriteSetsTheCellSizeUnlessItIsMissingOrDegenerate) {
  ProbeGridGame& game = MakeGame();
  const struct {
    const char* name;
    bool loaded;
    int level;
    const char* message;
  } cases[] = {
      {"cells/missing.png", false, MSG_ERROR, "Cannot load sprite cells/missing.png"},
      {"cells/flat.png", false, MSG_BADDATA, "Invalid sprite cells/flat.png"},
      {"", false, 0, nullptr},
  };
  // Whatever the failure, the 0.05 × 0.04 size that MakeGame took from "cells/tile.png" has to
  // survive. Accepting the flat sprite would leave columns of zero width.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(game.LoadCellSprite(c.name), c.loaded);
    if (c.message) {
      EXPECT_TRUE(log_.Contains(c.level, c.message));
    }
    EXPECT_NEAR(game.GetGrid()->GetCellSize().x, 0.05f, 1e-5f);
    EXPECT_NEAR(game.GetGrid()->GetCellSize().y, 0.04f, 1e-5f);
  }
}

TEST_F(GridBaseTest, ClearTakesEveryCellItemOutAndStartShowsTheVisibleOnesToTheAnimation) {
  // The game's constructor passes the record to Setup, so both settings must be in it before
  // MakeGame is called.
  record_.ItemAnim = "showrec";
  record_.Parameters.Parse("NoLastRoundAnim", true);
  ProbeGridGame& game = MakeGame();
  EXPECT_TRUE(game.IsNoLastRoundAnim());
  ASSERT_NE(game.GetItemAnim(), nullptr);
  game.CreateCellItem(0, 0, 1, 0);
  game.CreateCellItem(1, 0, 2, 0);
  Handle* hidden = game.CreateCellItem(2, 0, 3, 0);
  hidden->item.Get()->SetVisible(false);
  // This drops the three "state" lines written while the cells were made.
  journal_.clear();
  game.StartGame();
  // OnGridStart runs before the first item is shown, and the hidden item on layer 3 is passed
  // over.
  EXPECT_EQ(journal_, (GridJournal{"start", "show 1", "show 2"}));

  EXPECT_TRUE(game.Clear());
  EXPECT_EQ(CellItemsInRoom(), 0u);
  EXPECT_TRUE(game.GetCellHandles().empty());
  EXPECT_FALSE(game.GetGrid()->HasCells());
}

TEST_F(GridBaseTest, WithoutAGridEveryServiceAnswersFalseNullOrZero) {
  ProbeGridGame game(&room_, &record_, ProbeGridGame::Board::kNone, &journal_);
  const Vec2 point(0.2f, 0.2f);
  EXPECT_FALSE(game.AddCellAt(point));
  EXPECT_FALSE(game.RemoveCellAt(point));
  EXPECT_FALSE(game.ToggleCellAt(point));
  EXPECT_FALSE(game.SetCellImage(0, "cells/tile.png"));
  EXPECT_EQ(game.CreateCellItem(0, 0, 0, 0), nullptr);
  EXPECT_EQ(game.GetHandleAtPoint(point), nullptr);
  EXPECT_FALSE(game.AdjustLayerAtPoint(point, 1));
  EXPECT_FALSE(game.LoadCellSprite("cells/tile.png"));
  game.SetGridOffset(point);
  game.SetGridSpacing(point);
  // With no grid to hold it, the spacing set above is lost and the answer is zero.
  EXPECT_EQ(game.GetGridSpacing(), Vec2(0.0f, 0.0f));
  // Clear is the exception among these services: having nothing to take out counts as success.
  EXPECT_TRUE(game.Clear());
  EXPECT_EQ(CellItemsInRoom(), 0u);
}

TEST_F(GridBaseTest, ACellSpecNamingAMissingPictureMakesACellWithoutOne) {
  // The fake items give way to the real sprite kinds, as the handling of a missing picture is part
  // of the real item.
  hom::HOMItemFactory::Instance().Reset();
  hom::RegisterSpriteItemKinds(hom::HOMItemFactory::Instance());
  ProbeGridGame& game = MakeGame();
  // This comes after MakeGame, so the cell size from the good tile stays and only the item's own
  // picture is missing.
  game.cellPicture = "cells/none.png";
  Handle* handle = game.CreateCellItem(1, 1, 0, 0);
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(handle->item.Get(), nullptr);
  // There is no result to check; the call shows that an item without a picture can be drawn
  // without a crash.
  room_.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(game.RemoveCellAt(CellMiddle(1, 1)));
}

}  // namespace
