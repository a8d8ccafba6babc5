// The swap-links game's layout editor on a 3 × 3 board of 0.1 cells from (0.1, 0.2): tiles
// added, turned, locked, changed and deleted with the pointer and its modifiers, the wheel on a
// cell, the board moved by the arrows once per press, the sprite brushes (the block sprite's
// size becoming the cells'), the help text, and keys after closing.
#include "editor/minigames/hom_swaplinks_editor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/editor_panel.h"
#include "editor/run_state.h"
#include "hom/items/hom_item_factory.h"
#include "minigames/minigame_editors.h"
#include "minigames/swaps/hom_minigame_swaplinks.h"
#include "platform/win32/win32_keyboard.h"
#include "tests/editor/minigames/minigame_editor_helpers.h"
#include "tests/minigames/swaps/swap_fixture.h"
#include "tests/support/fake_minigame_holder.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace swaplinks_editor_test {

using hom::HOMMinigameSwapLinks;
using hom::HOMSwapLinkPiece;
using hom::HOMSwapLinksEditor;

// The arrows test presses this key to bring the editor to its closing state.
constexpr int kEditorKey = 112;
// Button numbers for OnMouseUp: the left one adds, changes, turns or locks a tile depending on the
// modifiers, and the right one deletes it.
constexpr int kLeft = 0;
constexpr int kRight = 1;

// A line across at (1, 0) and a block at (0, 2), the nine kinds' sprites 80 × 60 pixels.
constexpr const char* kPipeBoard =
    "Grid = { Width = 3, Height = 3, Offset = { 0.1, 0.2 }, Spacing = { 0, 0 }, line = 'pipes/line.png', "
    "turn = 'pipes/turn.png', tcross = 'pipes/tcross.png', cross = 'pipes/cross.png', block = 'pipes/block.png', "
    "start = 'pipes/start.png', stop = 'pipes/stop.png', custom1 = 'pipes/custom1.png', custom2 = 'pipes/custom2.png', "
    "Items = { { Node = 'line', X = 1, Y = 0, Rot = 1 }, { Node = 'block', X = 0, Y = 2 } } }";
// A board that names no sprite: it does not load, but its cells are there, as large as those of
// the board loaded before.
constexpr const char* kBareBoard = "Grid = { Width = 3, Height = 3, Offset = { 0.1, 0.2 }, Spacing = { 0, 0 } }";

