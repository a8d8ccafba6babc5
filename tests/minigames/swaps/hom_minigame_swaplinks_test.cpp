// The swap-links game: the tile kinds and their turned openings, the layout file read and written,
// the start-to-stop search and link-all, play (fixed end tiles, locks, click-to-turn, the cells
// kept up to date), the hint and the self-solve, restarts and rounds, the editor's operations
// and its slot, the debug drawing, and bad layouts.
#include "minigames/swaps/hom_minigame_swaplinks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "hom/items/hom_item_factory.h"
#include "tests/minigames/swaps/swap_fixture.h"
#include "tests/support/fake_minigame_editor.h"
#include "tests/support/fake_minigame_holder.h"
#include "tests/support/temp_dir.h"

namespace {

using hom::HOMMinigameSwapLinks;
using hom::HOMSwapLinkGrid;
using hom::HOMSwapLinkPiece;
using LinkCell = hom::HOMMinigameGridSet::GridCell;

// Each side has its own bit, clockwise from the top, so a tile's openings form a mask from 0 to
// 15. A turn step moves every opening one side counter-clockwise: a "turn" tile, up and right at
// step 0, opens left and up at step 1.
constexpr int kOpenUp = 1;
constexpr int kOpenRight = 2;
constexpr int kOpenDown = 4;
constexpr int kOpenLeft = 8;

// The nine sprites, 80 × 60 pixels (0.1 × 0.1 of the 800 × 600 screen).
const char* const kPipeSprites =
    "line = 'pipes/line.png', turn = 'pipes/turn.png', tcross = 'pipes/tcross.png', cross = 'pipes/cross.png', block = 'pipes/block.png', "
    "start = 'pipes/start.png', stop = 'pipes/stop.png', custom1 = 'pipes/custom1.png', custom2 = 'pipes/custom2.png'";

// The solved 3 × 3 board: start (0, 0) open to the right, a line (1, 0) across, a turn (2, 0)
// left and down, a turn (2, 1) up and left, the stop (1, 1) open to the right, a locked block
// (0, 2); the cells (0, 1), (1, 2) and (2, 2) are empty. Each tile's layer is its place + 1.
const char* const kPipes =
    "{ Node = 'start', X = 0, Y = 0, Rot = 3, Layer = 1 },"
    "{ Node = 'line', X = 1, Y = 0, Rot = 1, Layer = 2 },"
    "{ Node = 'turn', X = 2, Y = 0, Rot = 2, Layer = 3 },"
    "{ Node = 'TURN', X = 2, Y = 1, Rot = 1, Layer = 4 },"
    "{ Node = 'stop', X = 1, Y = 1, Rot = 3, Layer = 5 },"
    "{ Node = 'block', X = 0, Y = 2, Layer = 6, Locked = 1 },";

// The state expected of one tile after loading. The step counts quarter turns, so it equals the
// layout's Rot and not an angle.
struct PipeTileAt {
  int column, row;
  int kind;
  int step;
  int layer;
  bool locked;
};
// The same tiles in the same order as in kPipes. Tests also use the indices: 1 is the line, 2 the
// upper turn and 3 the lower turn, so the order must not change.
const std::vector<PipeTileAt> kPipeTiles = {
    {0, 0, HOMMinigameSwapLinks::kStart, 3, 1, false}, {1, 0, HOMMinigameSwapLinks::kLine, 1, 2, false},
    {2, 0, HOMMinigameSwapLinks::kTurn, 2, 3, false},  {2, 1, HOMMinigameSwapLinks::kTurn, 1, 4, false},
    {1, 1, HOMMinigameSwapLinks::kStop, 3, 5, false},  {0, 2, HOMMinigameSwapLinks::kBlock, 0, 6, true},
};

class SwapLinksTest : public swap_test::SwapFixture {
 protected:
  // Prepares the pictures, the item maker and the first round's layout, but makes no game; each
  // test chooses its parameters through Make or Loaded.
  SwapLinksTest() {
    for (const char* kind : {"line", "turn", "tcross", "cross", "block", "start", "stop", "custom1", "custom2"}) {
      graphics_.AddImage(std::string("pipes/") + kind + ".png", 80, 60);
    }
    // Two more pictures for the block sprite: one twice the usual size, which doubles the cells,
    // and one with no height, which must be refused.
    graphics_.AddImage("pipes/big.png", 160, 120);
    graphics_.AddImage("pipes/flat.png", 80, 0);
    // The game creates its tiles itself while it loads a layout. Registering this maker turns them
    // into the test's own items.
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* owner) { return std::make_unique<FakeItem>(owner); });
    record_.Name = "pipes";
    record_.Type = "linkswap";
    // The tiles come from the layout file and not from the record's item list.
    record_.ItemList.clear();
    WriteLayout("layouts/pipes_001.lua", kPipes);
  }
  ~SwapLinksTest() override {
    // The game and its tiles go before the factory that made them is reset, and before the base
    // fixture takes the room down.
    if (links_) links_->EndGame();
    links_.reset();
    hom::HOMItemFactory::Instance().Reset();
  }

  // Builds the layout script around a list of tiles. The board starts at (0.1, 0.2) without gaps,
  // and the size of a cell comes from the block sprite, so a layout whose block sprite cannot be
  // used has no usable board.
  static std::string Layout(const std::string& items, const std::string& sprites = kPipeSprites) {
    return "Grid = { Width = 3, Height = 3, Offset = { 0.1, 0.2 }, Spacing = { 0, 0 }, " + sprites +
           ", Items = { " + items + " } }";
  }
  // Takes the tile list alone and wraps it. Tests that need another frame or a broken script write
  // the file themselves.
  void WriteLayout(const std::string& file, const std::string& items) const { data_.Write(file, Layout(items)); }
  // The game set up with the parameters (not started) on the holder's round.
  HOMMinigameSwapLinks& Make(const std::string& parameters = std::string()) {
    record_.Parameters.Parse(parameters, true);
    // The game made before is ended and then destroyed when the new one takes its place, so a
    // reference returned by an earlier call must not be used any more.
    if (links_) links_->EndGame();
    links_ = std::make_unique<HOMMinigameSwapLinks>(&room_);
    links_->SetHolder(&holder_);
    links_->Setup(&record_);
    // The holder has to point to the new game too, as the one it knew is gone.
    holder_.game = links_.get();
    return *links_;
  }
  // Set up and the round's layout loaded as it stands in the file.
  HOMMinigameSwapLinks& Loaded(const std::string& parameters = std::string()) {
    // Loads without StartGame, so nothing is shuffled and each tile stands where the file puts it.
    HOMMinigameSwapLinks& game = Make(parameters);
    EXPECT_TRUE(game.Load(game.GetLayoutFileName()));
    return game;
  }
  // The middle of a cell of 0.1 × 0.1: (1, 2) gives (0.25, 0.45). It is no longer the middle once
  // a test has changed the size of the cells.
  static Vec2 Middle(int column, int row) {
    return Vec2(0.1f + 0.1f * (static_cast<float>(column) + 0.5f), 0.2f + 0.1f * (static_cast<float>(row) + 0.5f));
  }
  HOMSwapLinkPiece* Tile(int column, int row) const {
    // An empty cell and a point outside the board both give null here, and so does Tile.
    LinkCell* cell = links_->GetGrid()->CellAtPoint(Middle(column, row));
    return cell ? links_->GetTile(cell->item.Get()) : nullptr;
  }
  const LinkCell* CellOf(const HOMSwapLinkPiece* tile) const { return links_->GetGrid()->FindCell(tile->item.Get()); }
  // Needs a tile in the cell, because the lookup is not tested for null. The flag says that every
  // opening of the tile is answered by its neighbour; a tile without openings counts as connected.
  bool Connected(int column, int row) const { return CellOf(Tile(column, row))->correct; }
  // Looks at the cell alone; a tile in its home cell but turned wrongly still passes.
  bool InHomeCell(const HOMSwapLinkPiece* tile) const {
    const LinkCell* cell = CellOf(tile);
    return cell && cell->column == tile->homeColumn && cell->row == tile->homeRow;
  }
  // Stricter than the game's own win test: every tile must be in its cell and at its step, even
  // one that is off the path.
  bool AllHome() const {
    for (const auto& piece : links_->GetPieces()) {
      const auto* tile = static_cast<const HOMSwapLinkPiece*>(piece.get());
      if (!InHomeCell(tile) || tile->rotationStep != tile->homeRotation) return false;
    }
    return true;
  }
  // The room's tile items: those named after a sprite.
  size_t TileItems() const {
    // Counts the items in the room and not the game's pieces. Comparing the two numbers shows
    // tiles left behind by a reload or a refused operation.
    return static_cast<size_t>(std::count_if(room_.GetItems().begin(), room_.GetItems().end(), [](const hom::HOMItem* item) {
      return item->GetName().rfind("pipes/", 0) == 0;
    }));
  }
  static uint32_t CountColour(const std::vector<dd::Circle2D>& circles, uint32_t colour) {
    return static_cast<uint32_t>(
        std::count_if(circles.begin(), circles.end(), [colour](const dd::Circle2D& c) { return c.colour == colour; }));
  }

  // Declared before the game and so destroyed after it, because the game keeps a pointer to it.
  GameHolder holder_;
  std::unique_ptr<HOMMinigameSwapLinks> links_;
};

