// The grid games' layout editors over the fill-grid and picture-logic games on a 4 × 4 board:
// opening through the holder's editor key in developer mode (the opening press ignored), cells
// changed, added, deleted and stepped with the pointer, the board moved and spaced by the arrows
// once per press, the sprite brushes and their panel, the help texts, and a game without a board.
#include "editor/minigames/hom_grid_editor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "editor/editor_dev_tools.h"
#include "editor/editor_panel.h"
#include "editor/run_state.h"
#include "hom/data/minigame_data.h"
#include "hom/familybases/hom_minigame_gridset.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "minigames/grids/hom_minigame_fillgrid.h"
#include "minigames/grids/hom_minigame_picross.h"
#include "minigames/minigame_editors.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/editor/minigames/minigame_editor_helpers.h"
#include "tests/minigames/grids/grid_game_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace grid_editor_test {

using hom::HOMGridEditor;
using Rows = std::vector<std::string>;

// The same key code opens the editor and, once the opening is over, closes it, so tests have to
// keep count of which press they are sending.
constexpr int kEditorKey = 112;
constexpr int kLeft = 0;
constexpr int kRight = 1;

// One string per row: '.' is a free cell, 'F' a filled one, 'B' a block. The filled cells at (1,
// 1) and (3, 3) and the block at (2, 2) lie on the diagonal, so tests can name them without caring
// whether column or row comes first.
const Rows kBoard = {"....", ".F..", "..B.", "...F"};
// The two games number these kinds differently, as the brush tests show: the fill grid has free 0,
// fill 1 and block 2, picross has fill 0, free 1 and block 2.
constexpr const char* kFillSprites = "free = 'cells/free.png', fill = 'cells/fill.png', block = 'cells/block.png'";
constexpr const char* kPicrossSprites = "fill = 'cells/fill.png', free = 'cells/free.png', block = 'cells/block.png'";

// Fixture that runs a real grid game in a temporary working folder. Its constructor installs
// wrapped editor makers, Open makes and starts a game whose ToggleEditor calls one of them, and
// the tests then drive the editor through the keyboard manager or by calling its pointer methods
// directly.
class GridEditorTest : public ::testing::Test {
 protected:
  GridEditorTest() {
    editor::ResetEditorState();
    // SDL's modifier state belongs to the process. A Ctrl left set by another test would turn an
    // arrow's move into a change of spacing.
    SDL_SetModState(KMOD_NONE);
    dir_.Write("framework/editor_panel.ui", kMinigameSpritePanelFile);
    // The gold image is in none of the boards' sprite lists, so seeing it on a cell proves that a
    // pick put it there.
    board_.graphics.AddImage("cells/gold.png", 50, 40);
    for (const char* name : {"cells/fill.png", "cells/gold.png"}) {
      ui::SpriteDesc desc;
      desc.name = name;
      desc.imageFile = name;
      ui::SpriteSet::Instance().AddSprite(desc);
    }
    // The library's makers, with the editor they made kept for the test.
    using Entry = std::pair<std::string, minigames::MinigameEditors::Maker>;
    // The lambda takes its own copy of the maker, because the pairs in the braced list are gone
    // once the loop ends while the installed function is called later, from Open.
    for (const auto& [key, maker] :
         {Entry{"fillgrid", &hom::MakeFillGridEditor}, Entry{"picross", &hom::MakePicrossEditor}}) {
      minigames::MinigameEditors::Install(key, [this, maker = maker](hom::HOMMinigameBase& game) {
        std::unique_ptr<hom::HOMMinigameEditor> made = maker(game);
        // The pointer is noted before ownership goes to the game. An editor of another type, or
        // none, leaves it null, which the tests check first.
        editor_ = dynamic_cast<HOMGridEditor*>(made.get());
        return made;
      });
    }
  }
  ~GridEditorTest() override {
    // The game goes first because it owns the editor, which must not outlive the panels, sprites
    // and fonts cleared below. Left to the member destructors, it would be deleted after them.
    game_.reset();
    // The installed makers hold a pointer to this fixture, so they have to be removed before it is
    // gone.
    minigames::MinigameEditors::Reset();
    // The panels' widgets hold the sprites they show.
    ui::UIManager::Instance().RemoveAllPanels();
    ui::SpriteSet::Instance().Reset();
    FontManager::Instance().Shutdown();
    SDL_SetModState(KMOD_NONE);
    editor::ResetEditorState();
  }

