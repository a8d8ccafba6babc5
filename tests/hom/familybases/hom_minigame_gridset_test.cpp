// The item grid set: cell lookup, building from items, placing, uniqueness, swaps, locks, the
// data table and the debug drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "hom/familybases/hom_minigame_gridset.h"
#include "hom/rooms/hom_room.h"
#include "platform/luaplus/lua_state.h"
#include "script/write_lua.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "ui/fonts/font_manager.h"

namespace {

using hom::HOMMinigameGridSet;
using hom::HOMMinigameItemGrid;
using hom::Placement;
using GridCell = HOMMinigameGridSet::GridCell;
constexpr HOMMinigameGridSet::CellLock kLocked = HOMMinigameGridSet::CellLock::kLocked;
constexpr HOMMinigameGridSet::CellLock kUnlocked = HOMMinigameGridSet::CellLock::kUnlocked;

// Items made by the test in a room of their own.
class GridSetTest : public ::testing::Test {
 protected:
  GridSetTest() { room_.SetPixelSize(1366, 768); }

  FakeItem* Item(const std::string& name, Vec2 position, Vec2 size = Vec2(0.1f, 0.1f)) {
    // The fixture owns the items and the grids only point at them. Each item is allocated on its
    // own, so its address holds when the vector grows.
    items_.push_back(std::make_unique<FakeItem>(&room_));
    FakeItem* item = items_.back().get();
    item->SetName(name);
    item->SetSize(size);
    item->SetPosition(position, Placement::kAbsolute);
    return item;
  }
  // An item grid of columns × rows with binary-exact geometry: offset (0.25, 0.125), pitch
  // (0.125, 0.25).
  void MakeExactGrid(int columns, int rows) {
    // The fractions used here are sums of powers of two, which a float holds exactly, so tests may
    // compare with EXPECT_EQ and put points right on a cell line. A failing ASSERT leaves only
    // this helper, not the test that called it.
    ASSERT_TRUE(grid_.Resize(columns, rows));
    grid_.SetOffset(Vec2(0.25f, 0.125f));
    grid_.SetCellSize(Vec2(0.125f, 0.25f));
  }
  static Vec2 Pos(const hom::HOMItem* item) { return item->GetPosition(Placement::kAbsolute); }

