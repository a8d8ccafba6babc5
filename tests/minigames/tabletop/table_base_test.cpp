/*
 * Checks the board's rules for placing, covering, picking, drawing, decorating and resizing
 * against a 10 × 10 grid of cells 0.1 wide, where a tile spans two cells each way from its upper
 * left anchor. Tiles go in through Put, and the board owns them until RemoveTile hands one back.
 * The probe tiles write their update and draw steps into a shared journal and are counted there
 * while they live, so a test can prove both the order of calls and that nothing is left behind.
 * What reaches the screen is read from the recorded draws, in pixels of a 1000 × 1000 screen.
 */
#include "minigames/tabletop/table_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "minigames/tabletop/table_deco.h"
#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/table_tile.h"
#include "tests/minigames/tabletop/table_board_fixture.h"
#include "tests/support/fake_table_editor.h"
#include "tests/support/quad_bounds.h"

namespace {

// The whole line has to match, so "left a" is not found in a longer line.
bool TableJournalHas(const TableProbeJournal& journal, const std::string& line) {
  return std::find(journal.calls.begin(), journal.calls.end(), line) != journal.calls.end();
}

// The journal's lines that start with the word, in order.
std::vector<std::string> TableCallsOf(const TableProbeJournal& journal, const std::string& word) {
  std::vector<std::string> lines;
  for (const std::string& line : journal.calls) {
    // The space is part of the comparison, so "update" picks "update t" but neither a bare
    // "update" nor a longer word. A line shorter than the word just compares unequal.
    if (line.compare(0, word.size() + 1, word + " ") == 0) lines.push_back(line);
  }
  return lines;
}

using TableBaseTest = TableBoardTest;

// ---------------------------------------------------------------------------------------------
// Placing

TEST_F(TableBaseTest, TilesOfOneLayerNeverOverlap) {
  ProbeTableBoard board(&journal_);
  TableTile* first = board.Put("first", 0, 2, 2);
  // The loop below also tries (2, 2) itself, so all nine anchors that would share a cell with this
  // tile are covered.
  ASSERT_NE(first, nullptr);
  // Every cell within one step of the anchor is refused, and the refused tiles are deleted.
  for (int row = 1; row <= 3; ++row) {
    for (int col = 1; col <= 3; ++col) {
      EXPECT_EQ(board.Put("touching", 0, col, row), nullptr) << col << "," << row;
    }
  }
  // Nine tiles were created and refused; the count shows that none of them outlived its refusal.
  EXPECT_EQ(journal_.liveTiles, 1);
  // Two cells apart, the tiles lie edge to edge.
  TableTile* right = board.Put("right", 0, 4, 2);
  TableTile* below = board.Put("below", 0, 2, 4);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(below, nullptr);
  // Two cells of 0.1 equal the tile size of 0.2, so edge to edge tiles differ by exactly one tile
  // in position.
  EXPECT_FLOAT_EQ(right->GetPosition().x, first->GetPosition().x + first->GetTileSize().x);
  EXPECT_FLOAT_EQ(below->GetPosition().y, first->GetPosition().y + first->GetTileSize().y);
  EXPECT_EQ(first->GetPosition(), Vec2(0.2f, 0.2f));
  EXPECT_EQ(board.GetLayer(0)->CountTiles(), 3);
}

TEST_F(TableBaseTest, PlacingPastTheTopAddsAtMostOneEmptyLayer) {
  ProbeTableBoard board(&journal_);
  // The grid has columns 0 to 9, so column 10 in the next calls is refused for its cell, whatever
  // the layer.
  ASSERT_NE(board.Put("bottom", 0, 0, 0), nullptr);
  // Refused (outside the grid), but the empty layer on top stays; a second try adds no other.
  EXPECT_EQ(board.Put("outside", 5, 10, 0), nullptr);
  EXPECT_EQ(board.GetLayerCount(), 2);
  EXPECT_EQ(board.Put("outside", 9, 10, 0), nullptr);
  EXPECT_EQ(board.GetLayerCount(), 2);
  // The empty top layer takes the next tile; then one more layer may come.
  TableTile* second = board.Put("second", 7, 0, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetLayer(), board.GetLayer(1));
  TableTile* third = board.Put("third", 7, 0, 0);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetLayer(), board.GetLayer(2));
  EXPECT_EQ(board.GetLayer(2)->GetIndex(), 2);
  // A negative index counts as the bottom layer.
  TableTile* low = board.Put("low", -3, 4, 4);
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->GetLayer(), board.GetLayer(0));
}