TEST_F(SwapLinksTest, EachKindOpensItsSidesAndTurnsCountInWholeQuarters) {
  const struct {
    const char* name;
    int openings;
  } kinds[] = {{"line", kOpenUp | kOpenDown},   {"turn", kOpenUp | kOpenRight}, {"tcross", kOpenRight | kOpenDown | kOpenLeft},
               {"cross", 15},           {"block", 0},           {"start", kOpenUp},
               {"stop", kOpenUp},           {"custom1", 0},         {"custom2", 0}};
  for (int kind = 0; kind < HOMMinigameSwapLinks::kKindCount; ++kind) {
    SCOPED_TRACE(kinds[kind].name);
    EXPECT_EQ(HOMMinigameSwapLinks::KindOpenings(kind), kinds[kind].openings);
    EXPECT_STREQ(HOMMinigameSwapLinks::KindName(kind), kinds[kind].name);
    EXPECT_EQ(HOMMinigameSwapLinks::KindOfName(kinds[kind].name), kind);
  }
  // Names match whatever their case; an unknown or empty name, like a number outside the nine
  // kinds, falls back to the block.
  EXPECT_EQ(HOMMinigameSwapLinks::KindOfName("TCross"), HOMMinigameSwapLinks::kTCross);
  EXPECT_EQ(HOMMinigameSwapLinks::KindOfName("pipe"), HOMMinigameSwapLinks::kBlock);
  EXPECT_EQ(HOMMinigameSwapLinks::KindOfName(""), HOMMinigameSwapLinks::kBlock);
  EXPECT_STREQ(HOMMinigameSwapLinks::KindName(9), "block");
  EXPECT_STREQ(HOMMinigameSwapLinks::KindName(-1), "block");

  const struct {
    float degrees;
    int turns;
  } rotations[] = {{0.0f, 0},    {89.99f, 0},  {89.999995f, 1}, {90.0f, 1},   {179.99999f, 2},
                   {270.0f, 3},  {359.99999f, 0}, {-90.0f, 3},  {450.0f, 1}};
  // Angles a hair below a quarter count as the full quarter: 89.999995 gives 1, though 89.99 still
  // gives 0. Negative angles and those past 360 wrap, so -90 gives 3 and 450 gives 1.
  for (const auto& r : rotations) EXPECT_EQ(HOMSwapLinkGrid::QuarterTurns(r.degrees), r.turns) << r.degrees;

  // A "turn" at step 1 (90 degrees) opens up and left; the same tile half a turn on, down and right.
  HOMMinigameSwapLinks& game = Loaded();
  HOMSwapLinkPiece* turn = Tile(2, 1);
  ASSERT_NE(turn, nullptr);
  EXPECT_FLOAT_EQ(turn->item.Get()->GetRotation(), 90.0f);
  EXPECT_EQ(game.GetGrid()->GetWorldOpenings(*CellOf(turn)), kOpenUp | kOpenLeft);
  // Sets the item's angle without touching the piece's step. The openings follow the item: three
  // quarters counter-clockwise take up to right and right to down.
  turn->item.Get()->SetRotation(269.999995f, hom::RotationTarget::kItem);
  EXPECT_EQ(game.GetGrid()->GetWorldOpenings(*CellOf(turn)), kOpenDown | kOpenRight);
}

