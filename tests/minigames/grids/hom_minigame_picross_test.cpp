// The picture-logic game: clues from the layout's design over an emptied board, clicks, the win,
// the reset, the hint and the skip, clicks on hidden cells, the layout file written and read, the
// developer editor through the library's slot, and bad layout files.
#include "minigames/grids/hom_minigame_picross.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/log.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "tests/minigames/grids/grid_game_fixture.h"
#include "tests/support/fake_minigame_editor.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using hom::HOMMinigamePicross;
using Rows = std::vector<std::string>;
using Clues = std::vector<std::vector<int>>;

// A 5 × 5 picture with two blocked cells. Its rows read fill, fill, free, fill (2, 1) and fill,
// block, fill (3); row 2 and column 4 have no filled cell, so no clue.
const Rows kPicrossPicture = {"FF.F.", "FBF..", ".....", ".FFF.", "B..F."};
// The same board as a round begins it: the filled cells are free again, while the blocks at column
// 1, row 1 and column 0, row 4 stay. The strings are indexed [row][column], the reverse of the
// (column, row) order Click and ItemAt take.
const Rows kPicrossEmptied = {".....", ".B...", ".....", ".....", "B...."};
const char* const kPicrossSprites = "fill = 'cells/fill.png', free = 'cells/free.png', block = 'cells/block.png'";

// Gives each test its own temporary folder, log capture, board and at most one game held by the
// fixture. The members' order matters: the board and the working folder are built from dir_, and
// game_ comes last so that it is destroyed first, while the rest still exists.
class PicrossTest : public ::testing::Test {
 protected:
  // The mouse manager is one instance shared by all tests, so a pointer left over a cell would
  // carry into the next one. (-1, -1) lies off the board.
  ~PicrossTest() override { input::MouseManager::Instance().MouseMove(0, Vec2(-1.0f, -1.0f)); }

  // The picture's layout written and the game started on it.
  HOMMinigamePicross& Start(const std::string& sprites = kPicrossSprites) {
    // The layout has to be on disk before the game starts, since the game builds its cells from
    // that file.
    board_.WriteLayout("Grid", kPicrossPicture, sprites);
    // A second Start in the same test replaces the game, so references and items kept from the
    // first one must not be used afterwards.
    game_ = board_.Make<HOMMinigamePicross>();
    game_->StartGame();
    return *game_;
  }
  // Gives back the game's answer: 1 when the cell was toggled, 0 when the click was refused.
  int Click(int column, int row) { return game_->OnItemClicked(board_.ItemAt(*game_, column, row)); }
  // Clicks every filled cell of the picture but the ones skipped.
  void ClickDesign(int skipColumn = -1, int skipRow = -1) {
    // Clicks toggle, so this expects the design cells to be empty: one already filled would be
    // emptied. The defaults of -1 match no cell and skip nothing.
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 5; ++column) {
        if (kPicrossPicture[row][column] != 'F' || (column == skipColumn && row == skipRow)) continue;
        // An answer of 1 also requires that the round has not ended on the way; the last design
        // cell is still taken because only CheckGameOver ends it.
        EXPECT_EQ(Click(column, row), 1);
      }
    }
  }
  Rows Board() const { return board_.Rows(*game_, 5, 5); }
  // Keeps just the numbers of each line, in line order, so that a whole side compares with one
  // literal. A line without a clue stays as an empty list and keeps its index.
  static Clues CluesOf(const std::vector<hom::HOMPicrossItemGrid::LINE_CLUES>& lines) {
    Clues clues;
    for (const auto& line : lines) clues.push_back(line.clue);
    return clues;
  }

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  LogCapture log_;
  GridBoard board_{dir_, "picross"};
  std::unique_ptr<HOMMinigamePicross> game_;
};