  // The game of the type on the board, started, with its editor opened as the holder's editor key
  // opens it (the holder itself in the developer-mode test), the press then reaching the new
  // editor's listener as well.
  template <typename Game>
  Game& Open(const std::string& table, const std::string& sprites) {
    board_.WriteLayout(table, kBoard, sprites);
    auto game = board_.Make<Game>();
    // The reference is taken before the pointer moves into game_. The move changes the owner and
    // not the object, so callers keep the concrete type for as long as game_ holds it.
    Game& made = *game;
    game_ = std::move(game);
    game_->StartGame();
    // ToggleEditor runs the wrapped maker and so sets editor_. The press that follows finds the
    // new editor listening and must be ignored, and the release ends that opening phase, so that
    // the next key a test presses counts.
    game_->ToggleEditor(true);
    input::KeyboardManager::Instance().KeyDown(kEditorKey);
    input::KeyboardManager::Instance().KeyUp(kEditorKey);
    return made;
  }
  // The release matters as much as the press: the key table outlives the test, and a key left down
  // would make a later press of it count as a repeat.
  static void Press(int key) {
    input::KeyboardManager::Instance().KeyDown(key);
    input::KeyboardManager::Instance().KeyUp(key);
  }
  // Reads the cells back in the notation of kBoard, with '-' where there is no cell. Index it by
  // row, then column.
  Rows Board() const { return board_.Rows(*game_, 4, 4); }
  // Looks the cell up by the point at its middle, as the pointer would. The result is null where
  // the cell was deleted.
  hom::HOMMinigameGridSet::GridCell* Cell(int column, int row) const {
    return game_->GetGrid()->CellAtPoint(GridBoard::CellMiddle(column, row));
  }

  // The order of these members matters: dir_ is there before folder_ and board_, which are built
  // from it, and game_ comes after board_ so that it is destroyed before the board it was made on.
  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  LogCapture log_;
  GridBoard board_{dir_, "fillgrid"};
  std::unique_ptr<hom::HOMMinigameGrid> game_;
  // Not owned, and not cleared when the game deletes the editor. Read it no later than the tick
  // that follows a close.
  HOMGridEditor* editor_ = nullptr;
};

TEST_F(GridEditorTest, TheEditorKeyOpensTheEditorWhosePointerChangesAddsDeletesAndStepsCells) {
  Open<hom::HOMMinigameFillGrid>("FillgridInfo", kFillSprites);
  ASSERT_NE(editor_, nullptr);
  // The cast to the game's own editor class shows that the maker was chosen by the game's type and
  // not just that some grid editor opened.
  ASSERT_NE(dynamic_cast<hom::HOMFillGridEditor*>(editor_), nullptr);
  EXPECT_FALSE(editor_->IsClosing()) << "the press that opened it";
  EXPECT_EQ(editor_->GetAutosaveName(), "fillgrid_autosave");
  EXPECT_EQ(editor_->GetFileFolder(), "layouts");
  // The 4 × 4 board has 16 items, one per cell. The counts below are compared with this number to
  // tell a change of kind from an added or deleted item.
  const size_t items = board_.ItemsNamed("board1_item");
  ASSERT_EQ(items, 16u);

  // A release on an occupied cell changes its kind (free, filled, block, free) and adds nothing.
  const Vec2 corner = GridBoard::CellMiddle(0, 0);
  // Three releases bring the corner back to where it began: '.' to 'F', 'F' to 'B', 'B' to '.'.
  // The unchanged item count rules out a second item placed over the first.
  for (char expected : {'F', 'B', '.'}) {
    editor_->OnMouseUp(kLeft, corner);
    EXPECT_EQ(Board()[0][0], expected);
    EXPECT_EQ(board_.ItemsNamed("board1_item"), items);
  }
  // The right button removes both the cell, shown as '-', and its room item, leaving 15.
  editor_->OnMouseUp(kRight, corner);
  EXPECT_EQ(Board()[0], "-...");
  EXPECT_EQ(board_.ItemsNamed("board1_item"), items - 1);
  editor_->OnMouseUp(kLeft, corner);
  EXPECT_EQ(Board()[0], "....") << "an empty cell takes a new free cell";
  EXPECT_EQ(board_.ItemsNamed("board1_item"), items);

  const Vec2 filled = GridBoard::CellMiddle(1, 1);
  // The starting value is remembered because the test depends on the difference alone.
  const int value = Cell(1, 1)->value;
  // Turns of 3, 1 and -2 count as +1, +1 and -1, so the value ends one higher. Adding the raw
  // sizes would give +2, which is how the check tells the two apart.
  editor_->OnMouseWheel(3, filled);
  editor_->OnMouseWheel(1, filled);
  editor_->OnMouseWheel(-2, filled);
  EXPECT_EQ(Cell(1, 1)->value, value + 1) << "one step a turn, whatever its size";
  editor_->OnMouseUp(kRight, filled);
  // After the delete there is nothing under the pointer. The wheel must neither fail on the
  // missing cell nor create one.
  editor_->OnMouseWheel(1, filled);
  EXPECT_EQ(Cell(1, 1), nullptr);
}