TEST_F(SwapLinksTest, TheLayoutLoadsEveryTileInItsCellAndSavesAsItLoaded) {
  HOMMinigameSwapLinks& game = Loaded("UseLockSprite");
  EXPECT_EQ(game.GetLayoutFileName(), "layouts/pipes_001.lua");
  ASSERT_EQ(game.GetPieces().size(), kPipeTiles.size());
  EXPECT_EQ(game.GetGrid()->GetColumns(), 3);
  EXPECT_EQ(game.GetGrid()->GetCellSize(), Vec2(0.1f, 0.1f));
  for (const PipeTileAt& at : kPipeTiles) {
    SCOPED_TRACE(std::to_string(at.column) + ", " + std::to_string(at.row));
    HOMSwapLinkPiece* tile = Tile(at.column, at.row);
    ASSERT_NE(tile, nullptr);
    hom::HOMItem* item = tile->item.Get();
    EXPECT_EQ(tile->kind, at.kind);
    EXPECT_EQ(tile->rotationStep, at.step);
    EXPECT_FLOAT_EQ(item->GetRotation(), 90.0f * static_cast<float>(at.step));
    EXPECT_EQ(item->GetLayer(), at.layer);
    EXPECT_EQ(tile->locked, at.locked);
    // A locked tile is switched off as an item too, and with UseLockSprite its picture name gets
    // the "_lock" ending.
    EXPECT_EQ(item->IsActive(), !at.locked);
    const std::string sprite = game.GetKindSprite(at.kind);
    EXPECT_EQ(item->GetName(), sprite);
    EXPECT_EQ(item->GetImage(), at.locked ? sprite + "_lock" : sprite);
    // The cell stores the openings of the kind before any turn; the turn is added when the
    // openings are asked for.
    EXPECT_EQ(CellOf(tile)->data, HOMMinigameSwapLinks::KindOpenings(at.kind));
    EXPECT_EQ(Where(item), Vec2(0.1f + 0.1f * static_cast<float>(at.column), 0.2f + 0.1f * static_cast<float>(at.row)));
    EXPECT_TRUE(CellOf(tile)->correct) << "every tile of the solved board is connected";
  }
  // The layout has no tile here, and an empty cell is reported as null.
  EXPECT_EQ(game.GetGrid()->CellAtPoint(Middle(1, 2)), nullptr);

  // Played a little, saved and read back by a fresh game.
  game.RotatePiece(Tile(1, 0));
  // The two turns trade cells and take their steps along, so the file must now hold step 1 at (2,
  // 0) and step 2 at (2, 1).
  game.SwapPair(Tile(2, 0), Tile(2, 1));
  ASSERT_TRUE(game.Save("layouts/pipes_001.lua"));
  const std::string text = ReadFileBytes("layouts/pipes_001.lua");
  size_t locks = 0;
  // The key is written for the locked block alone; unlocked tiles leave it out, so it must turn up
  // once.
  for (size_t at = text.find("Locked"); at != std::string::npos; at = text.find("Locked", at + 1)) ++locks;
  EXPECT_EQ(locks, 1u);
  EXPECT_NE(text.find("Locked = 1"), std::string::npos);
  std::vector<PipeTileAt> played = kPipeTiles;
  // The line was turned once, from step 1 to step 2.
  played[1].step = 2;
  // The turns traded cells; layers stay with the cells.
  std::swap(played[2].step, played[3].step);

  // This destroys the game that did the saving, so what is checked from here on comes from the
  // file.
  HOMMinigameSwapLinks& again = Loaded("UseLockSprite");
  ASSERT_EQ(again.GetPieces().size(), played.size());
  for (const PipeTileAt& at : played) {
    HOMSwapLinkPiece* tile = Tile(at.column, at.row);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->kind, at.kind);
    EXPECT_EQ(tile->rotationStep, at.step);
    EXPECT_EQ(tile->item.Get()->GetLayer(), at.layer);
    EXPECT_EQ(tile->locked, at.locked);
  }
  // The file names the round.
  holder_.SetRoundIndex(1);
  EXPECT_EQ(again.GetLayoutFileName(), "layouts/pipes_002.lua");
  // The file name depends on the holder's round, so without a holder it is empty. The holder is
  // put back for the rest of the game's life.
  again.SetHolder(nullptr);
  EXPECT_EQ(again.GetLayoutFileName(), "");
  again.SetHolder(&holder_);
}

TEST_F(SwapLinksTest, ASaveThatCannotBeWrittenAnswersFalseAndLeavesTheOldFile) {
  HOMMinigameSwapLinks& game = Loaded();
  const std::string before = ReadFileBytes("layouts/pipes_001.lua");
  // A folder where the writer's temporary file would go.
  ASSERT_EQ(::mkdir("layouts/pipes_001.lua.tmp", 0755), 0);
  // Changes the board first, so that a file written in spite of the failure would differ from the
  // old text.
  game.RotatePiece(Tile(1, 0));
  EXPECT_FALSE(game.Save("layouts/pipes_001.lua"));
  EXPECT_EQ(ReadFileBytes("layouts/pipes_001.lua"), before);
  ::rmdir("layouts/pipes_001.lua.tmp");
}