TEST_F(TableBaseTest, ATileMovesBetweenLayersAndOffTheBoard) {
  ProbeTableBoard board(&journal_);
  // PlaceTile both adds a tile and moves one the board already holds; the steps below go through a
  // move in the same layer, a move to another layer and a removal.
  TableTile* tile = board.Put("moving", 0, 2, 2);
  ASSERT_NE(tile, nullptr);
  // Placing it again in its own layer is refused, even at another cell.
  EXPECT_FALSE(board.PlaceTile(tile, 0, 6, 6));
  EXPECT_EQ(board.GetLayer(0)->TileAt(2, 2), tile);
  // Into a new layer: its former cell is emptied.
  ASSERT_TRUE(board.PlaceTile(tile, 1, 5, 3));
  // If the old cell kept its pointer, the tile would be found in two layers and be deleted twice
  // with the board.
  EXPECT_FALSE(board.GetLayer(0)->HasTileAt(2, 2));
  EXPECT_EQ(board.GetLayer(1)->TileAt(5, 3), tile);
  EXPECT_EQ(tile->GetLayer(), board.GetLayer(1));
  EXPECT_EQ(tile->GetCol(), 5);
  EXPECT_EQ(tile->GetRow(), 3);
  EXPECT_EQ(tile->GetBoard(), &board);

  std::unique_ptr<TableTile> off;
  // A successful removal passes ownership to the caller, so the unique_ptr takes the tile after it
  // and not before; taken earlier, a refused removal would leave two owners.
  ASSERT_TRUE(board.RemoveTile(tile));
  off.reset(tile);
  EXPECT_EQ(off->GetLayer(), nullptr);
  EXPECT_FALSE(board.GetLayer(1)->HasTileAt(5, 3));
  // Off the board the tile has no layer, so a second removal fails and no free layer is reported,
  // while the tile itself still lives.
  EXPECT_FALSE(board.RemoveTile(off.get()));
  EXPECT_EQ(board.GetFreeLayer(off.get()), nullptr);
  EXPECT_EQ(journal_.liveTiles, 1);
}

TEST_F(TableBaseTest, ATileHalfOverAnotherCoversIt) {
  ProbeTableBoard board(&journal_);
  TableTile* lower = board.Put("lower", 0, 2, 2);
  TableTile* upper = board.Put("upper", 1, 3, 2);
  TableTile* aside = board.Put("aside", 0, 6, 2);
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(aside, nullptr);
  // GetFreeLayer answers with the tile's own layer when nothing lies on it, and with null when it
  // is covered. Here the anchors are one column apart, so the tiles share the column of cells at
  // 3.
  EXPECT_EQ(board.GetFreeLayer(lower), nullptr);
  EXPECT_EQ(board.GetFreeLayer(upper), board.GetLayer(1));
  // Out of the upper tile's reach nothing covers it.
  EXPECT_EQ(board.GetFreeLayer(aside), board.GetLayer(0));
  // Every cell within one step covers; two steps do not.
  struct Case {
    int col, row;
    bool covers;
  };
  // With the lower tile at (2, 2), a cover needs a distance of at most one in both directions. (0,
  // 2) is two columns off and (2, 4) two rows off, so one short distance is not enough.
  for (const Case& c : {Case{1, 1, true}, Case{3, 3, true}, Case{2, 1, true}, Case{0, 2, false},
                        Case{2, 4, false}, Case{4, 4, false}}) {
    // A fresh board for each case keeps the earlier upper tiles from covering this one.
    ProbeTableBoard other(&journal_);
    TableTile* below = other.Put("below", 0, 2, 2);
    ASSERT_NE(other.Put("above", 1, c.col, c.row), nullptr);
    EXPECT_EQ(other.GetFreeLayer(below) == nullptr, c.covers) << c.col << "," << c.row;
  }
}