  // Members are destroyed from the last to the first, so the grid goes before the items it refers
  // to, and the items before their room.
  hom::HOMRoom room_;
  RecordingItemStore store_;
  std::vector<std::unique_ptr<FakeItem>> items_;
  HOMMinigameItemGrid grid_;
};

// ---- the cell under a point ----

TEST_F(GridSetTest, PointToCellTruncatesTowardZeroAndWritesBothOutputs) {
  MakeExactGrid(3, 2);
  struct Case {
    Vec2 point;
    int column;
    int row;
    bool inside;
  };
  // A cell is (point − offset) / pitch with the fraction cut off. The first point gives 0.15 /
  // 0.125 = 1.2 and 0.375 / 0.25 = 1.5, so (1, 1). At x = 0.20 the result is −0.4, cut to 0, while
  // x = 0.0625 gives −1.5, cut to −1. The right edge gives 0.375 / 0.125 = 3, one past the last
  // column.
  const Case cases[] = {
      {{0.40f, 0.50f}, 1, 1, true},
      // Less than one cell left of or above the grid: truncated to 0, inside.
      {{0.20f, 0.10f}, 0, 0, true},
      {{0.25f - 0.0625f, 0.30f}, 0, 0, true},
      // One cell further out: negative.
      {{0.25f - 0.1875f, 0.30f}, -1, 0, false},
      {{0.30f, 0.125f - 0.375f}, 0, -1, false},
      // Exactly on the right edge of the last column, and the bottom edge of the last row.
      {{0.625f, 0.30f}, 3, 0, false},
      {{0.30f, 0.625f}, 0, 2, false},
  };
  for (const Case& c : cases) {
    // No case expects 99, so an output left unwritten shows up, even where the answer is false.
    int column = 99;
    int row = 99;
    EXPECT_EQ(grid_.PointToCell(c.point, column, row), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_EQ(column, c.column) << c.point.x << ", " << c.point.y;
    EXPECT_EQ(row, c.row) << c.point.x << ", " << c.point.y;
  }
}

TEST_F(GridSetTest, AZeroPitchGivesNoCellInsteadOfDividingByIt) {
  // Load sets the size without a pitch.
  ASSERT_TRUE(grid_.Resize(2, 2));
  FakeItem* item = Item("a", Vec2(0.0f, 0.0f));
  int column = 99;
  int row = 99;
  EXPECT_FALSE(grid_.PointToCell(Vec2(0.0f, 0.0f), column, row));
  // The column must come out negative, because 0 would look like a real cell to a caller that
  // ignores the answer.
  EXPECT_LT(column, 0);
  EXPECT_FALSE(grid_.CellAtItem(item, column, row));
  EXPECT_EQ(grid_.CellAtPoint(Vec2(0.0f, 0.0f)), nullptr);
  EXPECT_EQ(grid_.GetDataAtPoint(Vec2(0.0f, 0.0f)), 0);
  EXPECT_FALSE(grid_.PlaceItemAt(item, Vec2(0.0f, 0.0f), 1));
  EXPECT_FALSE(grid_.ClearCellAt(Vec2(0.0f, 0.0f)));

  // Every item on one column coordinate with two columns asked for: the pitch across is 0.
  HOMMinigameGridSet set;
  std::vector<hom::HOMItem*> column0 = {Item("b", Vec2(0.2f, 0.2f)), Item("c", Vec2(0.2f, 0.4f))};
  std::vector<hom::HOMItem*> leftovers;
  // Both items are at x = 0.2, so there is no distance to share out between two columns. The build
  // still succeeds; only the lookups afterwards find no cell.
  ASSERT_TRUE(set.BuildFromPositions(column0, 2, 2, HOMMinigameGridSet::ItemPositions::kCurrent));
  set.AddItems(column0, &leftovers);
  // Neither item can be given a cell, so both come back, in the order they were passed.
  EXPECT_EQ(leftovers, column0);
  EXPECT_EQ(set.FindCell(column0[0]), nullptr);
}

// ---- building from items ----

TEST_F(GridSetTest, BuildFromPositionsSpreadsTheLatticeOverItsCells) {
  std::vector<hom::HOMItem*> items;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Items are made row by row, so index 4 is column 1, row 1, which is what the checks with %
      // 3 and / 3 rely on.
      items.push_back(Item("i" + std::to_string(column) + std::to_string(row),
                           Vec2(0.1f + 0.2f * column, 0.2f + 0.2f * row)));
    }
  }
  HOMMinigameGridSet set;
  ASSERT_TRUE(set.BuildFromPositions(items, 3, 2, HOMMinigameGridSet::ItemPositions::kCurrent));
  // The pitch is the distance between the outermost positions divided by the count less one.
  // Across, 0.1 to 0.5 is 0.4 over two steps, so 0.2; down, 0.2 to 0.4 is one step of 0.2.
  EXPECT_NEAR(set.GetPitch().x, 0.2f, 1e-6f);
  EXPECT_NEAR(set.GetPitch().y, 0.2f, 1e-6f);
  EXPECT_NEAR(set.GetOffset().x, 0.1f, 1e-6f);
  EXPECT_NEAR(set.GetOffset().y, 0.2f, 1e-6f);
  // The total is that distance plus one pitch, to cover the last cell: 0.4 + 0.2 across and 0.2 +
  // 0.2 down.
  EXPECT_NEAR(set.GetTotal().x, 0.6f, 1e-6f);
  EXPECT_NEAR(set.GetTotal().y, 0.4f, 1e-6f);
  for (int index = 0; index < 6; ++index) {
    // Building puts the items into their cells as well, so no AddItems call is needed before this
    // lookup.
    const GridCell* cell = set.FindCell(items[index]);
    ASSERT_NE(cell, nullptr) << index;
    EXPECT_EQ(cell->column, index % 3);
    EXPECT_EQ(cell->row, index / 3);
    EXPECT_EQ(set.GetCell(index % 3, index / 3), cell);
  }