// Two questions are kept apart: whether a path runs from start to stop, asked of the grid
// directly, and whether the board counts as won, which is worked out when a cell is updated and
// then remembered.
TEST_F(SwapLinksTest, TheSearchRunsFromStartToStopAndLinkAllWantsEveryOpeningAnswered) {
  HOMMinigameSwapLinks& game = Loaded();
  HOMSwapLinkGrid& grid = *game.GetGrid();
  EXPECT_TRUE(grid.IsPathConnected());
  EXPECT_FALSE(game.AreAllPiecesHome()) << "no cell has been updated since the load";
  // Updating any tile's cell is enough to work out the result for the whole board; the block here
  // is not even on the path.
  grid.RefreshItem(Tile(0, 2)->item.Get());
  EXPECT_TRUE(game.AreAllPiecesHome());
  // The line turned upright breaks the chain.
  game.RotatePiece(Tile(1, 0));
  EXPECT_FALSE(grid.IsPathConnected());
  EXPECT_FALSE(game.AreAllPiecesHome());

  // Only a start tile: nothing to join.
  data_.Write("layouts/pipes_001.lua", Layout("{ Node = 'start', X = 1, Y = 1 }"));
  HOMMinigameSwapLinks& lonely = Loaded();
  EXPECT_FALSE(lonely.AreAllPiecesHome());
  // With no stop tile on the board there is no path to demand, so the board counts as won although
  // the start's own opening stays unanswered.
  lonely.GetGrid()->RefreshItem(Tile(1, 1)->item.Get());
  EXPECT_TRUE(lonely.AreAllPiecesHome());
  EXPECT_FALSE(Connected(1, 1)) << "its opening faces an empty cell";

  // A cross in (1, 2) whose openings face the stop's side, the block, an empty cell and the edge.
  WriteLayout("layouts/pipes_001.lua", std::string(kPipes) + "{ Node = 'cross', X = 1, Y = 2 },");
  for (const char* parameters : {"", "LinkAll"}) {
    SCOPED_TRACE(parameters);
    HOMMinigameSwapLinks& crossed = Loaded(parameters);
    // The path is complete in both passes. The cross beside it has unanswered openings, which
    // matters just with LinkAll: the board is won without that parameter and not won with it.
    crossed.GetGrid()->RefreshItem(Tile(1, 2)->item.Get());
    EXPECT_TRUE(crossed.GetGrid()->IsPathConnected());
    EXPECT_FALSE(Connected(1, 2));
    EXPECT_EQ(crossed.AreAllPiecesHome(), std::string(parameters).empty());
  }
}

// A change at one cell also alters whether its neighbours are connected, so each step checks tiles
// that were not touched themselves.
TEST_F(SwapLinksTest, EverySwapAndTurnUpdatesTheCellsAndTheirNeighbours) {
  HOMMinigameSwapLinks& game = Loaded();
  // Upright, the line answers neither the start nor anything else.
  game.RotatePiece(Tile(1, 0));
  EXPECT_EQ(Tile(1, 0)->rotationStep, 2);
  EXPECT_FALSE(Connected(1, 0));
  EXPECT_FALSE(Connected(0, 0));
  // From step 2 to step 3: the line lies across again, half a turn from where it began, and works
  // the same.
  game.RotatePiece(Tile(1, 0));
  EXPECT_TRUE(Connected(1, 0));
  EXPECT_TRUE(Connected(0, 0));

  // The line and the upper turn exchanged: the lower turn below loses its answer.
  HOMSwapLinkPiece* line = Tile(1, 0);
  HOMSwapLinkPiece* turn = Tile(2, 0);
  // The line, still lying across, goes to (2, 0), where its right opening meets the edge. The turn
  // goes to (1, 0) with its left side open towards the start and its lower side towards the stop's
  // closed top.
  game.SwapPair(line, turn);
  EXPECT_EQ(Tile(2, 0), line);
  EXPECT_EQ(Tile(1, 0), turn);
  // The cell holds the line's unturned openings, up and down, although the tile is lying across.
  EXPECT_EQ(CellOf(line)->data, kOpenUp | kOpenDown);
  EXPECT_FALSE(Connected(2, 0));
  EXPECT_FALSE(Connected(2, 1));
  EXPECT_TRUE(Connected(0, 0)) << "the turn's left opening answers the start";

  // The item animation's events update the item's cell too.
  RegisterProbeItemAnim("probe");
  // Makes the probe animation offer its events, so the game has something to listen to.
  ProbeItemAnims().withEvents.insert("probe");
  record_.ItemAnim = "probe";
  HOMMinigameSwapLinks& animated = Loaded();
  auto* probe = static_cast<ProbeItemAnim*>(animated.GetItemAnim());
  ASSERT_NE(probe, nullptr);
  hom::HOMItem* stop = Tile(1, 1)->item.Get();
  for (int event = 0; event < 2; ++event) {
    // The item is turned directly and not through the game, so the event is what makes the game
    // look at the cell again. At 0 degrees the stop opens up against the line's closed side; at
    // 270 it opens right, towards the lower turn.
    stop->SetRotation(event == 0 ? 0.0f : 270.0f, hom::RotationTarget::kItem);
    probe->GetEvent(event)->Notify(stop);
    EXPECT_EQ(Connected(1, 1), event == 1) << event;
  }
  animated.EndGame();
  // EndGame has to take the game off both events; a listener left behind would be called after the
  // game is gone.
  EXPECT_FALSE(probe->GetEvent(0)->HasListener(&animated));
  EXPECT_FALSE(probe->GetEvent(1)->HasListener(&animated));
  record_.ItemAnim.clear();
}

