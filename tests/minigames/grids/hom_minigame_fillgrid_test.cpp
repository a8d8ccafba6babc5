// The fill-grid game: moves filled cell by cell at the change delay, the arrows around the head,
// where a move stops, the win, the no-moves prompt and the reset it asks for (back to the
// layout's starting states), the hint with and without its part grid, the layout file written
// and read, the editor through the library's slot, the fill sounds, and bad layout files.
#include "minigames/grids/hom_minigame_fillgrid.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/minigames/grids/grid_game_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_minigame_editor.h"
#include "tests/support/log_capture.h"
#include "tests/support/popup_boxes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "vfx/effects/vfx_partgrid.h"

namespace {

using hom::HOMMinigameFillGrid;
using Rows = std::vector<std::string>;

// A 4 × 4 board whose file fills two cells and blocks one.
const Rows kFillBoard = {"....", ".F..", "..B.", "...F"};
// Lua keys that WriteLayout puts into the layout table ahead of its Items: the picture for a cell
// in the free, filled and blocked state, and the one for the four arrows.
const char* const kFillSprites =
    "free = 'cells/free.png', fill = 'cells/fill.png', block = 'cells/block.png', ArrowSprite = 'cells/arrow.png'";
// Frames a little longer than a third of the change delay: cells due at 0.2 s and 0.4 s fill on
// the frames ending at 0.21 s and 0.42 s.
constexpr float kFillFrame = 0.07f;

// Fixture that runs a game on a written layout file and drives it frame by frame. Boards are
// compared as rows of characters, in the same form in which the layout was given.
class FillGridTest : public ::testing::Test {
 protected:
  FillGridTest() { WritePopupBoxes(dir_); }
  ~FillGridTest() override {
    // The game goes before the popup managers are reset, because it is the one that asks them for
    // the no-moves prompt.
    game_.reset();
    hom::HOMPopupManager::ResetInstance();
    gameflow::UIPopupManager::Instance().Reset();
  }

  // The layout is written first, since the game reads it from the file. A second call replaces the
  // game, and the old one is destroyed on assignment, so a reference from an earlier call must not
  // be used afterwards.
  HOMMinigameFillGrid& Start(const Rows& rows = kFillBoard, const std::string& keys = kFillSprites) {
    board_.WriteLayout("FillgridInfo", rows, keys);
    game_ = board_.Make<HOMMinigameFillGrid>();
    game_->StartGame();
    return *game_;
  }
  // Returns the game's answer: 1 when the click was taken, 0 when not. Column and row should name
  // a cell of the board; elsewhere ItemAt gives null, which the game answers with 0.
  int Click(int column, int row) { return game_->OnItemClicked(board_.ItemAt(*game_, column, row)); }
  // Directions run clockwise from the top: 0 up, 1 right, 2 down, 3 left.
  int ClickArrow(int direction) { return game_->OnItemClicked(game_->GetArrow(direction)); }
  // A frame as the holder runs it.
  void Frame(float dt = kFillFrame) {
    // Tick fills the cells that are due and places the arrows; CheckGameOver then judges the board
    // as that frame left it.
    game_->Tick(dt);
    game_->CheckGameOver();
  }
  // Frames enough for a move across the board to end and its arrows to be placed.
  void Settle() {
    // Twelve frames are 0.84 s. On a 4 × 4 board a move fills at most three cells, at 0, 0.2 and
    // 0.4 s, and the arrows follow one frame after the last.
    for (int i = 0; i < 12; ++i) Frame();
  }
  Rows Board(int columns = 4, int rows = 4) const { return board_.Rows(*game_, columns, rows); }
  // The arrows shown, by direction ('-' hidden).
  std::string ShownArrows() const {
    // Gives "-RD-" when just right and down are shown. A game whose arrow picture did not load has
    // null arrows, which count as hidden.
    std::string shown;
    for (int way = 0; way < 4; ++way) {
      const hom::HOMItem* arrow = game_->GetArrow(way);
      shown += arrow && arrow->IsVisibleFlagSet() ? "URDL"[way] : '-';
    }
    return shown;
  }
  // True from the request until the popup manager's next Update takes the prompt up, so a test can
  // tell a new request from a prompt already open.
  bool PromptRequested() const {
    return gameflow::UIPopupManager::Instance().IsShowPending(gameflow::UIPopupManager::kPromptName);
  }