  // One column: the pitch across is the whole extent.
  std::vector<hom::HOMItem*> pair = {items[0], items[2]};
  ASSERT_TRUE(set.BuildFromPositions(pair, 1, 1, HOMMinigameGridSet::ItemPositions::kCurrent));
  // The two items are at x = 0.1 and 0.5. With one column there is no step to divide by, so the
  // pitch is the full 0.4, and the total is again distance plus pitch, 0.4 + 0.4 = 0.8.
  EXPECT_NEAR(set.GetPitch().x, 0.4f, 1e-6f);
  EXPECT_NEAR(set.GetTotal().x, 0.8f, 1e-6f);

  // The set still holds the cells of the build before. A build from no items fails and drops those
  // too.
  EXPECT_FALSE(set.BuildFromPositions({}, 3, 2, HOMMinigameGridSet::ItemPositions::kCurrent));
  EXPECT_FALSE(set.HasCells());

  // The layout's places rather than where the pieces were moved to.
  for (hom::HOMItem* item : items) {
    const Vec2 home = Pos(item);
    static_cast<FakeItem*>(item)->SetHomeRect(home, item->GetSize());
    // All items now lie on one point, so a build from the current positions could not give the
    // pitch of 0.2 that is expected below.
    item->SetPosition(Vec2(0.9f, 0.9f), Placement::kAbsolute);
  }
  ASSERT_TRUE(set.BuildFromPositions(items, 3, 2, HOMMinigameGridSet::ItemPositions::kDefault));
  EXPECT_NEAR(set.GetPitch().x, 0.2f, 1e-6f);
  EXPECT_NEAR(set.GetOffset().y, 0.2f, 1e-6f);
}

TEST_F(GridSetTest, BuildFromBoundsDerivesMissingCountsFromTheLargestItem) {
  // Items 0.1 × 0.1 from x 0.1 to 0.45 and y 0.2 to 0.35: extent (0.35, 0.15).
  std::vector<hom::HOMItem*> items = {Item("a", Vec2(0.1f, 0.2f)), Item("b", Vec2(0.35f, 0.25f)),
                                      Item("c", Vec2(0.2f, 0.2f), Vec2(0.05f, 0.05f))};
  HOMMinigameGridSet set;
  // A count of 0 asks for one derived from the items. The largest item decides: the 0.05 wide item
  // c would have led to about eight columns instead of four.
  ASSERT_TRUE(set.BuildFromBounds(items, 0, 0, HOMMinigameGridSet::ItemPositions::kCurrent));
  EXPECT_EQ(set.GetColumns(), 4);  // trunc(0.35 / 0.1) + 1
  EXPECT_EQ(set.GetRows(), 2);     // trunc(0.15 / 0.1) + 1
  // The extent here includes the items' own sizes, so it is divided by the full count, not by the
  // count less one as in BuildFromPositions: 0.35 / 4 = 0.0875.
  EXPECT_NEAR(set.GetPitch().x, 0.35f / 4.0f, 1e-6f);
  EXPECT_NEAR(set.GetPitch().y, 0.15f / 2.0f, 1e-6f);
  EXPECT_NE(set.FindCell(items[0]), nullptr);

  // Counts that are given are taken as they are, whatever the item sizes would suggest.
  ASSERT_TRUE(set.BuildFromBounds(items, 2, 5, HOMMinigameGridSet::ItemPositions::kCurrent));
  EXPECT_EQ(set.GetColumns(), 2);
  EXPECT_EQ(set.GetRows(), 5);
  EXPECT_FALSE(set.BuildFromBounds({}, 0, 0, HOMMinigameGridSet::ItemPositions::kCurrent));
}