TEST_F(SwapLinksTest, EndTilesStayPutLockedTilesRefuseAndNoSwapTurnsOnClick) {
  HOMMinigameSwapLinks& game = Make();
  // Starts play with a shuffle, after which the start, the stop and the locked block must still be
  // in their home cells.
  game.StartGame();
  EXPECT_EQ(game.GetSteps(), 4) << "forced, whatever EnableRotate says";
  ASSERT_EQ(game.GetPieces().size(), kPipeTiles.size());
  for (const auto& piece : game.GetPieces()) {
    const auto* tile = static_cast<const HOMSwapLinkPiece*>(piece.get());
    if (tile->kind == HOMMinigameSwapLinks::kStart || tile->kind == HOMMinigameSwapLinks::kStop || tile->locked) {
      EXPECT_TRUE(InHomeCell(tile)) << tile->kind;
    }
  }
  HOMSwapLinkPiece* block = Tile(0, 2);
  EXPECT_EQ(block->rotationStep, 0) << "a locked tile is not turned by the shuffle";
  EXPECT_EQ(game.OnItemClicked(block->item.Get()), 3);
  HOMSwapLinkPiece* start = Tile(0, 0);
  HOMSwapLinkPiece* other = nullptr;
  // The shuffle may have moved the line, so it is looked up by its kind and not by its cell.
  for (const auto& piece : game.GetPieces()) {
    auto* tile = static_cast<HOMSwapLinkPiece*>(piece.get());
    if (tile->kind == HOMMinigameSwapLinks::kLine) other = tile;
  }
  ASSERT_NE(other, nullptr);
  // An exchange is refused when either tile is an end tile; the two checks try it from both sides.
  EXPECT_FALSE(game.CanSwapPieces(start, other));
  EXPECT_FALSE(game.CanSwapPieces(other, Tile(1, 1)));
  EXPECT_FALSE(game.CanMovePiece(block));
  // Clicking the start, then the line: the selection moves, nothing is exchanged.
  const Vec2 lineAt = Where(other->item.Get());
  // The start can be selected, since it may be turned, but it cannot be exchanged. The next click
  // therefore moves the selection to the line, which keeps its place.
  EXPECT_EQ(game.OnItemClicked(start->item.Get()), 1);
  EXPECT_EQ(game.OnItemClicked(other->item.Get()), 1);
  EXPECT_EQ(game.GetSelected(), other);
  EXPECT_EQ(Where(other->item.Get()), lineAt);

  // With NoSwap a click turns the tile (the start too), and nothing can be exchanged.
  HOMMinigameSwapLinks& turning = Loaded("NoSwap");
  EXPECT_FALSE(turning.CanSwapPieces(Tile(1, 0), Tile(2, 0)));
  EXPECT_EQ(turning.OnItemClicked(Tile(0, 0)->item.Get()), 1);
  // The start goes from step 3 round to 0 and now opens upwards, out of the board, so both it and
  // the line lose their connection.
  EXPECT_EQ(Tile(0, 0)->rotationStep, 0);
  EXPECT_FALSE(Connected(0, 0));
  EXPECT_FALSE(Connected(1, 0)) << "the line's neighbour was updated";
  EXPECT_EQ(turning.OnItemClicked(Tile(0, 2)->item.Get()), 3);
  EXPECT_EQ(turning.OnItemClicked(nullptr), 0);
  // One of the two switches by itself is a valid choice and must not bring up the warning.
  EXPECT_FALSE(log_.Contains(MSG_BADDATA, "NoSwap and NoRotate"));

  // Both switches: the designer is told, and play goes on.
  HOMMinigameSwapLinks& both = Loaded("NoSwap, NoRotate");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "NoSwap and NoRotate should not be enabled together!! Bad designer no cookie!!"));
  // The warning does not switch either parameter off: rotation stays forbidden, and the tiles are
  // still loaded.
  EXPECT_FALSE(both.AllowsPieceRotation());
  EXPECT_EQ(both.GetPieces().size(), kPipeTiles.size());
}

TEST_F(SwapLinksTest, TheSelfSolveBringsEveryTileHomeAndTheRoundEnds) {
  HOMMinigameSwapLinks& game = Make();
  game.StartGame();
  game.Win();
  ASSERT_TRUE(game.IsFinishing());
  int ticks = 0;
  // The self-solve works over several ticks. The limit makes a solve that never finishes fail the
  // test instead of hanging it.
  while (game.IsFinishing() && ticks < 40) {
    game.Tick(0.01f);
    ++ticks;
  }
  EXPECT_FALSE(game.IsFinishing());
  EXPECT_TRUE(AllHome());
  EXPECT_TRUE(game.AreAllPiecesHome());
  // Bringing the tiles home does not end the round by itself; this check is what notices the win.
  game.CheckGameOver();
  EXPECT_TRUE(game.IsRoundEnded());
}

TEST_F(SwapLinksTest, TheHintMakesOneCorrectiveMoveOnThePathAndAnswersZero) {
  HOMMinigameSwapLinks& game = Make();
  game.StartGame();
  // The hint path of the solved board: start, line, both turns, stop; the block is off it.
  ASSERT_EQ(game.GetHintList().size(), 5u);
  EXPECT_EQ(game.GetHintList().front().Get()->GetName(), "pipes/start.png");
  EXPECT_EQ(game.GetHintList().back().Get()->GetName(), "pipes/stop.png");
  // The shuffle left the board in an unknown state. Solving it first gives every tile a known
  // place before the test disturbs four of them by hand.
  game.Win();
  for (int tick = 0; tick < 40 && game.IsFinishing(); ++tick) game.Tick(0.01f);
  ASSERT_TRUE(AllHome());

  // By hand: the line and the lower turn exchanged, the upper turn and the block turned.
  HOMSwapLinkPiece* line = Tile(1, 0);
  HOMSwapLinkPiece* lower = Tile(2, 1);
  HOMSwapLinkPiece* upper = Tile(2, 0);
  HOMSwapLinkPiece* block = Tile(0, 2);
  game.SwapPair(line, lower);
  // From step 2 to 3, so the upper turn now needs a correction of its turn but not of its cell.
  game.RotatePiece(upper);
  // A direct call turns even the locked block, from step 0 to 1. This is the mistake the hints
  // must leave alone.
  game.RotatePiece(block);
  room_.journal.clear();
  // Runs until the line is in its cell and the upper turn at its step. The limit of four keeps a
  // hint that corrects nothing from looping without end.
  for (int hint = 0; hint < 4 && !(InHomeCell(line) && upper->rotationStep == upper->homeRotation); ++hint) {
    EXPECT_EQ(game.ShowHint(nullptr), 0);
  }
  EXPECT_TRUE(InHomeCell(line));
  EXPECT_TRUE(InHomeCell(lower));
  EXPECT_EQ(upper->rotationStep, upper->homeRotation);
  EXPECT_TRUE(game.GetGrid()->IsPathConnected());
  std::vector<std::string> hinted = room_.journal;
  // Sorted, because the test does not lay down which correction comes first.
  std::sort(hinted.begin(), hinted.end());
  EXPECT_EQ(hinted, (std::vector<std::string>{"hint pipes/line.png", "hint pipes/turn.png", "hint pipes/turn.png"}));
  // The block is off the path: no hint starts from it.
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  // Still turned, and the journal has not grown: with the path in order there is nothing left to
  // hint at.
  EXPECT_EQ(block->rotationStep, 1);
  EXPECT_EQ(room_.journal.size(), 3u);
}