// Most of what these tests use sits in process-wide instances, such as the sprite set, the item
// factory and the editor makers. The constructor fills them before a game exists, and the
// destructor empties them again so that nothing reaches the next test.
class SwapLinksEditorTest : public swap_test::SwapFixture {
 protected:
  SwapLinksEditorTest() {
    editor::ResetEditorState();
    // SDL keeps one modifier state for the whole process. A Ctrl or Alt left over from elsewhere
    // would make a plain release turn or lock a tile instead of changing it.
    SDL_SetModState(KMOD_NONE);
    // These names must match the pictures in kPipeBoard. On the 800 × 600 screen, 80 × 60 pixels
    // give 80 / 800 = 0.1 and 60 / 600 = 0.1, the cell size that Middle counts on.
    for (const char* kind : {"line", "turn", "tcross", "cross", "block", "start", "stop", "custom1", "custom2"}) {
      graphics_.AddImage(std::string("pipes/") + kind + ".png", 80, 60);
    }
    // A size unlike the 80 × 60 of the others, so that choosing this sprite visibly changes the
    // cells.
    graphics_.AddImage("pipes/square.png", 64, 64);
    // Name and image file are the same string, so the entry chosen in the panel can be compared
    // directly with a tile's GetImage.
    for (const char* name : {"pipes/square.png", "pipes/line.png"}) {
      ui::SpriteDesc desc;
      desc.name = name;
      desc.imageFile = name;
      ui::SpriteSet::Instance().AddSprite(desc);
    }
    data_.Write("framework/editor_panel.ui", kMinigameSpritePanelFile);
    // The order of this list is the order of the panel's entries, so Choose(0) takes
    // pipes/square.png.
    data_.Write("swap/sprites.lua", "Sprites = { { Name = 'pipes/square.png' }, { Name = 'pipes/line.png' } }");
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* owner) { return std::make_unique<FakeItem>(owner); });
    // The maker notes the editor's address and then hands ownership to the game, so editor_ is
    // only borrowed. It captures this, which is why the destructor resets the makers while the
    // fixture is still there.
    minigames::MinigameEditors::Install("linkswap", [this](hom::HOMMinigameBase& game) {
      std::unique_ptr<hom::HOMMinigameEditor> made = hom::MakeSwapLinksEditor(game);
      editor_ = dynamic_cast<HOMSwapLinksEditor*>(made.get());
      return made;
    });
    // Open writes layouts/pipes_001.lua and loads whatever GetLayoutFileName returns, so this name
    // and that path have to agree.
    record_.Name = "pipes";
    record_.Type = "linkswap";
    record_.ItemList.clear();
  }
  ~SwapLinksEditorTest() override {
    // The game goes first, while the factory, panels and sprites it was built with are still in
    // place. The editor belongs to it, so editor_ must not be used after this.
    links_.reset();
    minigames::MinigameEditors::Reset();
    hom::HOMItemFactory::Instance().Reset();
    ui::UIManager::Instance().RemoveAllPanels();
    ui::SpriteSet::Instance().Reset();
    FontManager::Instance().Shutdown();
    SDL_SetModState(KMOD_NONE);
    editor::ResetEditorState();
  }

  // The game over the board, with its editor opened past the opening frame.
  HOMMinigameSwapLinks& Open(const std::string& board) {
    // The file is written twice. The full board loads first and gives the cells their size; the
    // board under test then replaces it, to be read when the editor opens. Without the first load,
    // kBareBoard would have no cell size to keep.
    data_.Write("layouts/pipes_001.lua", kPipeBoard);
    links_ = std::make_unique<HOMMinigameSwapLinks>(&room_);
    links_->SetHolder(&holder_);
    links_->Setup(&record_);
    holder_.game = links_.get();
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and this
    // one returns the game.
    EXPECT_TRUE(links_->Load(links_->GetLayoutFileName()));
    data_.Write("layouts/pipes_001.lua", board);
    links_->ToggleEditor(true);
    links_->Tick(0.01f);
    return *links_;
  }
  static void Press(int key) {
    // Down and up follow each other with no frame between, so whatever a test sees right after
    // Press came from the key event itself and not from a Tick.
    input::KeyboardManager::Instance().KeyDown(key);
    input::KeyboardManager::Instance().KeyUp(key);
  }
  static Vec2 Middle(int column, int row) {
    // Middle(1, 0) is (0.1 + 0.1 × 1.5, 0.2 + 0.1 × 0.5) = (0.25, 0.25). The numbers are fixed and
    // do not follow the grid, but a board moved by a few thousandths still has this point in the
    // same cell.
    return Vec2(0.1f + 0.1f * (static_cast<float>(column) + 0.5f), 0.2f + 0.1f * (static_cast<float>(row) + 0.5f));
  }
  HOMSwapLinkPiece* Tile(int column, int row) const {
    hom::HOMMinigameGridSet::GridCell* cell = links_->GetGrid()->CellAtPoint(Middle(column, row));
    // Null means either that no cell lies at the point or that the cell holds no tile.
    return cell ? links_->GetTile(cell->item.Get()) : nullptr;
  }
  void ReleaseWith(SDL_Keymod modifiers, int column, int row) {
    // The modifiers are set only around the release, so the next pointer call starts from none.
    SDL_SetModState(modifiers);
    editor_->OnMouseUp(kLeft, Middle(column, row));
    SDL_SetModState(KMOD_NONE);
  }

  GameHolder holder_;
  std::unique_ptr<HOMMinigameSwapLinks> links_;
  // Null until the installed maker has run, and also when it made another type of editor, so the
  // tests assert it before use.
  HOMSwapLinksEditor* editor_ = nullptr;
};