TEST_F(GridSetTest, ItemsOnAGridLineBelongRightAndBelowAndAHeldCellKeepsItsItem) {
  MakeExactGrid(3, 2);
  // Exactly on the line between columns 0 and 1, and between rows 0 and 1.
  FakeItem* onLine = Item("onLine", Vec2(0.375f, 0.375f));
  // This gives 0.13 / 0.125 = 1.04 across and 0.255 / 0.25 = 1.02 down, so it falls into cell (1,
  // 1) as well, which onLine already holds by then.
  FakeItem* second = Item("second", Vec2(0.38f, 0.38f));
  FakeItem* outside = Item("outside", Vec2(0.9f, 0.9f));
  LogCapture log;
  std::vector<hom::HOMItem*> leftovers;
  grid_.AddItems({onLine, nullptr, second, outside}, &leftovers);
  const GridCell* cell = grid_.GetCell(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->item.Get(), onLine);
  EXPECT_TRUE(log.Contains(MSG_ERROR, " cannot add second, item onLine already exists in (1, 1)"));
  // Leftovers are the null entry and the item with no cell under it. The item refused by a held
  // cell is not among them: it is only logged, so a caller cannot count on leftovers for every
  // item that was not added.
  EXPECT_EQ(leftovers, (std::vector<hom::HOMItem*>{nullptr, outside}));
  EXPECT_EQ(grid_.FindCell(second), nullptr);
}

// ---- placing ----

TEST_F(GridSetTest, PlaceItemGrowsTheGridAndBlocksCellsForNullItems) {
  MakeExactGrid(2, 2);
  FakeItem* a = Item("a", Vec2());
  FakeItem* b = Item("b", Vec2());
  FakeItem* c = Item("c", Vec2());
  ASSERT_TRUE(grid_.PlaceItem(a, 1, 1, 7));
  // Placing moves the item to its cell's corner: 0.25 + 1 × 0.125 and 0.125 + 1 × 0.25.
  EXPECT_EQ(Pos(a), Vec2(0.375f, 0.375f));
  ASSERT_TRUE(grid_.PlaceItem(nullptr, 0, 1, 3));

  // Column 4 lies beyond the two columns there are, so the grid grows to five columns and keeps
  // its two rows.
  ASSERT_TRUE(grid_.PlaceItem(b, 4, 0, 9));
  EXPECT_EQ(grid_.GetColumns(), 5);
  EXPECT_EQ(grid_.GetRows(), 2);
  // Growing has to carry over the held and the blocked cells, each with its place and contents.
  ASSERT_NE(grid_.GetCell(1, 1), nullptr);
  EXPECT_EQ(grid_.GetCell(1, 1)->item.Get(), a);
  EXPECT_EQ(grid_.GetCell(1, 1)->data, 7);
  ASSERT_NE(grid_.GetCell(0, 1), nullptr);
  EXPECT_TRUE(grid_.GetCell(0, 1)->blocked);
  EXPECT_EQ(grid_.GetCell(4, 0)->item.Get(), b);
  EXPECT_EQ(Pos(b), Vec2(0.75f, 0.125f));

  // Held and blocked cells refuse a second piece; negative cells do not exist.
  EXPECT_FALSE(grid_.PlaceItem(c, 1, 1, 0));
  EXPECT_FALSE(grid_.PlaceItem(c, 0, 1, 0));
  EXPECT_FALSE(grid_.PlaceItem(c, -1, 0, 0));
  // The point lies in the free cell (0, 0). The data is then read through another point of the
  // same cell.
  EXPECT_TRUE(grid_.PlaceItemAt(c, Vec2(0.26f, 0.13f), 5));
  EXPECT_EQ(grid_.GetDataAtPoint(Vec2(0.3f, 0.2f)), 5);

  // The blocked cell has no item: the solved test passes it by.
  ASSERT_TRUE(grid_.SetCellValue(2, a, kUnlocked));
  EXPECT_FALSE(grid_.IsSolved());
  grid_.GetCell(1, 1)->correct = true;
  EXPECT_TRUE(grid_.IsSolved());
  EXPECT_TRUE(grid_.IsItemCorrect(a));
  EXPECT_FALSE(grid_.IsItemCorrect(Item("loose", Vec2())));

  EXPECT_TRUE(grid_.RemoveItem(a));
  EXPECT_EQ(grid_.FindCell(a), nullptr);
  // The item has left the grid, so a second removal finds nothing and says so.
  EXPECT_FALSE(grid_.RemoveItem(a));
}