// Every new start has to clear the board before it loads again. Pieces, room items and the hint
// path are each counted, since tiles left over in any one of them would show up there.
TEST_F(SwapLinksTest, ARestartAndTheNextRoundHoldOneBoardAndOneHintPath) {
  HOMMinigameSwapLinks& game = Make();
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    if (start == 0) {
      game.StartGame();
    } else {
      game.RestartGame();
      EXPECT_FALSE(game.AreAllPiecesHome()) << "the last board's win is not this one's";
    }
    EXPECT_EQ(game.GetPieces().size(), kPipeTiles.size());
    EXPECT_EQ(TileItems(), kPipeTiles.size());
    EXPECT_EQ(game.GetHintList().size(), 5u);
    for (const PipeTileAt& at : kPipeTiles) EXPECT_NE(game.GetGrid()->CellAtPoint(Middle(at.column, at.row)), nullptr);
    // Won before the next start.
    game.Win();
    for (int tick = 0; tick < 40 && game.IsFinishing(); ++tick) game.Tick(0.01f);
    ASSERT_TRUE(game.AreAllPiecesHome());
  }
  // The second round's own board: a start and a stop side by side.
  data_.Write("layouts/pipes_002.lua",
              Layout("{ Node = 'start', X = 0, Y = 0, Rot = 3 }, { Node = 'stop', X = 1, Y = 0, Rot = 1 }"));
  record_.Rounds = 2;
  // The layout's name comes from the holder's round, so the holder has to move on before
  // StartRound loads the second file.
  holder_.SetRoundIndex(1);
  ASSERT_TRUE(game.StartRound(1));
  EXPECT_EQ(game.GetPieces().size(), 2u);
  EXPECT_EQ(TileItems(), 2u);
  EXPECT_EQ(game.GetHintList().size(), 2u);
  // The first board had a tile here; the second has none, so the old cells must have been emptied.
  EXPECT_EQ(game.GetGrid()->CellAtPoint(Middle(2, 0)), nullptr);
}

// Each operation is found by a point on the screen and answers false when it does not apply there.
// A refused one must leave pieces and items as they were.
TEST_F(SwapLinksTest, TheEditorOperationsChangeTheBoardCellByCell) {
  HOMMinigameSwapLinks& game = Loaded("UseLockSprite");
  // A block tile in an empty cell, none in a taken one or outside the board.
  ASSERT_TRUE(game.AddPieceAt(Middle(1, 2)));
  HOMSwapLinkPiece* added = Tile(1, 2);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->kind, HOMMinigameSwapLinks::kBlock);
  EXPECT_EQ(added->item.Get()->GetImage(), "pipes/block.png");
  EXPECT_EQ(game.GetPieces().size(), 7u);
  EXPECT_FALSE(game.AddPieceAt(Middle(1, 2)));
  // The board covers 0.1 to 0.4 across and 0.2 to 0.5 down, so this point is outside it.
  EXPECT_FALSE(game.AddPieceAt(Vec2(0.9f, 0.9f)));
  // The two refused calls must not leave a new item behind in the room.
  EXPECT_EQ(TileItems(), 7u);
  // ... and gone again.
  ASSERT_TRUE(game.RemovePieceAt(Middle(1, 2)));
  EXPECT_EQ(game.GetGrid()->CellAtPoint(Middle(1, 2)), nullptr);
  EXPECT_EQ(game.GetPieces().size(), 6u);
  EXPECT_EQ(TileItems(), 6u);
  EXPECT_FALSE(game.RemovePieceAt(Middle(1, 2)));

  // Cycling skips the kinds without a sprite and goes round.
  ASSERT_TRUE(game.SetKindSprite(HOMMinigameSwapLinks::kTurn, ""));
  ASSERT_TRUE(game.CycleKindAt(Middle(1, 0)));
  EXPECT_EQ(Tile(1, 0)->kind, HOMMinigameSwapLinks::kTCross);
  EXPECT_EQ(Tile(1, 0)->item.Get()->GetImage(), "pipes/tcross.png");
  EXPECT_EQ(CellOf(Tile(1, 0))->data, kOpenRight | kOpenDown | kOpenLeft);
  // Leaves the line, the T-cross and the block with sprites. From the T-cross the next step skips
  // the cross to the block, and from there it skips the last four kinds and wraps to the line.
  for (const char* kind : {"cross", "start", "stop", "custom1", "custom2"}) {
    ASSERT_TRUE(game.SetKindSprite(HOMMinigameSwapLinks::KindOfName(kind), "")) << kind;
  }
  ASSERT_TRUE(game.CycleKindAt(Middle(1, 0)));
  EXPECT_EQ(Tile(1, 0)->kind, HOMMinigameSwapLinks::kBlock);
  EXPECT_EQ(CellOf(Tile(1, 0))->data, 0);
  ASSERT_TRUE(game.CycleKindAt(Middle(1, 0)));
  EXPECT_EQ(Tile(1, 0)->kind, HOMMinigameSwapLinks::kLine) << "round past the end of the kinds";
  EXPECT_FALSE(game.CycleKindAt(Middle(2, 2)));

  // The lock flips the tile's lock, its picture and its activity.
  HOMSwapLinkPiece* line = Tile(1, 0);
  // Three things change together and must change back together: the lock, whether the item is
  // active, and the picture with its "_lock" ending.
  ASSERT_TRUE(game.ToggleLockAt(Middle(1, 0)));
  EXPECT_TRUE(line->locked);
  EXPECT_FALSE(line->item.Get()->IsActive());
  EXPECT_EQ(line->item.Get()->GetImage(), "pipes/line.png_lock");
  ASSERT_TRUE(game.ToggleLockAt(Middle(1, 0)));
  EXPECT_FALSE(line->locked);
  EXPECT_TRUE(line->item.Get()->IsActive());
  EXPECT_EQ(line->item.Get()->GetImage(), "pipes/line.png");
  EXPECT_FALSE(game.ToggleLockAt(Middle(2, 2)));
}