TEST_F(TableBaseTest, PickingLooksAtTheCellAndItsUpperLeftNeighboursFromTheTop) {
  ProbeTableBoard board(&journal_);
  TableTile* lower = board.Put("lower", 0, 2, 2);
  ASSERT_NE(lower, nullptr);
  // Cells are 0.1 × 0.1: (0.35, 0.25) lies in cell (3, 2), one right of the anchor.
  EXPECT_EQ(board.PickTile(Vec2(0.35f, 0.25f)), lower);
  EXPECT_EQ(board.PickTile(Vec2(0.25f, 0.35f)), lower);
  EXPECT_EQ(board.PickTile(Vec2(0.39f, 0.39f)), lower);
  // Column 4 looks at anchors in columns 4 and 3, and column 1 at those in 1 and 0. The tile
  // starts in column 2, so both points miss it.
  EXPECT_EQ(board.PickTile(Vec2(0.41f, 0.25f)), nullptr);
  EXPECT_EQ(board.PickTile(Vec2(0.15f, 0.25f)), nullptr);
  // The upper layer answers first where both tiles lie.
  TableTile* upper = board.Put("upper", 1, 3, 2);
  ASSERT_NE(upper, nullptr);
  // The point lies in both tiles, one anchored in its cell and one a column to the left. The next
  // point, in column 2, is out of the upper tile's reach and falls through to the lower one.
  EXPECT_EQ(board.PickTile(Vec2(0.35f, 0.25f)), upper);
  EXPECT_EQ(board.PickTile(Vec2(0.25f, 0.25f)), lower);
  // Without a tile size no cell can be named.
  board.SetTileSize(Vec2());
  EXPECT_EQ(board.PickTile(Vec2(0.25f, 0.25f)), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(TableBaseTest, ATileUnderOneAtTheSameCellShowsNoFace) {
  ProbeTableBoard board(&journal_);
  // Both tiles get a picture, so a missing draw can come only from the tile on top and not from an
  // empty image.
  TableTile* hidden = board.Put("hidden", 0, 2, 2);
  TableTile* shown = board.Put("shown", 1, 2, 2);
  hidden->GetImage().Load("leaf.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  shown->GetImage().Load("tile.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  board.Render(false);
  EXPECT_FALSE(TableJournalHas(journal_, "face hidden"));
  EXPECT_TRUE(TableJournalHas(journal_, "face shown"));
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"tile.png"}));
  // Drawn at its anchor, a tile in size.
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 200.0f, 200.0f, 400.0f, 400.0f, 1.0f);
}

TEST_F(TableBaseTest, EdgesAreDrawnWhereTheNeighbourTwoCellsAwayIsEmpty) {
  ProbeTableBoard board(&journal_);
  // The neighbours that matter are the ones two columns to the left and two rows down. For "a"
  // these are (0, 2), which is free in its layer, and (2, 4), which "below" holds, so it draws its
  // left edge and no bottom edge.
  ASSERT_NE(board.Put("a", 0, 2, 2), nullptr);
  ASSERT_NE(board.Put("right", 0, 4, 2), nullptr);
  ASSERT_NE(board.Put("below", 0, 2, 4), nullptr);
  // A tile of another layer is no neighbour.
  ASSERT_NE(board.Put("upper", 1, 0, 2), nullptr);
  board.Render(false);
  EXPECT_TRUE(TableJournalHas(journal_, "left a"));
  EXPECT_FALSE(TableJournalHas(journal_, "left right"));
  EXPECT_TRUE(TableJournalHas(journal_, "left below"));
  EXPECT_FALSE(TableJournalHas(journal_, "bottom a"));
  EXPECT_TRUE(TableJournalHas(journal_, "bottom right"));
  EXPECT_TRUE(TableJournalHas(journal_, "bottom below"));
  // A tile's steps in order: the edges, then the face.
  const auto at = [this](const std::string& line) {
    return std::find(journal_.calls.begin(), journal_.calls.end(), line) - journal_.calls.begin();
  };
  // An edge drawn after the face would lie over it, so the journal positions are compared and not
  // just the presence of the lines.
  EXPECT_LT(at("left below"), at("bottom below"));
  EXPECT_LT(at("bottom below"), at("face below"));
}