  // The order matters: the working folder and the board are built from dir_, and members are
  // destroyed in reverse, so the folder outlives those that use it.
  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  LogCapture log_;
  hom::HOMSysOpt options_;
  GridBoard board_{dir_, "fillgrid"};
  std::unique_ptr<HOMMinigameFillGrid> game_;
};

// Follows one move along the top row: the first click sets the head, the right arrow starts the
// move, and three cells fill at 0, 0.2 and 0.4 s.
TEST_F(FillGridTest, AMoveFillsItsCellsOneChangeDelayApartAndTheArrowsFollowTheLast) {
  HOMMinigameFillGrid& game = Start();
  EXPECT_EQ(Board(), kFillBoard);
  EXPECT_EQ(game.GetSpriteFile(), "collection/sprites.lua");
  EXPECT_FLOAT_EQ(game.GetChangeDelay(), 0.2f);
  EXPECT_EQ(ShownArrows(), "----");
  // A quarter turn per direction from a picture that points up, so direction 2 (down) is at -180
  // degrees.
  const float turns[] = {0.0f, -90.0f, -180.0f, -270.0f};
  for (int way = 0; way < 4; ++way) {
    ASSERT_NE(game.GetArrow(way), nullptr);
    EXPECT_FLOAT_EQ(game.GetArrow(way)->GetRotation(), turns[way]) << way;
    EXPECT_EQ(game.GetArrow(way)->GetImage(), "cells/arrow.png");
    EXPECT_EQ(game.GetArrow(way)->GetLayer(), 0);
  }

  // With no head yet, a click on a free cell fills it and makes it the head. The arrows do not
  // come with the click but with the next frame.
  EXPECT_EQ(Click(0, 0), 1);
  EXPECT_EQ(game.GetHead(), game.FindCell(board_.ItemAt(game, 0, 0)));
  Frame();
  // From the top left corner up and left lead off the board, while right and down lead to free
  // cells.
  EXPECT_EQ(ShownArrows(), "-RD-");
  // An arrow lies on the neighbouring cell it leads to, not on the head.
  const Vec2 right = game.GetArrow(1)->GetCenter(hom::Placement::kAbsolute);
  const Vec2 cell = board_.ItemAt(game, 1, 0)->GetCenter(hom::Placement::kAbsolute);
  EXPECT_NEAR(right.x, cell.x, 1e-5f);
  EXPECT_NEAR(right.y, cell.y, 1e-5f);

  EXPECT_EQ(ClickArrow(1), 1);
  EXPECT_EQ(Board()[0], "FF..") << "the first cell at once";
  EXPECT_EQ(ShownArrows(), "----");
  // Three frames make 0.21 s, the first time past 0.2 s, and six make 0.42 s, past 0.4 s. In
  // between the row must not change.
  const struct {
    float at;
    const char* row;
  } steps[] = {{0.07f, "FF.."}, {0.14f, "FF.."}, {0.21f, "FFF."}, {0.28f, "FFF."}, {0.35f, "FFF."}, {0.42f, "FFFF"}};
  for (const auto& step : steps) {
    Frame();
    EXPECT_EQ(Board()[0], step.row) << step.at;
    // Still busy in the frame that fills the last cell; the move is over, and the arrows return,
    // one frame later.
    EXPECT_TRUE(game.IsBusy()) << step.at;
    EXPECT_EQ(ShownArrows(), "----") << step.at;
  }
  Frame();
  EXPECT_FALSE(game.IsBusy());
  // The head is now in the top right corner. Up and right are the edge and the cell to the left is
  // filled by the move itself, which leaves down.
  EXPECT_EQ(ShownArrows(), "--D-");
  EXPECT_EQ(game.GetHead(), game.FindCell(board_.ItemAt(game, 3, 0)));
  const Vec2 down = game.GetArrow(2)->GetCenter(hom::Placement::kAbsolute);
  const Vec2 below = board_.ItemAt(game, 3, 1)->GetCenter(hom::Placement::kAbsolute);
  EXPECT_NEAR(down.x, below.x, 1e-5f);
  EXPECT_NEAR(down.y, below.y, 1e-5f);
}

TEST_F(FillGridTest, AMoveStopsBeforeAFilledOrBlockedCellAndAtTheEdge) {
  const struct {
    const char* name;
    int column, row, direction;
    Rows after;
    // Where the head must end: on the last cell the move filled. From (3, 0) down, for example,
    // (3, 1) and (3, 2) fill, and the filled (3, 3) stops the move.
    int headColumn, headRow;
  } cases[] = {
      {"the edge", 0, 0, 1, {"FFFF", ".F..", "..B.", "...F"}, 3, 0},
      {"a filled cell", 3, 0, 2, {"...F", ".F.F", "..BF", "...F"}, 3, 2},
      {"a blocked cell", 0, 2, 1, {"....", ".F..", "FFB.", "...F"}, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HOMMinigameFillGrid& game = Start();
    Click(c.column, c.row);
    Frame();
    EXPECT_EQ(ClickArrow(c.direction), 1);
    Settle();
    EXPECT_EQ(Board(), c.after);
    EXPECT_EQ(game.GetHead(), game.FindCell(board_.ItemAt(game, c.headColumn, c.headRow)));
    // Ended and cleared before the next pass, because Start makes the new game in the same room
    // before it lets go of the old one.
    game.EndGame();
    game.Clear();
  }

  // Once a head exists, a click on a cell, filled or free, is taken and changes nothing.
  HOMMinigameFillGrid& game = Start();
  Click(0, 0);
  Frame();
  const hom::HOMMinigameFillGrid::FILL_CELL* head = game.GetHead();
  // A filled cell of the layout, the head itself and a free cell away from the head. The answer 1
  // says the click was used up, not that something moved.
  for (const auto& at : {std::pair<int, int>{1, 1}, {0, 0}, {2, 3}}) {
    EXPECT_EQ(Click(at.first, at.second), 1);
    EXPECT_EQ(Board(), (Rows{"F...", ".F..", "..B.", "...F"}));
    EXPECT_EQ(game.GetHead(), head);
  }
  EXPECT_EQ(Click(2, 2), 1) << "a blocked cell is a cell too";
  EXPECT_EQ(game.OnItemClicked(nullptr), 0);
  // An arrow that offers no cell, and a move without a direction once there is a head, are
  // programmer errors that change nothing.
  EXPECT_EQ(ClickArrow(0), 0);
  // Direction 4 is one past the last arrow and stands for no direction. That is how the first head
  // is set, and it is refused once there is one.
  game.Move(game.FindCell(board_.ItemAt(game, 1, 0)), 4);
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);
  EXPECT_EQ(Board(), (Rows{"F...", ".F..", "..B.", "...F"}));
  EXPECT_EQ(game.GetHead(), head);
}

TEST_F(FillGridTest, TheBoardIsWonWhenTheLastFreeCellFills) {
  // The blocked second row does not have to be filled: three free cells are the whole puzzle.
  HOMMinigameFillGrid& game = Start({"...", "BBB"});
  Click(0, 0);
  Frame();
  // Fills (1, 0) at once and leaves (2, 0) for 0.2 s later, so the frame below finds one cell
  // still on its way.
  ClickArrow(1);
  Frame();
  EXPECT_FALSE(game.IsRoundEnded()) << "one cell is still filling";
  Settle();
  EXPECT_TRUE(game.IsRoundEnded());
  EXPECT_EQ(Board(3, 2), (Rows{"FFF", "BBB"}));
  // The head has nowhere to go, which is no reason for the prompt once the board is full.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(PromptRequested());
  EXPECT_EQ(ShownArrows(), "----");
}

TEST_F(FillGridTest, AWinAskedForWhileCellsFillWaitsForThem) {
  HOMMinigameFillGrid& game = Start();
  Click(0, 0);
  Frame();
  ClickArrow(1);
  Frame();
  // Asked for at 0.07 s, with the cells due at 0.2 and 0.4 s still open. The game refuses input
  // meanwhile and fills the rest after the move has finished.
  game.SkipGame();
  EXPECT_FALSE(game.IsInteractive());
  EXPECT_EQ(Board()[1], ".F..") << "nothing filled yet";
  Settle();
  EXPECT_TRUE(game.IsInteractive());
  // The win fills the cells that were free; the blocked one at (2, 2) keeps its state.
  EXPECT_EQ(Board(), (Rows{"FFFF", "FFFF", "FFBF", "FFFF"}));
  EXPECT_EQ(board_.holder.GetRoundIndex(), 2) << "the record's Rounds - 1";
}

TEST_F(FillGridTest, ABoxedInHeadBringsThePromptOnceAndItsButtonRestoresTheLayoutsBoard) {
  HOMMinigameFillGrid& game = Start();
  // The move down ends at (3, 2), where the head is shut in: filled cells above and below, the
  // blocked cell to the left and the edge to the right.
  Click(3, 0);
  Frame();
  ClickArrow(2);
  Settle();
  EXPECT_EQ(Board(), (Rows{"...F", ".F.F", "..BF", "...F"}));
  EXPECT_TRUE(PromptRequested());
  EXPECT_EQ(PromptTexts(), "fillgrid_no_moves_header|fillgrid_no_moves_txt|OK_TXT");
  // Takes the waiting request up, so that a prompt asked for a second time in the frames below
  // would show as pending again.
  gameflow::UIPopupManager::Instance().Update(0.0f);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(PromptRequested()) << "shown once";

  ASSERT_TRUE(PressPromptButton());
  // The cells the layout filled stay filled: the puzzle is the designed one again.
  EXPECT_EQ(Board(), kFillBoard);
  EXPECT_EQ(game.GetHead(), nullptr);
  EXPECT_EQ(ShownArrows(), "----");
  // Also proves that the reset forgot the head: with one in place, a click on a free cell changes
  // nothing.
  EXPECT_EQ(Click(0, 0), 1);
  EXPECT_EQ(Board()[0], "F...");
  game.ResetGame(0);
  EXPECT_EQ(Board(), kFillBoard);

  // An answer that comes after its game has gone reaches nothing.
  Start();
  Click(3, 0);
  Frame();
  ClickArrow(2);
  Settle();
  // The game is destroyed while its prompt is still waiting for an answer.
  game_.reset();
  EXPECT_TRUE(PressPromptButton());
}

TEST_F(FillGridTest, TheHintFillsTheFreeCellsOnceNothingFillsAnyMore) {
  HOMMinigameFillGrid& game = Start();
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(Board(), (Rows{"FFFF", "FFFF", "FFBF", "FFFF"}));
  // The hint filled the board at once, but the end of the round is noticed in the next frame's
  // check.
  Frame();
  EXPECT_TRUE(game.IsRoundEnded());

  HOMMinigameFillGrid& busy = Start();
  Click(0, 0);
  Frame();
  ClickArrow(1);
  Frame();
  EXPECT_EQ(busy.ShowHint(nullptr), 2);
  // One frame ran before the hint, so five more reach 0.42 s, when the move's last cell fills. The
  // hint waits for the frame after that.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Board()[0], "FFFF");
  EXPECT_EQ(Board()[1], ".F..") << "the move's last cell has only just filled";
  Frame();
  EXPECT_EQ(Board(), (Rows{"FFFF", "FFFF", "FFBF", "FFFF"}));
}

TEST_F(FillGridTest, WithAPartGridTheHintReplaysItAndAnswersNothingWhileItRuns) {
  dir_.Write("hint.lua", "SFXGridData = { Looping = 0 } SFXGrid = { { Progress = 0.5, Lines = { "
                         "{ From = { 0.1, 0.1 }, To = { 0.5, 0.1 } } } } }");
  board_.record.Parameters.Parse("HintPartGrid['hint.lua']", true);
  HOMMinigameFillGrid& game = Start();
  ASSERT_NE(game.GetHintPartGrid(), nullptr);
  EXPECT_TRUE(game.IsBusy()) << "started when loaded";
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  // Nine frames are 0.63 s, enough for the part grid to run out; only then does a hint start it
  // again.
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_FALSE(game.IsBusy());
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_TRUE(game.IsBusy());
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_EQ(Board(), kFillBoard) << "the part grid fills nothing";

  // Two bad values at once: a part grid that cannot be loaded, after which the hint fills cells as
  // if none had been named, and a negative delay, for which the usual 0.2 s is kept.
  board_.record.Parameters.Parse("HintPartGrid['missing.lua'], ChangeDelay[-1]", true);
  HOMMinigameFillGrid& plain = Start();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Cannot load hint partgrid missing.lua"));
  EXPECT_EQ(plain.GetHintPartGrid(), nullptr);
  EXPECT_FLOAT_EQ(plain.GetChangeDelay(), 0.2f);
  EXPECT_EQ(plain.ShowHint(nullptr), 2);
  EXPECT_EQ(Board(), (Rows{"FFFF", "FFFF", "FFBF", "FFFF"}));
}

TEST_F(FillGridTest, ASavedBoardLoadsAsItWasAndAFileThatDoesNotRunLoadsNothing) {
  HOMMinigameFillGrid& game = Start();
  Click(0, 0);
  Frame();
  ClickArrow(2);
  Settle();
  // The left column was filled downwards, so the saved board differs from the layout file and
  // loading the wrong one would show.
  const Rows played = Board();
  ASSERT_TRUE(game.Save(dir_.File("saved.lua")));
  // A second game in the same room and on the same holder, which loads the saved file without
  // being started.
  auto again = board_.Make<HOMMinigameFillGrid>();
  ASSERT_TRUE(again->Load("saved.lua"));
  EXPECT_EQ(board_.Rows(*again, 4, 4), played);
  EXPECT_EQ(again->GetCellHandles().size(), 16u);
  // The layout gave each cell its row as its layer, and saving and loading must carry that
  // through.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(board_.ItemAt(*again, 1, row)->GetLayer(), row);
  EXPECT_EQ(again->GetCellItemSpec(3), "cells/arrow.png");
  ASSERT_NE(again->GetArrow(0), nullptr);
  EXPECT_EQ(again->GetArrow(0)->GetImage(), "cells/arrow.png");
  // Takes the second game's cell items out of the shared room; left there, they would be counted
  // as "board1_item" below.
  again->Clear();
  again.reset();

  // Cut off in the middle of the table, so the Lua itself fails. The load answers false and leaves
  // no cells, not even those of the board before.
  board_.WriteFile("FillgridInfo = { Width = 4,");
  const size_t arrows = board_.ItemsNamed("cells/arrow.png");
  EXPECT_FALSE(game.Load("layouts/board1_1.lua"));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "\t Error loading fillgrid data layouts/board1_1.lua"));
  EXPECT_TRUE(game.GetCellHandles().empty());
  EXPECT_EQ(board_.ItemsNamed("board1_item"), 0u);
  EXPECT_EQ(board_.ItemsNamed("cells/arrow.png"), arrows) << "the arrows stay those of the last board";
}