TEST_F(GridSetTest, NeighboursFollowTheDirections) {
  MakeExactGrid(2, 2);
  FakeItem* a = Item("a", Vec2());
  FakeItem* b = Item("b", Vec2());
  ASSERT_TRUE(grid_.PlaceItem(a, 0, 0, 1));
  ASSERT_TRUE(grid_.PlaceItem(b, 1, 0, 2));
  EXPECT_EQ(grid_.GetNeighbourData(a, HOMMinigameGridSet::kRight), 2);
  EXPECT_EQ(grid_.GetNeighbourData(b, HOMMinigameGridSet::kLeft), 1);
  // The place below a is on the board but empty, the one above is off the board. Both answer null,
  // so a caller cannot tell them apart by this.
  EXPECT_EQ(grid_.GetItemNeighbour(a, HOMMinigameGridSet::kDown), nullptr);
  EXPECT_EQ(grid_.GetItemNeighbour(a, HOMMinigameGridSet::kUp), nullptr);
  // Outside 0 to 3 the position stays: the cell itself.
  EXPECT_EQ(grid_.GetItemNeighbour(a, 7), grid_.FindCell(a));
  // Opposites are two steps apart in the ring of four directions. A value outside the ring is not
  // wrapped: 7 would wrap to 3 and give 1, but it answers 2, the same as direction 0.
  const int opposites[][2] = {{0, 2}, {2, 0}, {1, 3}, {3, 1}, {7, 2}, {-1, 2}};
  for (const auto& pair : opposites) EXPECT_EQ(HOMMinigameGridSet::GetOppositeDirection(pair[0]), pair[1]);
  EXPECT_EQ(grid_.GetCellIndex(1, 1), 3);
  EXPECT_EQ(grid_.GetCellIndex(2, 0), -1);
  EXPECT_EQ(grid_.GetCellIndex(0, -1), -1);
}

// ---- uniqueness ----