TEST_F(TableBaseTest, ColumnsAreDrawnFromTheRightUnlessAskedFromTheLeft) {
  ProbeTableBoard board(&journal_);
  ASSERT_NE(board.Put("a", 0, 0, 4), nullptr);
  ASSERT_NE(board.Put("b", 0, 2, 0), nullptr);
  ASSERT_NE(board.Put("c", 0, 2, 2), nullptr);
  ASSERT_NE(board.Put("d", 0, 6, 0), nullptr);
  ASSERT_NE(board.Put("e", 1, 1, 1), nullptr);
  // Layers come first, then columns, then rows from the top. From the right this gives column 6
  // with "d", column 2 with "b" before "c", and column 0 with "a"; "e" waits for the upper layer
  // although its column is 1.
  board.Render(false);
  EXPECT_EQ(TableCallsOf(journal_, "face"),
            (std::vector<std::string>{"face d", "face b", "face c", "face a", "face e"}));
  journal_.calls.clear();
  // The flag reverses the columns alone: "b" still comes before "c", and the upper layer still
  // comes last.
  board.Render(true);
  EXPECT_EQ(TableCallsOf(journal_, "face"),
            (std::vector<std::string>{"face a", "face b", "face c", "face d", "face e"}));
}

TEST_F(TableBaseTest, OnlyTheCellsThatStartOnTheScreenAreVisited) {
  ProbeTableBoard board(&journal_);
  // Cells of 0.25: columns and rows 0 to 4 start on the screen.
  board.SetTileSize(Vec2(0.5f, 0.5f));
  // Column and row 4 start at 4 × 0.25 = 1.0, exactly on the screen's edge, and still count; 6 ×
  // 0.25 = 1.5 is outside.
  ASSERT_NE(board.Put("in", 0, 4, 4), nullptr);
  ASSERT_NE(board.Put("right", 0, 6, 0), nullptr);
  ASSERT_NE(board.Put("below", 0, 0, 6), nullptr);
  board.Update(0.1f);
  board.Render(false);
  board.RenderOver();
  // The whole journal is compared, so the two outer tiles must be skipped by the update and by
  // both render passes.
  EXPECT_EQ(journal_.calls, (std::vector<std::string>{"update in", "left in", "bottom in", "face in", "after in"}));
}

TEST_F(TableBaseTest, TheBoardUpdatesAndDrawsInItsOrder) {
  ProbeTableBoard board(&journal_);
  board.SetBackground("felt.png");
  ASSERT_TRUE(board.GetBackground().HasImage());
  TableTile* tile = board.Put("t", 0, 4, 4);
  // This tile has no picture, so it appears in the journal but adds nothing to the recorded draws.
  ASSERT_NE(board.Put("u", 1, 0, 0), nullptr);
  tile->GetImage().Load("tile.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  auto low = std::make_unique<TableDeco>();
  ASSERT_TRUE(low->Load("lamp.png"));
  low->SetLayer(4);
  auto high = std::make_unique<TableDeco>();
  ASSERT_TRUE(high->Load("leaf.png"));
  // The later picture is added first, so the drawing order cannot come from the order of adding.
  // No Layer was set on it, so it keeps the default.
  board.AddDeco(high.release());
  board.AddDeco(low.release());
  // The editor writes into the tiles' journal, so its calls can be placed among theirs: its bare
  // "update" follows the updates of both tiles.
  board.SetEditor(std::make_unique<FakeTableEditor>(&journal_.calls, &board, nullptr));

  board.Update(0.5f);
  EXPECT_EQ(journal_.calls, (std::vector<std::string>{"update t", "update u", "update"}));
  journal_.calls.clear();
  graphics_.Clear();
  board.Render(false);
  EXPECT_EQ(journal_.calls.front(), "render 0.000000 0.000000 1.000000");
  // The background, the decoration below Layer 5, the tiles, the one of Layer 5.
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"felt.png", "lamp.png", "tile.png", "leaf.png"}));
  ASSERT_EQ(graphics_.Draws().size(), 4u);
  // The background covers the screen; the tile lies at its anchor, a tile in size.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 0.0f, 0.0f, 1000.0f, 1000.0f, 1.0f);
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[2].vertices, 0, false), 400.0f, 400.0f, 600.0f, 600.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Decorations