TEST_F(FillGridTest, WithoutAnArrowImageOnlyTheSkipEndsTheGame) {
  HOMMinigameFillGrid& game =
      Start(kFillBoard, "free = 'cells/free.png', fill = 'cells/fill.png', ArrowSprite = 'cells/none.png'");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "cannot load the fillgrid arrow sprite cells/none.png"));
  EXPECT_EQ(game.GetArrow(0), nullptr);
  EXPECT_EQ(board_.ItemsNamed("cells/none.png"), 0u);
  // Sets a head that has no arrows. Missing arrows must not be mistaken for a head with nowhere to
  // go, which would bring up the prompt.
  Click(0, 0);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(PromptRequested());
  EXPECT_FALSE(game.IsRoundEnded());
  game.SkipGame();
  Frame();
  EXPECT_TRUE(game.IsRoundEnded());
}

TEST_F(FillGridTest, TheEditorComesThroughTheSlotAndItsClosingReloadsTheLayout) {
  HOMMinigameFillGrid& game = Start();
  // Makes a head, so that it can be seen whether opening the editor resets the board: without a
  // maker nothing happens and the head stays.
  Click(0, 0);
  game.ToggleEditor(true);
  EXPECT_FALSE(game.IsEditorOpen()) << "no maker";
  EXPECT_NE(game.GetHead(), nullptr);

  ScopedFakeEditorMaker maker("fillgrid");
  game.ToggleEditor(true);
  ASSERT_TRUE(game.IsEditorOpen());
  EXPECT_EQ(&maker.last->GetGame(), &game);
  // Opening the editor puts the layout's board back, so that what is edited is the layout and not
  // a half-played game.
  EXPECT_EQ(Board(), kFillBoard);
  EXPECT_EQ(game.GetHead(), nullptr);
  EXPECT_TRUE(game.ToggleCellAt(GridBoard::CellMiddle(0, 3)));
  EXPECT_EQ(Board()[3], "F..F");
  // Kind 3 is the arrow picture, and the arrows already on the board change with it. There is no
  // kind 4, and a picture that cannot be loaded is refused too.
  EXPECT_TRUE(game.SetCellImage(3, "cells/block.png"));
  EXPECT_EQ(game.GetArrow(2)->GetImage(), "cells/block.png");
  EXPECT_FALSE(game.SetCellImage(4, "cells/block.png"));
  EXPECT_FALSE(game.SetCellImage(0, "cells/none.png"));
  game.ToggleEditor(false);
  EXPECT_TRUE(maker.last->IsClosed());
  // Closing and deleting are two steps: the editor is told to close at once, and the next frame
  // deletes it.
  Frame();
  EXPECT_FALSE(game.IsEditorOpen());
  EXPECT_EQ(maker.journal, (EditorJournal{"made fillgrid", "close", "deleted"}));
  // The toggled cell and the new arrow picture were not saved, so reloading the file undoes both.
  EXPECT_EQ(Board(), kFillBoard);
  EXPECT_EQ(game.GetArrow(2)->GetImage(), "cells/arrow.png");
}