TEST_F(GridSetTest, LinesAreUniqueWhenNoValueRepeats) {
  struct Case {
    std::vector<int> values;
    bool unique;
  };
  // The first line repeats 2. A single 0 does not spoil the second line, but a line of nothing but
  // zeros does not count as unique.
  const Case cases[] = {
      {{1, 2, 0, 2}, false},
      {{1, 2, 3, 0}, true},
      {{0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    // Each case has a grid of its own, as a cell that already holds an item would refuse the next
    // one.
    HOMMinigameItemGrid grid;
    ASSERT_TRUE(grid.Resize(1, 4));
    grid.SetCellSize(Vec2(0.125f, 0.125f));
    for (int row = 0; row < 4; ++row) {
      FakeItem* item = Item("v", Vec2());
      ASSERT_TRUE(grid.PlaceItem(item, 0, row, 0));
      ASSERT_TRUE(grid.SetCellValue(c.values[row], item, kUnlocked));
    }
    EXPECT_EQ(grid.IsColumnUnique(0), c.unique);
  }
  HOMMinigameGridSet empty;
  // Without cells the two questions part: a single column is not unique, while the whole grid is.
  // A true answer from IsAllUnique therefore does not mean that there are cells.
  EXPECT_FALSE(empty.IsColumnUnique(0));
  EXPECT_TRUE(empty.IsAllUnique());
}

TEST_F(GridSetTest, TagsAreComparedPerNameAcrossTheLine) {
  MakeExactGrid(3, 1);
  std::vector<FakeItem*> items;
  for (int column = 0; column < 3; ++column) {
    items.push_back(Item("t", Vec2()));
    ASSERT_TRUE(grid_.PlaceItem(items.back(), column, 0, 0));
  }
  // These cells have neither values nor tags yet, and such a row is not unique.
  EXPECT_FALSE(grid_.IsRowUnique(0));
  // A tag is a name with its number in square brackets. Commas and bars both separate tags, and
  // the last bracket may be missing, as in the text for cell (2, 0).
  ASSERT_TRUE(grid_.AddItemTags(items[0], "Colour[1], Shape[1]"));
  ASSERT_TRUE(grid_.AddItemTags(items[1], "Colour[2]|Shape[2]"));
  ASSERT_TRUE(grid_.AddCellTags(2, 0, "Colour[3], Shape[3"));
  EXPECT_TRUE(grid_.IsRowUnique(0));
  // The tag names are rebuilt after new tags: a repeated shape shows.
  ASSERT_TRUE(grid_.AddCellTags(2, 0, "Colour[3], Shape[2]"));
  EXPECT_FALSE(grid_.IsRowUnique(0));
  // Stray brackets around the name do no harm: the shape no longer repeats and the line is unique
  // again.
  ASSERT_TRUE(grid_.AddCellTags(2, 0, "Colour[3], ]Shape[[9]"));
  EXPECT_TRUE(grid_.IsItemLineUnique(items[2]));
  // Row 5 is off the board, so there is no cell to take the tag.
  EXPECT_FALSE(grid_.AddCellTags(1, 5, "Colour[4]"));
}

// ---- swaps ----

TEST_F(GridSetTest, SwapItemsExchangesContentsButNotPlaces) {
  MakeExactGrid(2, 1);
  FakeItem* a = Item("a", Vec2());
  FakeItem* b = Item("b", Vec2());
  ASSERT_TRUE(grid_.PlaceItem(a, 0, 0, 10));
  ASSERT_TRUE(grid_.PlaceItem(b, 1, 0, 20));
  // The value and lock go to a, the tag and the correct mark to b, so the checks can tell for each
  // field whether it moved.
  ASSERT_TRUE(grid_.SetCellValue(1, a, kLocked));
  ASSERT_TRUE(grid_.AddItemTags(b, "Kind[4]"));
  grid_.FindCell(b)->correct = true;
  const Vec2 whereA = Pos(a);
  const Vec2 whereB = Pos(b);

  ASSERT_TRUE(grid_.SwapItems(a, b));
  // Everything a cell holds changes sides, the lock of a included, while column and row stay with
  // the cell.
  const GridCell* left = grid_.GetCell(0, 0);
  const GridCell* right = grid_.GetCell(1, 0);
  EXPECT_EQ(left->item.Get(), b);
  EXPECT_EQ(left->data, 20);
  EXPECT_TRUE(left->correct);
  ASSERT_EQ(left->tags.size(), 1u);
  EXPECT_EQ(left->column, 0);
  EXPECT_EQ(right->item.Get(), a);
  EXPECT_EQ(right->value, 1);
  EXPECT_TRUE(right->locked);
  EXPECT_TRUE(right->tags.empty());
  EXPECT_EQ(right->column, 1);
  // The items are not moved on the screen. A caller that wants them drawn at their new cells has
  // to set their positions itself.
  EXPECT_EQ(Pos(a), whereA);
  EXPECT_EQ(Pos(b), whereB);

  LogCapture log;
  EXPECT_FALSE(grid_.SwapItems(a, Item("stray", Vec2())));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Itemgrid cannot swap items: a and stray"));
  // A refused swap must leave the grid as it was, not with one half exchanged.
  EXPECT_EQ(grid_.GetCell(1, 0)->item.Get(), a);
  EXPECT_FALSE(grid_.SwapItems(a, a));
}

// ---- locks ----

// A grid whose locked cells refuse changes.
class LockingGrid : public HOMMinigameItemGrid {
 public:
  bool IsLockEnforced() override { return true; }
};

TEST_F(GridSetTest, LockedCellsRefuseChangesOnlyWhereLocksAreEnforced) {
  LockingGrid locking;
  // Both grids go through the same steps, so any difference in the answers comes from
  // IsLockEnforced alone.
  HOMMinigameItemGrid* grids[] = {&grid_, &locking};
  for (HOMMinigameItemGrid* grid : grids) {
    ASSERT_TRUE(grid->Resize(1, 1));
    grid->SetCellSize(Vec2(0.125f, 0.125f));
    FakeItem* item = Item("l", Vec2());
    ASSERT_TRUE(grid->PlaceItem(item, 0, 0, 0));
    ASSERT_TRUE(grid->SetCellValue(3, item, kLocked));
    const bool free = !grid->IsLockEnforced();
    EXPECT_EQ(grid->SetCellValue(4, item, kUnlocked), free);
    EXPECT_EQ(grid->AddItemTags(item, "A[1]"), free);
    EXPECT_EQ(grid->AddCellTags(0, 0, "A[1]"), free);
    // The plain grid took the 4 and opened the lock; the enforcing grid still holds the 3 it was
    // locked with.
    EXPECT_EQ(grid->FindCell(item)->value, free ? 4 : 3);
    // Locking again is always allowed.
    EXPECT_TRUE(grid->SetCellValue(5, item, kLocked));
  }
}

// ---- sizes, data table, asserts ----

TEST_F(GridSetTest, CellSizeAndSpacingSetThePitchAndLayTheItemsOut) {
  MakeExactGrid(2, 2);
  FakeItem* a = Item("a", Vec2());
  ASSERT_TRUE(grid_.PlaceItem(a, 1, 1, 0));
  grid_.SetSpacing(Vec2(0.0f, 0.0f));
  // One part that is too small refuses the whole size: the usable height of 0.5 is not taken
  // either, and the pitch stays at (0.125, 0.25).
  grid_.SetCellSize(Vec2(0.000001f, 0.5f));
  EXPECT_EQ(grid_.GetPitch(), Vec2(0.125f, 0.25f));

  // The pitch is cell size plus spacing, 0.125 + 0.125 across and 0.25 + 0.125 down. The total is
  // two pitches each way, so it includes the gap after the last cell.
  grid_.SetSpacing(Vec2(0.125f, 0.125f));
  EXPECT_EQ(grid_.GetPitch(), Vec2(0.25f, 0.375f));
  EXPECT_EQ(grid_.GetTotal(), Vec2(0.5f, 0.75f));
  // Placed items follow at once: 0.25 + 0.25 across and 0.125 + 0.375 down.
  EXPECT_EQ(Pos(a), Vec2(0.5f, 0.5f));
  // The spacing set before still counts: 0.375 + 0.125 = 0.5 across and 0.125 + 0.125 = 0.25 down.
  grid_.SetCellSize(Vec2(0.375f, 0.125f));
  EXPECT_EQ(grid_.GetPitch(), Vec2(0.5f, 0.25f));
  EXPECT_EQ(grid_.GetTotal(), Vec2(1.0f, 0.5f));
  EXPECT_EQ(Pos(a), Vec2(0.75f, 0.375f));
  grid_.SetOffset(Vec2(0.0f, 0.0f));
  EXPECT_EQ(Pos(a), Vec2(0.5f, 0.25f));
}

TEST_F(GridSetTest, LoadAndSaveTheSizeTable) {
  luaplus::LuaState* lua = luaplus::LuaState::Create(true);
  // Each number in Huge fits a 32-bit int but their product does not, so the size check must not
  // multiply in that type.
  ASSERT_TRUE(lua->DoString(
      "A = { Width = 3, Height = 2, Offset = { 0.25, 0.5 }, Spacing = { 0.125, 0 } }\n"
      "NoWidth = { Height = 2 }\n"
      "Negative = { Width = -4, Height = 2 }\n"
      "Huge = { Width = 2000000000, Height = 2000000000 }\n"));
  HOMMinigameGridSet set;
  ASSERT_TRUE(set.Load(lua->GetGlobal("A")));
  EXPECT_EQ(set.GetColumns(), 3);
  EXPECT_EQ(set.GetRows(), 2);
  EXPECT_EQ(set.GetOffset(), Vec2(0.25f, 0.5f));
  EXPECT_EQ(set.GetSpacing(), Vec2(0.125f, 0.0f));

  TempDir dir;
  {
    WriteLua writer;
    ASSERT_TRUE(writer.Open(dir.File("grid.lua")));
    writer.BeginTable("Saved");
    // Save writes only the fields. The caller opens and closes the table around them, and so
    // chooses its name.
    EXPECT_TRUE(set.Save(writer));
    writer.EndTable(false);
    // The file is closed before it is read back, so that all of its text has been written out.
    ASSERT_TRUE(writer.Close());
  }
  ASSERT_TRUE(lua->DoString(ReadFileBytes(dir.File("grid.lua")).c_str()));
  HOMMinigameGridSet copy;
  ASSERT_TRUE(copy.Load(lua->GetGlobal("Saved")));
  EXPECT_EQ(copy.GetColumns(), 3);
  EXPECT_EQ(copy.GetRows(), 2);
  EXPECT_EQ(copy.GetOffset(), Vec2(0.25f, 0.5f));
  EXPECT_EQ(copy.GetSpacing(), Vec2(0.125f, 0.0f));

  // The same set is used on purpose: it was loaded well just before, and a failed Load must not
  // leave cells behind. "Missing" is never defined in the script, so it is nil.
  for (const char* bad : {"NoWidth", "Negative", "Huge", "Missing"}) {
    EXPECT_FALSE(copy.Load(lua->GetGlobal(bad))) << bad;
    EXPECT_FALSE(copy.HasCells()) << bad;
  }
  luaplus::LuaState::Destroy(lua);
}

TEST_F(GridSetTest, GetCellWithoutCellsIsAProgrammerError) {
  HOMMinigameGridSet set;
  LogCapture log;
  // The assert is logged and does not end the program, so the call goes on to return null.
  EXPECT_EQ(set.GetCell(0, 0), nullptr);
  EXPECT_TRUE(log.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  // A set without cells is not solved, although it holds no wrong cell either.
  EXPECT_FALSE(set.IsSolved());
}

// ---- debug drawing ----

TEST_F(GridSetTest, RenderDebugDrawsTheLatticeAndTheCellTexts) {
  MakeExactGrid(2, 1);
  FakeItem* a = Item("a", Vec2());
  ASSERT_TRUE(grid_.PlaceItem(a, 1, 0, 0));
  ASSERT_TRUE(grid_.SetCellValue(6, a, kUnlocked));
  ASSERT_TRUE(grid_.AddItemTags(a, "Colour[2]"));
  dd::DDMan& dd = dd::DDMan::Instance();
  FontManager& fonts = FontManager::Instance();
  // The drawing list and the prints belong to shared instances. The list is emptied and the prints
  // are counted from here, so that earlier output does not disturb the checks.
  dd.Clear();
  const size_t printsBefore = fonts.GetPrints().size();

  grid_.RenderDebug();
  ASSERT_EQ(dd.GetBoxes().size(), 1u);
  EXPECT_EQ(dd.GetBoxes()[0].a, Vec2(0.25f, 0.125f));
  // The box runs from the offset to offset plus total: 0.25 + 2 × 0.125 = 0.5 and 0.125 + 0.25 =
  // 0.375.
  EXPECT_EQ(dd.GetBoxes()[0].b, Vec2(0.5f, 0.375f));
  EXPECT_EQ(dd.GetBoxes()[0].colour, 0xFFFFFFFFu);
  // Three column lines and two row lines.
  ASSERT_EQ(dd.GetLines().size(), 5u);
  // Column lines come first, so index 1 is the line between the two columns and index 4 the bottom
  // line of the row.
  EXPECT_EQ(dd.GetLines()[1].from, Vec2(0.375f, 0.125f));
  EXPECT_EQ(dd.GetLines()[1].to, Vec2(0.375f, 0.375f));
  EXPECT_EQ(dd.GetLines()[4].from, Vec2(0.25f, 0.375f));
  EXPECT_EQ(dd.GetLines()[4].to, Vec2(0.5f, 0.375f));

  const std::vector<FontManager::PrintEntry>& prints = fonts.GetPrints();
  // Each of the two cells prints one text, and the tags of a add the third.
  ASSERT_EQ(prints.size() - printsBefore, 3u);
  EXPECT_EQ(prints[printsBefore].text, "(0, 0) val = 0 no");
  EXPECT_EQ(prints[printsBefore].position, Vec2());
  EXPECT_EQ(prints[printsBefore + 1].text, "(1, 0) val = 6 no");
  EXPECT_EQ(prints[printsBefore + 1].position, Vec2(0.375f, 0.125f));
  EXPECT_EQ(prints[printsBefore + 2].text, "Colour=2\n");
  // The list is shared, so it is emptied again for whatever test runs next.
  dd.Clear();
}

}  // namespace