TEST_F(GridEditorTest, ArrowsMoveTheBoardOncePerPressAndWithCtrlSpaceItsCellsAsFarAsTheBoardTakes) {
  hom::HOMMinigameFillGrid& game = Open<hom::HOMMinigameFillGrid>("FillgridInfo", kFillSprites);
  ASSERT_NE(editor_, nullptr);
  const Vec2 offset = game.GetGrid()->GetOffset();
  input::KeyboardManager& keys = input::KeyboardManager::Instance();
  // The key stays down over five rounds of the keyboard's update and the game's tick. The offset
  // may change by one step of 0.001 in all, and a step per frame would give 0.005.
  keys.KeyDown(VK_LEFT);
  for (int frame = 0; frame < 5; ++frame) {
    keys.Update();
    game.Tick(0.02f);
  }
  keys.KeyUp(VK_LEFT);
  EXPECT_FLOAT_EQ(game.GetGrid()->GetOffset().x, offset.x - 0.001f) << "held, it moves no further";
  Press(VK_DOWN);
  EXPECT_FLOAT_EQ(game.GetGrid()->GetOffset().y, offset.y + 0.001f);
  // The items move with the board.
  EXPECT_TRUE(board_.ItemAt(game, 1, 1) != nullptr);

  // Starts at one and a half steps, so the first Ctrl press leaves 0.0005 and the second would go
  // below zero.
  game.SetGridSpacing(Vec2(0.0015f, 0.0015f));
  SDL_SetModState(KMOD_LCTRL);
  Press(VK_LEFT);
  EXPECT_NEAR(game.GetGridSpacing().x, 0.0005f, 1e-7f);
  EXPECT_FLOAT_EQ(game.GetGridSpacing().y, 0.0015f);
  // From 0.0005 the editor asks for a spacing of zero, which this game's item grid refuses, so the
  // old value stays. The test with AnySpacingGrid shows the request itself.
  Press(VK_LEFT);
  EXPECT_NEAR(game.GetGridSpacing().x, 0.0005f, 1e-7f) << "the item grid takes no zero spacing";
  EXPECT_FLOAT_EQ(game.GetGrid()->GetOffset().x, offset.x - 0.001f) << "Ctrl spaces instead of moving";
  SDL_SetModState(KMOD_NONE);

  // Closed, the editor hears no more keys.
  Press(kEditorKey);
  // The game has not ticked since the close, so the editor still exists and can be asked. Being
  // closed already keeps the next arrow from moving the board.
  EXPECT_TRUE(editor_->IsClosing());
  Press(VK_RIGHT);
  EXPECT_FLOAT_EQ(game.GetGrid()->GetOffset().x, offset.x - 0.001f);
}