TEST_F(FillGridTest, TheStoredSpritesAreNamedByKindAndTheWheelsStepLandsOnTheCellUnderThePoint) {
  HOMMinigameFillGrid& game = Start();
  // The kinds are 0 free, 1 filled, 2 blocked and 3 arrow; a number on either side of that range
  // gives an empty name.
  const std::vector<std::pair<int, std::string>> sprites = {
      {0, "cells/free.png"}, {1, "cells/fill.png"}, {2, "cells/block.png"}, {3, "cells/arrow.png"}, {4, ""}, {-1, ""}};
  for (const auto& [kind, name] : sprites) EXPECT_EQ(game.GetSprite(kind), name) << kind;

  hom::HOMMinigameGridSet::GridCell* cell = game.GetGrid()->CellAtPoint(GridBoard::CellMiddle(2, 1));
  ASSERT_NE(cell, nullptr);
  const int value = cell->value;
  // The steps add up: 3 and then -1 leave the value 2 higher than before.
  EXPECT_TRUE(game.StepCellValue(GridBoard::CellMiddle(2, 1), 3));
  EXPECT_TRUE(game.StepCellValue(GridBoard::CellMiddle(2, 1), -1));
  EXPECT_EQ(cell->value, value + 2);
  // The board covers 0.1 to 0.3 across and 0.2 to 0.36 down, so this point lies well outside it.
  EXPECT_FALSE(game.StepCellValue(Vec2(0.95f, 0.95f), 1)) << "no cell there";
}