TEST_F(SwapLinksEditorTest, TheReleaseTurnsWithCtrlLocksWithAltChangesOrAddsAndTheRightButtonDeletes) {
  HOMMinigameSwapLinks& game = Open(kPipeBoard);
  ASSERT_NE(editor_, nullptr);
  EXPECT_EQ(editor_->GetAutosaveName(), "swap_autosave");
  EXPECT_EQ(editor_->GetFileFolder(), "layouts");
  HOMSwapLinkPiece* line = Tile(1, 0);
  ASSERT_NE(line, nullptr);
  // The turns are checked against the loaded step, modulo 4, so a step of 3 would go on to 0.
  const int step = line->rotationStep;

  ReleaseWith(static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LALT), 1, 0);
  EXPECT_EQ(line->rotationStep, (step + 1) % 4) << "Ctrl wins";
  EXPECT_FALSE(line->locked);
  // Alt flips the lock and leaves the rotation alone; the same release again unlocks the tile.
  ReleaseWith(KMOD_LALT, 1, 0);
  EXPECT_TRUE(line->locked);
  EXPECT_EQ(line->rotationStep, (step + 1) % 4);
  ReleaseWith(KMOD_LALT, 1, 0);
  EXPECT_FALSE(line->locked);
  // A plain release on a taken cell moves its tile to the next kind, here from line to turn, and
  // swaps the picture. The piece itself stays, so the pointer taken before is still good and the
  // count is still 2.
  ReleaseWith(KMOD_NONE, 1, 0);
  EXPECT_EQ(line->kind, HOMMinigameSwapLinks::kTurn);
  EXPECT_EQ(line->item.Get()->GetImage(), "pipes/turn.png");
  ASSERT_EQ(game.GetPieces().size(), 2u);

  // Modifiers on an empty cell do nothing; a plain release adds a block tile.
  ReleaseWith(KMOD_LCTRL, 2, 2);
  ReleaseWith(KMOD_LALT, 2, 2);
  EXPECT_EQ(Tile(2, 2), nullptr);
  ReleaseWith(KMOD_NONE, 2, 2);
  ASSERT_NE(Tile(2, 2), nullptr);
  EXPECT_EQ(Tile(2, 2)->kind, HOMMinigameSwapLinks::kBlock);
  EXPECT_EQ(Tile(2, 2)->item.Get()->GetImage(), "pipes/block.png");
  EXPECT_EQ(game.GetPieces().size(), 3u);

  hom::HOMMinigameGridSet::GridCell* cell = game.GetGrid()->CellAtPoint(Middle(0, 2));
  const int value = cell->value;
  // An amount of 2 counts as one step: +1 - 1 - 1 leaves the value one lower. Adding the raw
  // amounts, 2 - 1 - 1, would leave it unchanged.
  editor_->OnMouseWheel(2, Middle(0, 2));
  editor_->OnMouseWheel(-1, Middle(0, 2));
  editor_->OnMouseWheel(-1, Middle(0, 2));
  EXPECT_EQ(cell->value, value - 1);

  editor_->OnMouseUp(kRight, Middle(2, 2));
  EXPECT_EQ(Tile(2, 2), nullptr);
  EXPECT_EQ(game.GetPieces().size(), 2u);
  // The cell was just emptied. No result is checked, only that the wheel over a cell without a
  // tile gets through.
  editor_->OnMouseWheel(1, Middle(2, 2));
}

TEST_F(SwapLinksEditorTest, ArrowsMoveTheBoardOncePerPressAndNotAfterTheEditorClosed) {
  HOMMinigameSwapLinks& game = Open(kPipeBoard);
  ASSERT_NE(editor_, nullptr);
  input::KeyboardManager& keys = input::KeyboardManager::Instance();
  // The key stays down for five frames, yet the board moves a single step, from 0.1 to 0.101. A
  // step per frame would end at 0.105.
  keys.KeyDown(VK_RIGHT);
  for (int frame = 0; frame < 5; ++frame) {
    keys.Update();
    game.Tick(0.02f);
  }
  keys.KeyUp(VK_RIGHT);
  EXPECT_FLOAT_EQ(game.GetGrid()->GetOffset().x, 0.101f);
  // Up lowers y by 0.001 a press: 0.2 - 0.002 = 0.198.
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_FLOAT_EQ(game.GetGrid()->GetOffset().y, 0.198f);
  ASSERT_NE(Tile(1, 0), nullptr);
  EXPECT_FLOAT_EQ(Where(Tile(1, 0)->item.Get()).x, 0.201f) << "the tiles go with the board";
  // These presses undo the moves above, x from 0.101 to 0.1 and y from 0.198 to 0.2, so the check
  // after closing can expect exactly 0.1.
  Press(VK_LEFT);
  Press(VK_DOWN);
  Press(VK_DOWN);
  ASSERT_NE(Tile(1, 0), nullptr);

  Press(kEditorKey);
  EXPECT_TRUE(editor_->IsClosing());
  Press(VK_RIGHT);
  EXPECT_FLOAT_EQ(game.GetGrid()->GetOffset().x, 0.1f);
}