TEST_F(PicrossTest, TheCluesComeFromTheDesignAndEveryCellNotBlockedStartsFree) {
  HOMMinigamePicross& game = Start();
  EXPECT_EQ(game.GetLayoutFile(), "layouts/board1_1.lua");
  EXPECT_EQ(game.GetSpriteFile(), "picross/sprites.lua");
  const hom::HOMPicrossItemGrid& grid = *game.GetPicrossGrid();
  ASSERT_TRUE(grid.AreCluesReady());
  // A blocked cell counts as filled in a clue: row 1, "FBF..", is one run of 3, and row 4,
  // "B..F.", gives 1, 1. Column 0 reads F, F, free, free, B, hence 2, 1.
  EXPECT_EQ(CluesOf(grid.GetRowLines()), (Clues{{2, 1}, {3}, {}, {3}, {1, 1}}));
  EXPECT_EQ(CluesOf(grid.GetColumnLines()), (Clues{{2, 1}, {2, 1}, {1, 1}, {1, 2}, {}}));
  EXPECT_EQ(Board(), kPicrossEmptied);
  // Blocked and free cells get a handle too, not just the filled ones.
  EXPECT_EQ(game.GetCellHandles().size(), 25u);
  EXPECT_EQ(board_.ItemAt(game, 1, 3)->GetLayer(), 3);
  const auto* blocked = game.FindCell(board_.ItemAt(game, 1, 1));
  const auto* designed = game.FindCell(board_.ItemAt(game, 0, 0));
  ASSERT_TRUE(blocked && designed);
  // A cell holds two values: state is what the board shows and the player changes, design is what
  // the layout asks for. At the start they differ for the filled cells and agree for the others.
  EXPECT_EQ(blocked->state, HOMMinigamePicross::kBlock);
  EXPECT_EQ(designed->state, HOMMinigamePicross::kFree);
  EXPECT_EQ(designed->design, HOMMinigamePicross::kFill);
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsRoundEnded());
  for (const char* complaint : {"Cannot load sprite", "Error loading picross data", "Warning: grid cell", "Warning: item"}) {
    EXPECT_FALSE(log_.Contains(complaint)) << complaint;
  }
}

TEST_F(PicrossTest, ALineOutsideTheBoardIsAProgrammerErrorOnceTheCluesExist) {
  using Line = hom::HOMPicrossItemGrid::Line;
  // A grid on its own has no lines, so even index 7 raises nothing.
  hom::HOMPicrossItemGrid lonely;
  lonely.CheckLine(Line::kRow, 7);
  EXPECT_EQ(log_.Count(MSG_FATAL, ""), 0) << "no lines yet: nothing to check";
  HOMMinigamePicross& game = Start();
  hom::HOMPicrossItemGrid& grid = *game.GetPicrossGrid();
  const struct {
    Line line;
    // Valid indices on this board run from 0 to 4; the cases take the nearest value beyond each
    // end, for rows and for columns.
    int index;
  } outside[] = {{Line::kRow, 5}, {Line::kRow, -1}, {Line::kColumn, 5}, {Line::kColumn, -1}};
  for (const auto& c : outside) grid.CheckLine(c.line, c.index);
  // One assert for each of the four calls. The assert is logged and the run goes on, so the same
  // grid can still be played below.
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 4);
  EXPECT_FALSE(grid.GetRowLines()[0].correct);
  ClickDesign();
  // The flags follow the clicks themselves; CheckGameOver has not been called here.
  EXPECT_TRUE(grid.GetRowLines()[0].correct);
  EXPECT_TRUE(grid.GetColumnLines()[3].correct);
}

TEST_F(PicrossTest, ClickingTheDesignWinsAndNeitherABlockedCellNorALineWithoutClueHoldsItBack) {
  HOMMinigamePicross& game = Start();
  EXPECT_EQ(Click(1, 1), 0) << "a blocked cell";
  EXPECT_EQ(Board(), kPicrossEmptied);
  // Row 2 and column 4 have no clue: filling their cell does not stand in the way.
  EXPECT_EQ(Click(4, 2), 1);
  // Leaves out column 3, row 4, so row 4 has only its block against the clue 1, 1 and column 3
  // reads 1, 1 against 1, 2.
  ClickDesign(3, 4);
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsRoundEnded());
  // A click toggles back and forth.
  EXPECT_EQ(Click(3, 4), 1);
  // The board was solved for a moment after the click before, yet this one is still taken, because
  // no CheckGameOver came in between to end the round.
  EXPECT_EQ(Click(3, 4), 1);
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_EQ(Click(3, 4), 1);
  // The check returns false even on the call that ends the round; the win is read from
  // IsRoundEnded, and only after this call.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsRoundEnded());
  EXPECT_EQ(Board(), (Rows{"FF.F.", "FBF..", "....F", ".FFF.", "B..F."}));
  // This cell is free and not blocked, so the 0 comes from the ended round alone.
  EXPECT_EQ(Click(0, 2), 0) << "the round is over";
}