TEST_F(TableBaseTest, DecorationsStaySortedByLayer) {
  ProbeTableBoard board(&journal_);
  std::vector<TableDeco*> decos;
  for (int layer : {7, 2, 5, 2, 9}) {
    auto deco = std::make_unique<TableDeco>();
    deco->SetLayer(layer);
    // The raw pointers stay valid while the board holds the decorations; the test needs them to
    // name one after the sorting has moved it.
    decos.push_back(deco.get());
    board.AddDeco(deco.release());
  }
  const auto layers = [&board] {
    std::vector<int> list;
    for (const auto& deco : board.GetDecos()) list.push_back(deco->GetLayer());
    return list;
  };
  EXPECT_EQ(layers(), (std::vector<int>{2, 2, 5, 7, 9}));
  // Added again after a change, a held decoration is sorted anew, not doubled.
  decos[4]->SetLayer(0);
  // The board already owns this pointer. Storing it a second time would delete it twice, so the
  // call has to move it: 9 became 0 and it goes from the last place to the first.
  board.AddDeco(decos[4]);
  EXPECT_EQ(layers(), (std::vector<int>{0, 2, 2, 5, 7}));
  EXPECT_EQ(board.GetDecos().front().get(), decos[4]);

  // Removal returns the ownership, so the decoration outlives its place in the list, and asking
  // for it again yields null.
  std::unique_ptr<TableDeco> taken = board.RemoveDeco(decos[0]);
  EXPECT_EQ(taken.get(), decos[0]);
  EXPECT_EQ(layers(), (std::vector<int>{0, 2, 2, 5}));
  EXPECT_EQ(board.RemoveDeco(taken.get()), nullptr);
}

TEST_F(TableBaseTest, ADecorationIsHitWithinItsTurnedSize) {
  ProbeTableBoard board(&journal_);
  // 0.1 × 0.05 of the screen.
  auto leaf = std::make_unique<TableDeco>();
  ASSERT_TRUE(leaf->Load("leaf.png"));
  leaf->SetPos(Vec2(0.5f, 0.5f));
  TableDeco* held = leaf.get();
  board.AddDeco(leaf.release());
  struct Case {
    int rotation;
    Vec2 point;
    bool hit;
  };
  // The position is the upper left corner in all four turns, and odd turns swap the sides.
  // Unturned, the box runs to (0.6, 0.55) with its edges included; after one turn it runs to
  // (0.55, 0.6), so (0.54, 0.59) is hit and (0.59, 0.52) is not.
  for (const Case& c : {Case{0, Vec2(0.5f, 0.5f), true}, Case{0, Vec2(0.6f, 0.55f), true},
                        Case{0, Vec2(0.59f, 0.58f), false}, Case{0, Vec2(0.49f, 0.52f), false},
                        Case{1, Vec2(0.54f, 0.59f), true}, Case{1, Vec2(0.59f, 0.52f), false},
                        Case{2, Vec2(0.59f, 0.52f), true}, Case{3, Vec2(0.54f, 0.59f), true},
                        Case{3, Vec2(0.56f, 0.52f), false}}) {
    held->SetRotation(c.rotation);
    EXPECT_EQ(held->HitTest(c.point), c.hit) << c.rotation << " " << c.point.x << "," << c.point.y;
    EXPECT_EQ(board.DecoAt(c.point) == held, c.hit) << c.rotation;
  }
}

// ---------------------------------------------------------------------------------------------
// Size