TEST_F(FillGridTest, BadLayoutFilesGiveALogLineAndTheCellsThatCanBeMade) {
  const std::string head = "FillgridInfo = { free = 'cells/free.png', Items = { ";
  // A case gives the file, whether loading succeeds, how many cells result and a log line to
  // expect. Bad cells alone do not make the load fail. The grid's size is the highest index plus
  // one, hence 301 × 301 for a cell at (300, 300).
  const struct {
    const char* name;
    std::string file;
    bool loaded;
    size_t cells;
    int level;
    const char* line;
  } cases[] = {
      {"no file", "", false, 0, MSG_ERROR, "\t Error loading fillgrid data layouts/board1_1.lua"},
      {"no table", "FillgridInfo = 'x'", false, 0, MSG_ERROR, "it sets no table FillgridInfo"},
      {"no free sprite", "FillgridInfo = { Items = { {} } }", false, 0, MSG_ERROR, "Cannot load sprite "},
      {"an item without keys is free at (1, 1)", head + "{} } }", true, 1, MSG_BADDATA, "has the unknown state \"\""},
      {"an item that is no table", head + "'x', { X = 0 } } }", true, 1, MSG_BADDATA,
       "item 1 of layouts/board1_1.lua is not a table"},
      {"a negative row", head + "{ X = 0, Y = -3 } } }", true, 0, MSG_BADDATA, "Warning: grid cell (0, -3) refused"},
      {"a row past the cap", head + "{ X = 300, Y = 300, State = 'free' } } }", true, 0, MSG_BADDATA,
       "Item grid of 301 x 301 cells refused: too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    if (c.file.empty()) {
      ::unlink(dir_.File("layouts/board1_1.lua").c_str());
    } else {
      board_.WriteFile(c.file);
    }
    auto game = board_.Make<HOMMinigameFillGrid>();
    // Loaded by hand first to see the answer; the game is then started, run for a frame and asked
    // for a hint to show that it copes with few cells or none.
    EXPECT_EQ(game->Load(game->GetLayoutFile()), c.loaded);
    EXPECT_EQ(game->GetCellHandles().size(), c.cells);
    EXPECT_EQ(board_.ItemsNamed("board1_item"), c.cells);
    EXPECT_TRUE(log_.Contains(c.level, c.line));
    game->StartGame();
    game->Tick(kFillFrame);
    EXPECT_FALSE(game->CheckGameOver());
    EXPECT_FALSE(game->IsRoundEnded()) << "an empty board is not won";
    game->ShowHint(nullptr);
    game->EndGame();
    game->Clear();
    EXPECT_EQ(log_.Count(MSG_FATAL, ""), 0);
  }
}