TEST_F(GridEditorTest, TheFilledSpriteBrushShowsTheGamesSpritesAndAPickReskinsTheFilledCellsButNotTheHelp) {
  dir_.Write("collection/sprites.lua", "Sprites = { { Name = 'cells/fill.png' }, { Name = 'cells/gold.png' } }");
  hom::HOMMinigameFillGrid& game = Open<hom::HOMMinigameFillGrid>("FillgridInfo", kFillSprites);
  ASSERT_NE(editor_, nullptr);
  // Kept to be compared after the pick, because the text names the sprites in use.
  const std::string help = editor_->GetHelpText();
  EXPECT_EQ(HelpLines(help),
            (std::vector<std::string>{"Editor Help [H]:", "(ARROWS): move grid",
                                      "(CTRL + ARROWS): adjust space between items",
                                      "(LMB): add item change item type", "(RMB): delete item",
                                      "(E): set sprite for unfilled items", "(F): set sprite for filled items",
                                      "(B): set sprite for block items", "(A): set sprite for arrows", "(F9): Save",
                                      "(F10): Load", "Unfilled item sprite: cells/free.png",
                                      "Filled item sprite: cells/fill.png", "Block item sprite: cells/block.png"}));

  Press('F');
  auto* brush = dynamic_cast<hom::HOMGridSpriteBrush*>(editor_->GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetKind(), 1);
  EXPECT_EQ(brush->GetName(), "SetSpriteFill");
  editor::EditorPanel* panel = editor_->GetPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTitle(), "Sprites");
  ASSERT_EQ(panel->GetEntries(), (std::vector<std::string>{"cells/fill.png", "cells/gold.png"}));
  // Entries count from 0, so this picks the gold sprite. Choose reports whether there was such an
  // entry.
  ASSERT_TRUE(panel->Choose(1));
  EXPECT_EQ(game.GetSprite(1), "cells/gold.png");
  // Both filled cells take the new image at once, before any tick, while the block at (2, 2) keeps
  // its own.
  EXPECT_EQ(board_.ItemAt(game, 1, 1)->GetImage(), "cells/gold.png");
  EXPECT_EQ(board_.ItemAt(game, 3, 3)->GetImage(), "cells/gold.png");
  EXPECT_EQ(board_.ItemAt(game, 2, 2)->GetImage(), "cells/block.png");
  // The finished brush is dropped by the time this tick is over, so the brush pointer above must
  // not be used again and is fetched anew below.
  game.Tick(0.02f);
  EXPECT_EQ(editor_->GetBrush(), nullptr) << "the pick finishes the brush";
  // The help still names cells/fill.png for filled items although the game now uses
  // cells/gold.png.
  EXPECT_EQ(editor_->GetHelpText(), help);

  // The other keys' kinds.
  for (const auto& [key, kind] : {std::pair<int, int>{'E', 0}, {'B', 2}, {'A', 3}}) {
    // No sprite is picked between the presses, so a key also has to replace a brush that is still
    // open.
    Press(key);
    brush = dynamic_cast<hom::HOMGridSpriteBrush*>(editor_->GetBrush());
    ASSERT_NE(brush, nullptr) << key;
    EXPECT_EQ(brush->GetKind(), kind) << key;
  }
}

TEST_F(GridEditorTest, ThePicrossEditorTakesItsSpritesFromItsOwnScriptWithItsOwnKindsAndHelp) {
  // This script lists the gold sprite alone. The panel's single entry further down therefore shows
  // which script was read.
  dir_.Write("picross/sprites.lua", "Sprites = { { Name = 'cells/gold.png' } }");
  hom::HOMMinigamePicross& game = Open<hom::HOMMinigamePicross>("Grid", kPicrossSprites);
  ASSERT_NE(dynamic_cast<hom::HOMPicrossEditor*>(editor_), nullptr);
  EXPECT_EQ(editor_->GetAutosaveName(), "picross_autosave");
  EXPECT_EQ(HelpLines(editor_->GetHelpText()),
            (std::vector<std::string>{"Editor Help [H]:", "(ARROWS): move grid",
                                      "(CTRL+ARROWS): change spacing between items",
                                      "(LMB): add item or change item type", "(RMB): delete item",
                                      "(E): set sprite for empty items (optional)",
                                      "(F): set sprite for filled items (required)",
                                      "(B): set sprite for block items (optional)", "(F9): Save", "(F10): Load",
                                      "Do set filled sprite (F) before adding items!"}));
  // Filled is kind 0 and empty kind 1 here, the reverse of the fill grid, so the same key must
  // give a different number in this editor.
  for (const auto& [key, kind] : {std::pair<int, int>{'E', 1}, {'F', 0}, {'B', 2}}) {
    Press(key);
    auto* brush = dynamic_cast<hom::HOMGridSpriteBrush*>(editor_->GetBrush());
    ASSERT_NE(brush, nullptr) << key;
    EXPECT_EQ(brush->GetKind(), kind) << key;
  }
  // With no brush for this key, the block brush of kind 2 from the last round of the loop stays in
  // place.
  Press('A');
  EXPECT_EQ(dynamic_cast<hom::HOMGridSpriteBrush*>(editor_->GetBrush())->GetKind(), 2) << "no arrow brush";
  Press('F');
  ASSERT_EQ(editor_->GetPanel()->GetEntries(), std::vector<std::string>{"cells/gold.png"});
  editor_->GetPanel()->Choose(0);
  EXPECT_EQ(game.GetSprite(0), "cells/gold.png");
}