TEST_F(SwapLinksTest, TheKindsSpritesAreNamedWithinTheNineAndTheCellValueStepsUnderThePoint) {
  HOMMinigameSwapLinks& game = Loaded();
  EXPECT_EQ(game.GetSprite(HOMMinigameSwapLinks::kLine), "pipes/line.png");
  EXPECT_EQ(game.GetSprite(HOMMinigameSwapLinks::kCustom2), "pipes/custom2.png");
  // Numbers outside the nine kinds give an empty name.
  EXPECT_EQ(game.GetSprite(HOMMinigameSwapLinks::kKindCount), "");
  EXPECT_EQ(game.GetSprite(-1), "");
  LinkCell* cell = game.GetGrid()->CellAtPoint(Middle(1, 0));
  ASSERT_NE(cell, nullptr);
  const int value = cell->value;
  EXPECT_TRUE(game.StepCellValue(Middle(1, 0), -2));
  // The step is added as it is, negative steps included.
  EXPECT_EQ(cell->value, value - 2);
  EXPECT_FALSE(game.StepCellValue(Middle(2, 2), 1)) << "an empty cell";
}

TEST_F(SwapLinksTest, TheBlockSpriteSetsTheCellSizeOnlyWhenItCanBeDrawn) {
  HOMMinigameSwapLinks& game = Loaded();
  ASSERT_TRUE(game.SetKindSprite(HOMMinigameSwapLinks::kBlock, "pipes/big.png"));
  // 160 × 120 pixels on the 800 × 600 screen give cells of 0.2 × 0.2. The tiles on the board are
  // placed anew to fit them.
  EXPECT_EQ(game.GetGrid()->GetCellSize(), Vec2(0.2f, 0.2f));
  // Takes the number of a side, not its bit: 1 is the right side, whose point is at the full width
  // and half the height of the cell.
  EXPECT_EQ(game.GetGrid()->GetOpeningPoint(1), Vec2(0.2f, 0.1f));
  // The old middle of (0, 0) is (0.15, 0.25), which still lies inside the larger cell, so Tile
  // finds it. For the block this no longer works, so it is looked up by kind below.
  ASSERT_NE(Tile(0, 0), nullptr);
  EXPECT_EQ(Where(Tile(0, 0)->item.Get()), Vec2(0.1f, 0.2f));
  hom::HOMItem* block = nullptr;
  for (const auto& piece : game.GetPieces()) {
    const auto* tile = static_cast<const HOMSwapLinkPiece*>(piece.get());
    if (tile->kind == HOMMinigameSwapLinks::kBlock) block = tile->item.Get();
  }
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetImage(), "pipes/big.png");
  for (const char* name : {"pipes/none.png", "pipes/flat.png"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(game.SetKindSprite(HOMMinigameSwapLinks::kBlock, name));
    // A refused sprite must change nothing: the last good name and the cell size both stay.
    EXPECT_EQ(game.GetKindSprite(HOMMinigameSwapLinks::kBlock), "pipes/big.png");
    EXPECT_EQ(game.GetGrid()->GetCellSize(), Vec2(0.2f, 0.2f));
  }
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Cannot load sprite pipes/none.png"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Invalid sprite pipes/flat.png"));
  // Refused because the kind itself is out of range; the picture is a good one.
  EXPECT_FALSE(game.SetKindSprite(HOMMinigameSwapLinks::kKindCount, "pipes/line.png"));
  EXPECT_FALSE(game.SetKindSprite(-1, "pipes/line.png"));
}

TEST_F(SwapLinksTest, TheEditorComesThroughTheSlotOverAFreshlyLoadedBoard) {
  HOMMinigameSwapLinks& game = Make();
  game.StartGame();
  // With no maker the call opens nothing, but the board must still be whole afterwards.
  game.ToggleEditor(true);
  EXPECT_FALSE(game.IsEditorOpen()) << "no maker installed";
  EXPECT_EQ(game.GetPieces().size(), kPipeTiles.size());

  // Registered in mixed case and made as "linkswap": the maker is found whatever the case of the
  // name.
  ScopedFakeEditorMaker maker("LinkSwap");
  game.ToggleEditor(true);
  ASSERT_TRUE(game.IsEditorOpen());
  EXPECT_EQ(maker.journal, (EditorJournal{"made linkswap"}));
  EXPECT_EQ(&maker.last->GetGame(), &game);
  // The board was shuffled by StartGame, so finding every tile home shows that opening the editor
  // loads the file again.
  EXPECT_TRUE(AllHome()) << "the board as the file holds it";
  EXPECT_EQ(TileItems(), kPipeTiles.size());
  // An edit that is never saved, so that the reload on closing can be seen to throw it away.
  ASSERT_TRUE(game.AddPieceAt(Middle(2, 2)));

  game.ToggleEditor(false);
  // The call asks for the editor to close; the test looks at the result after the next Tick.
  game.Tick(0.01f);
  EXPECT_FALSE(game.IsEditorOpen());
  EXPECT_EQ(maker.journal, (EditorJournal{"made linkswap", "close", "deleted"}));
  // Loaded again from the file, which the editor did not save.
  EXPECT_EQ(game.GetPieces().size(), kPipeTiles.size());
  EXPECT_EQ(TileItems(), kPipeTiles.size());
  EXPECT_EQ(game.GetGrid()->CellAtPoint(Middle(2, 2)), nullptr);
}