TEST_F(SwapLinksEditorTest, BeforeTheBlockSpriteNoTileIsMadeAndTheBlockSpriteSizesTheCells) {
  HOMMinigameSwapLinks& game = Open(kBareBoard);
  ASSERT_NE(editor_, nullptr);
  // The game makes no tile of a kind without a picture: the board stays empty.
  editor_->OnMouseUp(kLeft, Middle(0, 0));
  EXPECT_EQ(Tile(0, 0), nullptr);
  EXPECT_TRUE(game.GetPieces().empty());

  Press('B');
  auto* brush = dynamic_cast<hom::HOMSwapLinksSpriteBrush*>(editor_->GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetKind(), HOMMinigameSwapLinks::kBlock);
  EXPECT_EQ(brush->GetName(), "SetSpriteBlock");
  ASSERT_NE(editor_->GetPanel(), nullptr);
  EXPECT_EQ(editor_->GetPanel()->GetTitle(), "Sprites");
  ASSERT_EQ(editor_->GetPanel()->GetEntries(), (std::vector<std::string>{"pipes/square.png", "pipes/line.png"}));
  ASSERT_TRUE(editor_->GetPanel()->Choose(0));
  EXPECT_TRUE(brush->IsFinished());
  // 64 / 800 = 0.08 and 64 / 600 ≈ 0.107, where both were 0.1 before. The cell takes the picture's
  // own proportions and is not square on this scale.
  EXPECT_FLOAT_EQ(game.GetGrid()->GetCellSize().x, 64.0f / 800.0f);
  EXPECT_FLOAT_EQ(game.GetGrid()->GetCellSize().y, 64.0f / 600.0f);
  game.Tick(0.01f);
  // Middle still assumes 0.1 cells, but (0.15, 0.25) also lies in the resized first cell, which
  // spans 0.1 to 0.18 across and 0.2 to about 0.307 down.
  editor_->OnMouseUp(kLeft, Middle(0, 0));
  ASSERT_NE(Tile(0, 0), nullptr);
  EXPECT_EQ(Tile(0, 0)->item.Get()->GetImage(), "pipes/square.png");

  // Every key's kind; a kind outside the nine is refused.
  const std::vector<std::pair<int, int>> keys = {{'I', 0}, {'L', 1}, {'T', 2}, {'X', 3}, {'B', 4},
                                                 {'S', 5}, {'O', 6}, {'1', 7}, {'2', 8}};
  // No sprite is chosen between the presses, so each key also has to replace the brush the
  // previous one left unfinished.
  for (const auto& [key, kind] : keys) {
    Press(key);
    auto* made = dynamic_cast<hom::HOMSwapLinksSpriteBrush*>(editor_->GetBrush());
    ASSERT_NE(made, nullptr) << key;
    EXPECT_EQ(made->GetKind(), kind) << key;
  }
  // kKindCount is one past the last kind, the nearest value that must be refused. The brush still
  // finishes, so a refused choice does not leave it open.
  hom::HOMSwapLinksSpriteBrush outside(editor_, HOMMinigameSwapLinks::kKindCount);
  outside.SetSelection("pipes/line.png");
  EXPECT_TRUE(outside.IsFinished());
  EXPECT_EQ(game.GetSprite(HOMMinigameSwapLinks::kKindCount), "");
  // This check needs the bare board: under kPipeBoard the line kind would already have
  // pipes/line.png and the loop would fail.
  for (int kind = 0; kind < HOMMinigameSwapLinks::kKindCount; ++kind) {
    EXPECT_NE(game.GetSprite(kind), "pipes/line.png") << kind;
  }
}

TEST_F(SwapLinksEditorTest, TheHelpTextAsksForTheBlockSpriteFirst) {
  Open(kPipeBoard);
  ASSERT_NE(editor_, nullptr);
  // The whole list is compared, so order and wording both count. The closing reminder about the
  // block sprite appears even though this board already has one.
  EXPECT_EQ(HelpLines(editor_->GetHelpText()),
            (std::vector<std::string>{"Editor Help [H]:", "(ARROWS): move grid", "(LMB): add item or change item type",
                                      "(CTRL+LMB): rotate items", "(ALT+LMB): lock/unlock items", "(RMB): delete item",
                                      "(I): set sprite for line items(up+down)",
                                      "(L): set sprite for turn items (up+right)",
                                      "(T): set sprite for T-cross items (left+down+right)",
                                      "(X): set sprite for cross items (left+up+right+down)",
                                      "(B): set sprite for block items", "(S): set sprite for start item (up)",
                                      "(O): set sprite for stop item (up)", "(1): set sprite for custom item 1",
                                      "(2): set sprite for custom item 2", "(F9): Save", "(F10): Load",
                                      "Do set block sprite (B) before adding items!"}));
}

}  // namespace swaplinks_editor_test