TEST_F(GridEditorTest, ASpriteScriptThatDoesNotRunLeavesThePanelEmptyAndNothingChanges) {
  // The table is never closed, so Lua rejects the script before running any of it.
  dir_.Write("collection/sprites.lua", "Sprites = {");
  hom::HOMMinigameFillGrid& game = Open<hom::HOMMinigameFillGrid>("FillgridInfo", kFillSprites);
  Press('F');
  ASSERT_NE(editor_->GetPanel(), nullptr);
  EXPECT_TRUE(editor_->GetPanel()->GetEntries().empty());
  // With no entries even index 0 is out of range, and the refused choice leaves the filled sprite
  // as the layout set it.
  EXPECT_FALSE(editor_->GetPanel()->Choose(0));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unable to load Script from collection/sprites.lua!"));
  EXPECT_EQ(game.GetSprite(1), "cells/fill.png");
}

// A grid game that never made its board.
class BoardlessGame : public hom::HOMMinigameGrid {
 public:
  // SetGrid is not called here, so the game stays without a board and the editor's tools have to
  // cope with a missing grid.
  BoardlessGame() : HOMMinigameGrid(nullptr) {}
  bool CheckGameOver() override { return false; }
  void OnWin() override {}
};

// A board that takes any spacing, zero included.
class AnySpacingGrid : public hom::HOMMinigameItemGrid {
 public:
  // Stores the value unchecked, where the fill grid's own board refuses zero. This makes the exact
  // number the editor asks for visible.
  void SetSpacing(const Vec2& spacing) override { spacing_ = spacing; }
};

class AnySpacingGame : public BoardlessGame {
 public:
  // The base class leaves the board out, so it is set here and the game takes ownership of it.
  AnySpacingGame() { SetGrid(std::make_unique<AnySpacingGrid>()); }
};

TEST_F(GridEditorTest, CtrlArrowsAskForASpacingOfZeroExactlyOnceAComponentFallsBelowTheSmallest) {
  AnySpacingGame game;
  // Built directly on the game without a maker, and the keys go straight to OnKeyDown, so the
  // keyboard manager plays no part in this test.
  HOMGridEditor editor(game);
  struct Case {
    Vec2 start;
    int key;
    int presses;
    Vec2 expected;
  };
  // From 0.0015 one press leaves 0.0005, and a second would give -0.0005 and becomes 0. From
  // 0.001005 the rest is 0.000005, still positive but below the smallest spacing, so it becomes 0
  // as well. Starting at 0, a growing press gives 0.001, so zero is not a dead end. The other
  // component stays as it was.
  const std::vector<Case> cases = {
      {Vec2(0.0015f, 0.0015f), VK_LEFT, 1, Vec2(0.0005f, 0.0015f)},
      {Vec2(0.0015f, 0.0015f), VK_LEFT, 2, Vec2(0.0f, 0.0015f)},
      {Vec2(0.0015f, 0.0015f), VK_UP, 2, Vec2(0.0015f, 0.0f)},
      {Vec2(0.001005f, 0.002f), VK_LEFT, 1, Vec2(0.0f, 0.002f)},
      {Vec2(0.0f, 0.0f), VK_RIGHT, 1, Vec2(0.001f, 0.0f)},
      {Vec2(0.0f, 0.0f), VK_DOWN, 3, Vec2(0.0f, 0.003f)},
  };
  SDL_SetModState(KMOD_LCTRL);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " x" << c.presses << " from " << c.start.x << ", " << c.start.y);
    game.SetGridSpacing(c.start);
    for (int i = 0; i < c.presses; ++i) editor.OnKeyDown(c.key);
    EXPECT_NEAR(game.GetGridSpacing().x, c.expected.x, 1e-7f);
    EXPECT_NEAR(game.GetGridSpacing().y, c.expected.y, 1e-7f);
    // The tolerance above would accept a tiny remainder, so an expected zero is compared exactly
    // too.
    if (c.expected.x == 0.0f) {
      EXPECT_EQ(game.GetGridSpacing().x, 0.0f);
    }
    if (c.expected.y == 0.0f) {
      EXPECT_EQ(game.GetGridSpacing().y, 0.0f);
    }
  }
  SDL_SetModState(KMOD_NONE);
}