TEST_F(SwapLinksTest, TheDebugViewCrossesLockedTilesAndMarksEveryOpeningAndCentre) {
  HOMMinigameSwapLinks& game = Loaded();
  dd::DDMan& dd = dd::DDMan::Instance();
  // The debug lists are shared by the whole program, so they are emptied before each drawing that
  // is counted and once more at the end.
  dd.Clear();
  game.RenderDebug(Vec2(), 1.0f);
  // The locked block's two diagonals.
  ASSERT_EQ(dd.GetLines().size(), 2u);
  // The block's cell (0, 2) runs from (0.1, 0.4) to (0.2, 0.5), and its two diagonals join the
  // opposite corners.
  EXPECT_EQ(dd.GetLines()[0].from, Vec2(0.1f, 0.4f));
  EXPECT_EQ(dd.GetLines()[0].to, Vec2(0.2f, 0.5f));
  EXPECT_EQ(dd.GetLines()[1].from, Vec2(0.2f, 0.4f));
  EXPECT_EQ(dd.GetLines()[1].to, Vec2(0.1f, 0.5f));
  EXPECT_EQ(dd.GetLines()[0].colour, 0x80ff0000u);
  // Eight openings, all answered, and six centres, all connected; 5 pixels of the 600 high.
  const std::vector<dd::Circle2D>& circles = dd.GetCircles();
  // One opening each for the start and the stop and two each for the line and the two turns make
  // 8; with the six centres that is 14. The block adds a centre but no opening.
  ASSERT_EQ(circles.size(), 14u);
  EXPECT_EQ(CountColour(circles, 0xff00c040u), 8u);
  EXPECT_EQ(CountColour(circles, 0xff0000ffu), 6u);
  EXPECT_FLOAT_EQ(circles[0].radius, 5.0f / 600.0f);
  // A tile's openings are drawn before its centre, so the start takes the first two circles.
  EXPECT_EQ(circles[0].centre, Vec2(0.2f, 0.25f)) << "the start's opening on its right side";
  EXPECT_EQ(circles[1].centre, Vec2(0.15f, 0.25f)) << "the start's centre";

  // The line upright: its two openings and those of the start and the upper turn towards it go
  // unanswered, and the three tiles are not connected.
  game.RotatePiece(Tile(1, 0));
  dd.Clear();
  game.RenderDebug(Vec2(), 1.0f);
  // Still answered are the upper turn's lower opening, both of the lower turn's and the stop's.
  EXPECT_EQ(CountColour(dd.GetCircles(), 0xff00c040u), 4u);
  // Openings and centres share the colour for "not connected": four openings, plus the centres of
  // the start, the line and the upper turn.
  EXPECT_EQ(CountColour(dd.GetCircles(), 0xffc04000u), 4u + 3u);
  // The lower turn, the stop and the block, which has no openings and so stays connected.
  EXPECT_EQ(CountColour(dd.GetCircles(), 0xff0000ffu), 3u);
  dd.Clear();
}

TEST_F(SwapLinksTest, BadLayoutsAreLoggedAndLeaveNoTiles) {
  // Kept so that the last line can put a good layout back in place of the final row's.
  const std::string good = Layout(kPipes);
  const struct {
    const char* name;
    std::string file;
    int level;
    std::string line;
    size_t tiles;
  } cases[] = {
      {"no file", "", MSG_ERROR, "\t Error loading swaplink data layouts/pipes_001.lua", 0},
      {"a script that does not run", "Grid = {", MSG_ERROR, "\t Error loading swaplink data layouts/pipes_001.lua", 0},
      {"no table", "Grid = 3", MSG_ERROR, "\t Error loading swaplink data", 0},
      {"a block sprite that does not load", Layout(kPipes, "block = 'pipes/none.png'"), MSG_ERROR,
       "Cannot load sprite pipes/none.png", 0},
      {"a block sprite of no size", Layout(kPipes, "block = 'pipes/flat.png'"), MSG_BADDATA, "Invalid sprite pipes/flat.png", 0},
      {"no width", "Grid = { Height = 3, " + std::string(kPipeSprites) + ", Items = { " + kPipes + " } }", MSG_BADDATA,
       "cells refused", 0},
      {"a board past the cap", "Grid = { Width = 70000, Height = 3, " + std::string(kPipeSprites) + " }", MSG_BADDATA,
       "Item grid of 70000 x 3 cells refused: too large", 0},
      {"a tile outside and one on a taken cell",
       Layout(std::string(kPipes) + "{ Node = 'line', X = -1, Y = 0 }, { Node = 'line', X = 1, Y = 0 },"), MSG_BADDATA,
       "Warning: swaplink tile at (1, 0) refused", kPipeTiles.size()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row must find its message in its own log; rows with the same message would otherwise
    // pass on an earlier one's.
    log_.Clear();
    // An empty text stands for no file at all, so the file left by the row before is removed.
    if (c.file.empty()) {
      ::unlink("layouts/pipes_001.lua");
    } else {
      data_.Write("layouts/pipes_001.lua", c.file);
    }
    HOMMinigameSwapLinks& game = Make();
    game.StartGame();
    EXPECT_TRUE(log_.Contains(c.level, c.line));
    // The last row keeps its six good tiles: a tile that cannot be placed is skipped, while a
    // layout that fails as a whole leaves none.
    EXPECT_EQ(game.GetPieces().size(), c.tiles);
    EXPECT_EQ(TileItems(), c.tiles);
    if (c.tiles == 0) {
      // No cell is ever updated: the board cannot be won.
      EXPECT_FALSE(game.CheckGameOver());
      EXPECT_FALSE(game.IsRoundEnded());
      EXPECT_EQ(game.ShowHint(nullptr), 0);
    }
    // Bad data is to be logged as an error or as bad data, never as a programmer's assert.
    EXPECT_EQ(log_.Count(MSG_FATAL, ""), 0);
  }
  data_.Write("layouts/pipes_001.lua", good);
}

TEST_F(SwapLinksTest, ACellWithoutItsPieceAndAKindWithoutSpriteAreProgrammerErrors) {
  HOMMinigameSwapLinks& game = Loaded();
  FakeItem stranger(&room_);
  // Puts an item straight into the grid, so that the cell is taken but no piece of the game
  // belongs to it.
  ASSERT_TRUE(game.GetGrid()->PlaceItem(&stranger, 2, 2, 0));
  EXPECT_FALSE(game.RemovePieceAt(Middle(2, 2)));
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 1);
  // The stranger is a local of this test and the grid outlives it, so the cell is emptied before
  // the item goes.
  game.GetGrid()->ClearCellAt(Middle(2, 2));

  ASSERT_TRUE(game.SetKindSprite(HOMMinigameSwapLinks::kCustom1, ""));
  // Without a sprite there is nothing to make the item from, so the answer is null, and neither a
  // piece nor a room item is left behind.
  EXPECT_EQ(game.CreatePieceItem(Vec2(), Vec2(0.1f, 0.1f), 0, HOMMinigameSwapLinks::kCustom1), nullptr);
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);
  EXPECT_EQ(game.GetPieces().size(), kPipeTiles.size());
  EXPECT_EQ(TileItems(), kPipeTiles.size());
}

}  // namespace