TEST_F(TableBaseTest, ShrinkingKeepsTheTilesInsideAndDeletesTheOthers) {
  ProbeTableBoard board(&journal_);
  TableTile* corner = board.Put("corner", 0, 0, 0);
  // Cell (5, 7) is the last one of a 6 × 8 grid. The tile stays although its right and lower cells
  // hang over the edge, because the anchor alone decides.
  TableTile* inside = board.Put("inside", 0, 5, 7);
  ASSERT_NE(board.Put("right", 0, 8, 0), nullptr);
  ASSERT_NE(board.Put("below", 1, 0, 9), nullptr);
  ASSERT_EQ(journal_.liveTiles, 4);
  board.SetSize(6, 8);
  EXPECT_EQ(board.GetWidth(), 6);
  EXPECT_EQ(board.GetHeight(), 8);
  EXPECT_EQ(journal_.liveTiles, 2);
  EXPECT_EQ(board.GetLayer(0)->TileAt(0, 0), corner);
  EXPECT_EQ(board.GetLayer(0)->TileAt(5, 7), inside);
  // The upper layer lost its single tile but remains, resized with the others.
  EXPECT_EQ(board.GetLayer(1)->CountTiles(), 0);
  EXPECT_EQ(board.GetLayer(1)->GetWidth(), 6);
  // The same size changes nothing; growing keeps every tile at its cell.
  board.SetSize(6, 8);
  EXPECT_EQ(board.GetLayer(0)->TileAt(5, 7), inside);
  // The width grows while the height shrinks to 3, so row 7 is gone and its tile with it. From
  // here "inside" points to a deleted tile and is not used again.
  board.SetSize(20, 3);
  EXPECT_EQ(board.GetLayer(0)->TileAt(0, 0), corner);
  EXPECT_EQ(board.GetLayer(0)->TileAt(5, 7), nullptr);
  EXPECT_EQ(journal_.liveTiles, 1);
  ASSERT_NE(board.Put("wide", 0, 19, 2), nullptr);
  // Sizes no grid can have are refused.
  board.SetSize(0, 5);
  // A refused size is refused as a whole: the valid 5 in either call must not get through, so the
  // board stays at 20 × 3.
  board.SetSize(5, TableBase::kMaxSide + 1);
  EXPECT_EQ(board.GetWidth(), 20);
  EXPECT_EQ(board.GetHeight(), 3);
}

TEST_F(TableBaseTest, TheBoardDeletesItsTilesDecorationsAndEditor) {
  // Declared outside the block because the editor writes its last line while the board is being
  // destroyed.
  std::vector<std::string> editorJournal;
  {
    ProbeTableBoard board(&journal_);
    ASSERT_NE(board.Put("a", 0, 0, 0), nullptr);
    ASSERT_NE(board.Put("b", 3, 0, 0), nullptr);
    board.AddDeco(new TableDeco);
    board.SetEditor(std::make_unique<FakeTableEditor>(&editorJournal, &board, nullptr));
    // Setting a second editor deletes the first at once, which gives the one "deleted" before the
    // block ends and the second after it.
    board.SetEditor(std::make_unique<FakeTableEditor>(&editorJournal, &board, nullptr));
    EXPECT_EQ(editorJournal, (std::vector<std::string>{"deleted"}));
  }
  EXPECT_EQ(editorJournal, (std::vector<std::string>{"deleted", "deleted"}));
  EXPECT_EQ(journal_.liveTiles, 0);
}

TEST_F(TableBaseTest, ATileIsSelectedAndDrawnInItsColour) {
  ProbeTableBoard board(&journal_);
  TableTile* tile = board.Put("t", 0, 0, 0);
  EXPECT_EQ(tile->GetState(), TableTile::kNormal);
  EXPECT_EQ(tile->GetColour(), TableTile::kOpaqueWhite);
  EXPECT_FALSE(tile->HandleClick());
  tile->SetSelected();
  EXPECT_EQ(tile->GetState(), TableTile::kSelected);
  tile->SetNormal();
  EXPECT_EQ(tile->GetState(), TableTile::kNormal);
  tile->GetImage().Load("tile.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  // The picture is drawn with the tile's colour in its vertices, and RenderAt uses the given point
  // instead of the cell: 0.5 and 0.25 become 500 and 250, with 200 pixels added for the tile's
  // size.
  tile->SetColour(0xFFFF0000u);
  tile->RenderAt(Vec2(0.5f, 0.25f));
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const auto& vertices = graphics_.Draws()[0].vertices;
  EXPECT_EQ(vertices[0].colour, 0xFFFF0000u);
  ExpectQuadBox(QuadBoundsOf(vertices, 0, false), 500.0f, 250.0f, 700.0f, 450.0f, 1.0f);
}

}  // namespace