// Numbers an int cannot work with: 2147483647 is the largest 32-bit int, so adding one for the
// column count would overflow, and 1e30 does not fit at all. Both must be refused before they are
// used as an index.
TEST_F(FillGridTest, ACellPlacedAtTheIntegersEndIsRefusedWithOneLineAndTheOthersAreMade) {
  const std::string head = "FillgridInfo = { free = 'cells/free.png', Items = { { X = 0, Y = 0, State = 'free' }, ";
  const struct {
    const char* cell;
    const char* line;
  } cases[] = {
      {"{ X = 2147483647, Y = 0, State = 'free' }", "layouts/board1_1.lua: item 2: \"X\" 2147483647 is outside"},
      {"{ X = 0, Y = 1e30, State = 'free' }", "layouts/board1_1.lua: item 2: \"Y\" 1e+30 is outside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    log_.Clear();
    board_.WriteFile(head + c.cell + " } }");
    auto game = board_.Make<HOMMinigameFillGrid>();
    EXPECT_TRUE(game->Load(game->GetLayoutFile()));
    EXPECT_EQ(game->GetCellHandles().size(), 1u);
    // One bad-data line altogether, and the next check shows that it is the one naming the item
    // and its key.
    EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 1);
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
    game->Clear();
  }
}

// The cell fills on the room audio: "GENERIC_ITEM_USE" sounds "door".
class FillGridSoundTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    ForestMusicAndLoops({"rain"});
    dir_.Write("infos/sounds.lua", R"(Sounds = { { Name = "GENERIC_ITEM_USE", Type = "event", OnActivate = "door" } })");
    sounds_ = DataFolder::Read<hom::SoundData>();
    // The audio manager is a singleton that outlives the test, while the table belongs to it;
    // TearDown therefore takes the table away again.
    audio_.UseSoundTable(sounds_.get());
    audio_.Init(hom::HOMSysOpt::kSoundMapFile, true);
    ASSERT_NE(audio_.GetProvider(), nullptr);
    // Built here and not as a plain member, so that the audio is ready first; emplace constructs
    // it in place, as a board cannot be copied.
    board_.emplace(dir_, "fillgrid");
    board_->WriteLayout("FillgridInfo", {"....", "BBBB"}, kFillSprites);
    game_ = board_->Make<HOMMinigameFillGrid>();
    game_->StartGame();
    TakeSounds();
  }
  void TearDown() override {
    // The game points to the room, holder and record inside the board, so it has to go first.
    game_.reset();
    board_.reset();
    audio_.UseSoundTable(nullptr);
    HOMAudioWorld::TearDown();
  }

  hom::HOMSysOpt options_;
  HOMAudioManager& audio_ = HOMAudioManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  std::optional<GridBoard> board_;
  std::unique_ptr<HOMMinigameFillGrid> game_;
};

TEST_F(FillGridSoundTest, EveryFillSoundsWhenItHappensAndAResetIsSilent) {
  EXPECT_TRUE(TakeSounds().empty()) << "the start is silent";
  game_->OnItemClicked(board_->ItemAt(*game_, 0, 0));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"door"});
  game_->Tick(kFillFrame);
  EXPECT_TRUE(TakeSounds().empty());
  game_->OnItemClicked(game_->GetArrow(1));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"door"});
  // Six frames of 0.07 s: the sounds fall on the third (0.21 s) and the sixth (0.42 s), together
  // with the cells they belong to, and not all at the click.
  const std::vector<std::vector<std::string>> frames = {{}, {}, {"door"}, {}, {}, {"door"}};
  for (const auto& heard : frames) {
    game_->Tick(kFillFrame);
    EXPECT_EQ(TakeSounds(), heard);
  }
  // Four filled cells become free again here, and none of these changes may be heard.
  game_->ResetGame(0);
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(board_->Rows(*game_, 4, 2), (Rows{"....", "BBBB"}));
}

}  // namespace