TEST_F(PicrossTest, ABoardOneClickFromSolvedIsNotSolvedAfterAReset) {
  HOMMinigamePicross& game = Start();
  ClickDesign(0, 0);
  // Before the reset, column 0, row 0 was the one cell missing. Afterwards the same click leaves
  // row 0 with a single 1 against 2, 1, so nothing left from the earlier clicks may count towards
  // the win.
  game.ResetGame(0);
  EXPECT_EQ(Board(), kPicrossEmptied);
  EXPECT_EQ(Click(0, 0), 1);
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsRoundEnded());
}

TEST_F(PicrossTest, TheHintMovesACellTowardItsDesignAndTheSkipShowsTheWholeDesign) {
  // In each case exactly one cell differs from the design, so the expected hint does not depend on
  // the order in which the game looks through the cells.
  const struct {
    const char* name;
    int skipColumn, skipRow;  // a design cell left empty
    int extraColumn, extraRow;  // a cell filled against the design
    int hintColumn, hintRow;
    char after;
  } cases[] = {
      {"a design cell the player left empty is filled", 0, 0, -1, -1, 0, 0, 'F'},
      {"a cell filled against the design is emptied", -1, -1, 4, 2, 4, 2, '.'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HOMMinigamePicross& game = Start();
    ClickDesign(c.skipColumn, c.skipRow);
    // -1 stands for no extra cell.
    if (c.extraColumn >= 0) Click(c.extraColumn, c.extraRow);
    // The room outlives the games of the loop, so the hints of the case before have to go first.
    board_.room.hinted.clear();
    // 2 means a cell was changed and its item hinted; 0, below, means no cell differs from the
    // design. The extra cell at column 4, row 2 lies on lines without a clue and would not hold
    // back the win, but the hint still empties it.
    EXPECT_EQ(game.ShowHint(nullptr), 2);
    EXPECT_EQ(board_.room.hinted, (std::vector<const hom::HOMItem*>{board_.ItemAt(game, c.hintColumn, c.hintRow)}));
    EXPECT_EQ(Board()[c.hintRow][c.hintColumn], c.after);
    EXPECT_EQ(game.ShowHint(nullptr), 0) << "the board is the design";
  }

  HOMMinigamePicross& game = Start();
  // Fills a cell against the design, so the skip has to empty a cell as well as fill the missing
  // ones.
  Click(4, 2);
  EXPECT_EQ(board_.holder.GetRoundIndex(), 0);
  game.SkipGame();
  EXPECT_EQ(Board(), kPicrossPicture);
  EXPECT_EQ(board_.holder.GetRoundIndex(), 2) << "the record's Rounds - 1";
}

TEST_F(PicrossTest, AClickOnNoItemTogglesTheHiddenCellUnderThePointer) {
  // With no picture for the free state, an empty cell's item is hidden and cannot be hit by a
  // click.
  HOMMinigamePicross& game = Start("fill = 'cells/fill.png', free = '', block = 'cells/block.png'");
  hom::HOMItem* item = board_.ItemAt(game, 2, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->IsVisibleFlagSet()) << "an empty cell without a picture";
  input::MouseManager::Instance().MouseMove(0, GridBoard::CellMiddle(2, 0));
  // SkipEffects takes the position from the mouse manager, not from an argument, so the pointer
  // must be moved first. The first call fills the cell and shows it, the second empties and hides
  // it again.
  game.SkipEffects();
  EXPECT_TRUE(item->IsVisibleFlagSet());
  EXPECT_EQ(item->GetImage(), "cells/fill.png");
  game.SkipEffects();
  EXPECT_FALSE(item->IsVisibleFlagSet());
  // A point outside the board touches no cell.
  input::MouseManager::Instance().MouseMove(0, Vec2(0.9f, 0.9f));
  game.SkipEffects();
  EXPECT_EQ(Board(), kPicrossEmptied);

  // Once the picture is solved, such a click leaves it alone.
  ClickDesign();
  game.CheckGameOver();
  ASSERT_TRUE(game.IsRoundEnded());
  // This cell is free in the design, so a toggle would show at once in both checks below.
  input::MouseManager::Instance().MouseMove(0, GridBoard::CellMiddle(2, 0));
  game.SkipEffects();
  EXPECT_FALSE(item->IsVisibleFlagSet());
  EXPECT_EQ(Board(), kPicrossPicture);
}

TEST_F(PicrossTest, TheClueTextListsTheRowsThenTheColumnsWithAClue) {
  HOMMinigamePicross& game = Start();
  ClickDesign();
  // Empties one cell of the solved picture, which makes row 0 and column 0 wrong and leaves the
  // other lines correct.
  Click(0, 0);
  FontManager& fonts = FontManager::Instance();
  // The font manager is shared and may hold earlier prints, so only those added from here on are
  // read.
  const size_t before = fonts.GetPrints().size();
  game.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  std::vector<std::string> clues;
  for (size_t i = before; i < fonts.GetPrints().size(); ++i) {
    const FontManager::PrintEntry& entry = fonts.GetPrints()[i];
    // The clue lines are told from other debug prints by their x position.
    if (entry.position.x != 0.01f) continue;
    // Lines without a clue leave no gap: row 3 is the third text and stands at 0.6 + 2 × 0.02 =
    // 0.64, although row 2 was passed over.
    EXPECT_NEAR(entry.position.y, 0.6f + 0.02f * static_cast<float>(clues.size()), 1e-5f);
    clues.push_back(entry.text);
  }
  EXPECT_EQ(clues, (std::vector<std::string>{
                       "row 0: 2, 1,  : Correct: no", "row 1: 3,  : Correct: yes", "row 3: 3,  : Correct: yes",
                       "row 4: 1, 1,  : Correct: yes", "col 0: 2, 1,  : Correct: no", "col 1: 2, 1,  : Correct: yes",
                       "col 2: 1, 1,  : Correct: yes", "col 3: 1, 2,  : Correct: yes"}));
  fonts.RenderPrints();
}

TEST_F(PicrossTest, ASavedBoardLoadsAsItWasAndAMissingFillSpriteLoadsNothing) {
  HOMMinigamePicross& game = Start();
  Click(0, 0);
  Click(4, 2);
  const Rows played = Board();
  ASSERT_TRUE(game.Save(dir_.File("saved.lua")));
  const std::string saved = ReadFileBytes(dir_.File("saved.lua"));
  EXPECT_NE(saved.find("Grid"), std::string::npos);

  auto again = board_.Make<HOMMinigamePicross>();
  // The bare name is found because the working folder is the temporary folder the file was saved
  // to.
  ASSERT_TRUE(again->Load("saved.lua"));
  EXPECT_EQ(board_.Rows(*again, 5, 5), played);
  EXPECT_EQ(again->GetCellHandles().size(), 25u);
  for (int row = 0; row < 5; ++row) EXPECT_EQ(board_.ItemAt(*again, 4, row)->GetLayer(), row);
  // The file keeps the played state as the design: column 4, row 2 was free in the first layout
  // and is a filled cell here. Load alone does not empty the board either, which is why the played
  // cells show.
  EXPECT_EQ(again->FindCell(board_.ItemAt(*again, 4, 2))->design, HOMMinigamePicross::kFill);
  EXPECT_EQ(again->FindCell(board_.ItemAt(*again, 1, 1))->design, HOMMinigamePicross::kBlock);
  again.reset();

  board_.WriteLayout("Grid", kPicrossPicture, "fill = 'cells/none.png', free = 'cells/free.png'");
  const size_t before = board_.ItemsNamed("board1_item");
  // A failed load does not bring back the earlier board: its 25 cells and their items are gone and
  // no new ones are made.
  EXPECT_FALSE(game.Load("layouts/board1_1.lua"));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Cannot load sprite cells/none.png"));
  EXPECT_TRUE(game.GetCellHandles().empty());
  EXPECT_EQ(board_.ItemsNamed("board1_item"), before - 25);
}

TEST_F(PicrossTest, TheEditorComesThroughTheSlotAndItsClosingRebuildsTheBoard) {
  HOMMinigamePicross& game = Start();
  Click(0, 0);
  // Without a maker nothing happens.
  game.ToggleEditor(true);
  EXPECT_FALSE(game.IsEditorOpen());
  // The played cell is still filled, so the board was neither cleared nor loaded again.
  EXPECT_EQ(Board()[0][0], 'F');

  // The type is given in capitals here and in small letters in the next test; both reach this
  // game.
  ScopedFakeEditorMaker maker("PICROSS");
  game.ToggleEditor(true);
  ASSERT_TRUE(game.IsEditorOpen());
  EXPECT_EQ(maker.journal, (EditorJournal{"made picross"}));
  EXPECT_EQ(&maker.last->GetGame(), &game);
  // Cleared and loaded again: the board shows the design for editing.
  EXPECT_EQ(Board(), kPicrossPicture);
  // While the editor is open a toggle changes the design along with the state, and a free cell
  // turns into a block in one step.
  EXPECT_TRUE(game.ToggleCellAt(GridBoard::CellMiddle(4, 2)));
  EXPECT_EQ(Board()[2][4], 'B');
  EXPECT_EQ(game.FindCell(board_.ItemAt(game, 4, 2))->design, HOMMinigamePicross::kBlock);
  EXPECT_FALSE(game.ToggleCellAt(Vec2(0.9f, 0.9f)));
  game.Tick(0.1f);
  EXPECT_EQ(maker.last->updates, 1);

  // Closing takes two steps: this call closes the editor and empties the board, keeping the edited
  // block, and the next tick deletes the editor and rebuilds the cells.
  game.ToggleEditor(false);
  EXPECT_TRUE(maker.last->IsClosed());
  EXPECT_TRUE(game.IsEditorOpen()) << "until the next tick";
  EXPECT_EQ(Board(), (Rows{".....", ".B...", "....B", ".....", "B...."}));
  game.Tick(0.1f);
  EXPECT_FALSE(game.IsEditorOpen());
  EXPECT_EQ(maker.journal, (EditorJournal{"made picross", "close", "deleted"}));
  // Rebuilt from the layout file, which the editor did not save.
  EXPECT_EQ(Board(), kPicrossEmptied);
  // The clues exist again after the rebuild, so the round can be played and won as usual.
  EXPECT_TRUE(game.GetPicrossGrid()->AreCluesReady());
  EXPECT_EQ(CluesOf(game.GetPicrossGrid()->GetRowLines())[0], (std::vector<int>{2, 1}));
  ClickDesign();
  game.CheckGameOver();
  EXPECT_TRUE(game.IsRoundEnded());
}

TEST_F(PicrossTest, AGameStartedWithItsEditorOpenComputesNoCluesAndCannotBeWon) {
  ScopedFakeEditorMaker maker("picross");
  board_.WriteLayout("Grid", kPicrossPicture, kPicrossSprites);
  game_ = board_.Make<HOMMinigamePicross>();
  // Has to be set before StartGame, which is why the fixture's Start is not used here.
  game_->SetOpenEditorOnStart(true);
  game_->StartGame();
  ASSERT_TRUE(game_->IsEditorOpen());
  EXPECT_EQ(Board(), kPicrossPicture);
  // The board shows the full design, but without clues there is nothing to win by.
  EXPECT_FALSE(game_->GetPicrossGrid()->AreCluesReady());
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_FALSE(game_->IsRoundEnded());
  // The editor goes with its game, before the maker's journal.
  game_.reset();
  // No "close" entry: destroying the game deletes the editor without closing it first.
  EXPECT_EQ(maker.journal, (EditorJournal{"made picross", "deleted"}));
}

TEST_F(PicrossTest, BadLayoutFilesGiveALogLineAndTheCellsThatCanBeMade) {
  // Leaves the table and its Items open; each case adds its items and the two closing braces.
  const std::string head = "Grid = { fill = 'cells/fill.png', free = 'cells/free.png', Items = { ";
  const struct {
    const char* name;
    std::string file;
    // Refused items do not fail a load: it is false when the script, the table or the fill sprite
    // is lacking, and true even when no cell could be made.
    bool loaded;
    size_t cells;
    int level;
    const char* line;
  } cases[] = {
      {"no file", "", false, 0, MSG_ERROR, "\t Error loading picross data layouts/board1_1.lua"},
      {"a script that does not run", "Grid = {", false, 0, MSG_ERROR, "\t Error loading picross data"},
      {"no table", "Grid = 3", false, 0, MSG_ERROR, "it sets no table Grid"},
      {"no fill sprite", "Grid = { Items = { {} } }", false, 0, MSG_ERROR, "Cannot load sprite "},
      {"an item without keys is free at (1, 1)", head + "{} } }", true, 1, 0, nullptr},
      {"an unknown state", head + "{ X = 0, Y = 0, State = 'chequered' } } }", true, 1, MSG_BADDATA,
       "has the unknown state \"chequered\""},
      {"an item that is no table", head + "5, { X = 2 } } }", true, 1, MSG_BADDATA, "item 1 of layouts/board1_1.lua is not a table"},
      {"a negative column", head + "{ X = -1, Y = 0 }, { X = 0, Y = 0 } } }", true, 1, MSG_BADDATA,
       "Warning: grid cell (-1, 0) refused"},
      {"a column past any board", head + "{ X = 1e12, Y = 0 }, { X = 0, Y = 70000 } } }", true, 0, MSG_BADDATA,
       "layouts/board1_1.lua: item 1: \"X\" 1000000000000 is outside -65536 to 65536; refused"},
      {"a row past the cap", head + "{ X = 300, Y = 300 } } }", true, 0, MSG_BADDATA, "cells refused: too large"},
      {"a cell taken twice", head + "{ X = 2, Y = 2 }, { X = 2, Y = 2 } } }", true, 1, MSG_BADDATA,
       "Warning: grid cell (2, 2) refused: it holds a cell already"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    // An empty text stands for a layout file that does not exist.
    if (c.file.empty()) {
      ::unlink(dir_.File("layouts/board1_1.lua").c_str());
    } else {
      board_.WriteFile(c.file);
    }
    auto game = board_.Make<HOMMinigamePicross>();
    EXPECT_EQ(game->Load(game->GetLayoutFile()), c.loaded);
    EXPECT_EQ(game->GetCellHandles().size(), c.cells);
    // The room holds one item for each cell, so a refused cell leaves none behind, nor does the
    // game of the case before.
    EXPECT_EQ(board_.ItemsNamed("board1_item"), c.cells);
    if (c.line) {
      EXPECT_TRUE(log_.Contains(c.level, c.line));
    }
    // The game runs on and closes, whatever it holds.
    game->StartGame();
    // A board without cells must not count as solved.
    EXPECT_FALSE(game->CheckGameOver());
    game->ShowHint(nullptr);
    game->EndGame();
    game->Clear();
    EXPECT_EQ(log_.Count(MSG_FATAL, ""), 0);
  }
}

TEST_F(PicrossTest, ACellPlacedAtTheIntegersEndIsRefusedWithOneLineAndTheOthersAreMade) {
  // The first item is valid, so its cell shows that the loader goes on past a refused neighbour.
  const std::string head =
      "Grid = { fill = 'cells/fill.png', free = 'cells/free.png', Items = { { X = 0, Y = 0, State = 'fill' }, ";
  const struct {
    const char* cell;
    // A column or row out of range refuses the cell and leaves 1; a layer out of range is pulled
    // to the limit and the cell is kept, which makes 2.
    size_t cells;
    const char* line;
  } cases[] = {
      // Its position on the board, in pixels, would have overflowed the conversion.
      {"{ X = 2147483647, Y = 1, State = 'fill' }", 1,
       "layouts/board1_1.lua: item 2: \"X\" 2147483647 is outside -65536 to 65536; refused"},
      {"{ X = 1, Y = -2147483648, State = 'fill' }", 1,
       "layouts/board1_1.lua: item 2: \"Y\" -2147483648 is outside -65536 to 65536; refused"},
      {"{ X = 1, Y = 1, Layer = 2147483647, State = 'fill' }", 2,
       "\"Layer\" 2147483647 is outside -16777216 to 16777216; using 16777216"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    log_.Clear();
    board_.WriteFile(head + c.cell + " } }");
    auto game = board_.Make<HOMMinigamePicross>();
    EXPECT_TRUE(game->Load(game->GetLayoutFile()));
    EXPECT_EQ(game->GetCellHandles().size(), c.cells);
    // Together the two counts require the expected line and no second complaint about the same
    // item.
    EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 1);
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
    for (const auto& handle : game->GetCellHandles()) {
      ASSERT_NE(handle->item.Get(), nullptr);
      EXPECT_LE(handle->item.Get()->GetLayer(), num::kMaxDataId);
    }
    game->Clear();
  }
}

}  // namespace