TEST_F(GridEditorTest, WithoutABoardEveryToolOfTheEditorDoesNothing) {
  BoardlessGame game;
  HOMGridEditor editor(game);
  // The calls from here on pass if they return without touching the missing board. The
  // expectations at the end add that no spacing, cell or sprite came into being.
  editor.ResetRepeatTimer();
  editor.Update(0.02f);
  SDL_SetModState(KMOD_LCTRL);
  editor.OnKeyDown(VK_LEFT);
  SDL_SetModState(KMOD_NONE);
  editor.OnKeyDown(VK_RIGHT);
  editor.OnMouseUp(kLeft, Vec2(0.5f, 0.5f));
  editor.OnMouseUp(kRight, Vec2(0.5f, 0.5f));
  editor.OnMouseWheel(1, Vec2(0.5f, 0.5f));
  editor.Render(Vec2(), 1.0f);
  EXPECT_EQ(game.GetGridSpacing().x, 0.0f);
  EXPECT_TRUE(game.GetCellHandles().empty());
  EXPECT_EQ(game.GetSprite(0), "");
}

// Developer mode, in which the holder's editor key opens the game's editor.
class DeveloperOptions : public hom::HOMSysOpt {
 public:
  bool IsDeveloperMode() override { return true; }
};

TEST_F(GridEditorTest, InDeveloperModeTheHoldersEditorKeyOpensTheEditorAndThatPressDoesNotReachIt) {
  DeveloperOptions options;
  board_.WriteLayout("FillgridInfo", kBoard, kFillSprites);
  // The holder class is given a bare pointer to this table, so records has to live until the table
  // is unset at the end of the test.
  const std::unique_ptr<hom::MinigameData> records =
      WriteAndReadTable<hom::MinigameData>(dir_, "{ { Name = 'board1', Type = 'fillgrid', Rounds = 1 } }");
  hom::HOMMinigameHolder::UseMinigameTable(records.get());
  // The factory needs to know the type 'fillgrid' before the holder can make the game that the
  // record names.
  hom::RegisterFillGridGame(hom::HOMMinigameFactory::Instance());
  {
    // The inner scope destroys the holder, and its game with it, before the manager, the factory
    // and the table are reset.
    hom::HOMMinigameHolder holder(&board_.room);
    ASSERT_TRUE(holder.Open("board1"));
    holder.Start();
    // The window's press goes to the holder, then to every keyboard listener, the new editor's
    // among them.
    holder.OnKeyDown(kEditorKey);
    // This is the second delivery of one physical press. The editor made by the first is already
    // listening and has to ignore it.
    input::KeyboardManager::Instance().KeyDown(kEditorKey);
    ASSERT_NE(editor_, nullptr);
    EXPECT_TRUE(holder.GetMinigame()->IsEditorOpen());
    EXPECT_FALSE(editor_->IsClosing()) << "the press that opened it";
    // The release and the tick end the opening phase, so the next press of the same key is taken
    // as a request to close.
    input::KeyboardManager::Instance().KeyUp(kEditorKey);
    holder.Tick(0.02f);
    Press(kEditorKey);
    EXPECT_TRUE(editor_->IsClosing());
    // The close takes effect here: the game deletes its editor, and editor_ must not be read after
    // this.
    holder.Tick(0.02f);
    EXPECT_FALSE(holder.GetMinigame()->IsEditorOpen());
    holder.Close();
  }
  hom::HOMMinigameManager::Instance().Reset();
  hom::HOMMinigameFactory::Instance().Reset();
  hom::HOMMinigameHolder::UseMinigameTable(nullptr);
}

TEST(GridEditorInstallTest, TheEditorLibraryInstallsTheGridAndSwapLinksEditorsMakers) {
  // This test stands outside the fixture, whose constructor puts in wrapped makers of its own.
  // Here the library's real installation is what fills the table.
  editor::InstallEditorTools();
  for (const char* key : {"fillgrid", "picross", "linkswap"}) EXPECT_TRUE(minigames::MinigameEditors::Has(key)) << key;
  // The makers and the developer tools are kept for the whole process, so both are taken out again
  // for the tests that follow.
  minigames::MinigameEditors::Reset();
  hom::HOMDevTools::Reset();
}

}  // namespace grid_editor_test
