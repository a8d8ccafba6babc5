/*
 * Edits the board of the swap-links game directly through the game's own methods, keeping no copy
 * of the layout. Arrow keys shift the board, the wheel steps a cell's value, and the mouse buttons
 * add, change, rotate, lock or remove pieces. Sprite keys work differently: each starts a
 * short-lived brush that opens a sprite panel, assigns the chosen name to one kind of piece and
 * then finishes.
 */
#include "editor/minigames/hom_swaplinks_editor.h"

#include <utility>

#include "editor/editor_panel.h"
#include "editor/minigames/minigame_editor_keys.h"
#include "hom/familybases/hom_minigame_gridset.h"
#include "minigames/swaps/hom_minigame_swaplinks.h"

namespace hom {

namespace {

constexpr const char* kSwapAutosave = "swap_autosave";
constexpr const char* kSwapFolder = "layouts";
constexpr const char* kSwapExtension = "lua";
constexpr const char* kSwapSpritePanelTitle = "Sprites";
constexpr const char* kSwapSpriteScript = "swap/sprites.lua";

constexpr const char* kSwapLinksHelp =
    "Editor Help [H]:\t\t\t\t\t\t\n"
    "(ARROWS): move grid\t\t\t\t\t\n"
    "(LMB): add item or change item type\t\t\t\n"
    "(CTRL+LMB): rotate items\t\t\t\t\n"
    "(ALT+LMB): lock/unlock items\t\t\t\t\n"
    "(RMB): delete item\t\t\t\t\t\n"
    "(I): set sprite for line items(up+down)\t\t\n"
    "(L): set sprite for turn items (up+right)\t\t\n"
    "(T): set sprite for T-cross items (left+down+right)\n"
    "(X): set sprite for cross items (left+up+right+down)\n"
    "(B): set sprite for block items\t\t\t\n"
    "(S): set sprite for start item (up)\t\t\t\n"
    "(O): set sprite for stop item (up)\t\t\t\n"
    "(1): set sprite for custom item 1\t\t\t\n"
    "(2): set sprite for custom item 2\t\t\t\n"
    "(F9): Save\t\t\t\t\t\t\n"
    "(F10): Load\t\t\t\t\t\t\n"
    "Do set block sprite (B) before adding items!\t\n";


// The last number is the piece kind handed to SetKindSprite: pressing T starts the brush for kind
// 2, and the chosen sprite is set for that kind. The keys are repeated in the help text above, so
// both have to change together.
constexpr MinigameSpriteBrush kSwapLinksBrushes[] = {
    {"SetSpriteLine", 'I', 0},   {"SetSpriteTurn", 'L', 1},    {"SetSpriteTCross", 'T', 2},
    {"SetSpriteCross", 'X', 3},  {"SetSpriteBlock", 'B', 4},   {"SetSpriteStart", 'S', 5},
    {"SetSpriteStop", 'O', 6},   {"SetSpriteCustom1", '1', 7}, {"SetSpriteCustom2", '2', 8}};

}  // namespace

HOMSwapLinksEditor::HOMSwapLinksEditor(HOMMinigameSwapLinks& game) : HOMMinigameEditorMain(game), swapLinks_(game) {
  SetAutosaveName(kSwapAutosave);
  SetFileExtension(kSwapExtension);
  SetFileFolder(kSwapFolder);
  SetHelpText(kSwapLinksHelp);
  for (const MinigameSpriteBrush& entry : kSwapLinksBrushes) {
    // Copied into a local so that the creator carries its own value; it runs long after this loop,
    // when the key is pressed.
    const int kind = entry.kind;
    RegisterBrush(entry.name, entry.key, [this, kind](editor::EditorMain*) -> std::unique_ptr<editor::EditorBrush> {
      return std::make_unique<HOMSwapLinksSpriteBrush>(this, kind);
    });
  }
}

void HOMSwapLinksEditor::Render(const Vec2& origin, float scale) {
  HOMMinigameEditorMain::Render(origin, scale);
  swapLinks_.RenderDebug(origin, scale);
}

void HOMSwapLinksEditor::OnKeyDown(int key) {
  // A press moves the board once, whatever the base then does with the key.
  HOMSwapLinkGrid* board = swapLinks_.GetGrid();
  // Without a board the arrow has nothing to move, and the key still goes on to the base.
  if (board && IsArrowKey(key)) board->SetOffset(board->GetOffset() + ArrowKeyStep(key, kBoardStep));
  HOMMinigameEditorMain::OnKeyDown(key);
}

void HOMSwapLinksEditor::OnMouseWheel(int delta, const Vec2& position) {
  // Only the sign of the delta counts, so one event of 240 steps the value by 1, just as 120 does.
  swapLinks_.StepCellValue(position, delta > 0 ? 1 : -1);
}

bool HOMSwapLinksEditor::OnLeftClick(const Vec2& position) {
  // Ctrl is tested before Alt, so holding both rotates.
  if (editor::EditorBrush::IsCtrlDown()) {
    HOMSwapLinkGrid* board = swapLinks_.GetGrid();
    HOMMinigameGridSet::GridCell* cell = board ? board->CellAtPoint(position) : nullptr;
    HOMSwapLinkPiece* tile = cell ? swapLinks_.GetTile(cell->item.Get()) : nullptr;
    // No board, no cell under the pointer or no tile in the cell all end here, reporting the click
    // as unhandled; a Ctrl click never adds a piece.
    if (!tile) return false;
    swapLinks_.RotatePiece(tile);
    return true;
  }
  if (editor::EditorBrush::IsAltDown()) return swapLinks_.ToggleLockAt(position);
  // The order matters: a piece is added only when cycling reports that it changed nothing, so a
  // single click cannot do both.
  return swapLinks_.CycleKindAt(position) || swapLinks_.AddPieceAt(position);
}

bool HOMSwapLinksEditor::OnRightClick(const Vec2& position) { return swapLinks_.RemovePieceAt(position); }

HOMSwapLinksSpriteBrush::HOMSwapLinksSpriteBrush(HOMSwapLinksEditor* editor, int kind)
    : EditorBrush(editor), swapEditor_(editor), kind_(kind) {
  // The panel is opened by the constructor, so starting the brush is enough to show the choice;
  // the brush passes itself along with the title.
  editor->OpenSpritePanel(this, kSwapSpritePanelTitle)->LoadFromScript(kSwapSpriteScript, true);
}

void HOMSwapLinksSpriteBrush::SetSelection(const std::string& name) {
  swapEditor_->GetSwapLinks().SetKindSprite(kind_, name);
  // One choice ends the brush, so setting another sprite takes another key press.
  SetFinished();
}

std::unique_ptr<HOMMinigameEditor> MakeSwapLinksEditor(HOMMinigameBase& game) {
  // The editor keeps a reference to this game, so the game has to outlive it; a game of another
  // type yields null and no editor.
  auto* swapLinks = dynamic_cast<HOMMinigameSwapLinks*>(&game);
  if (!swapLinks) return nullptr;
  return HOMMinigameEditorMain::Opened(std::make_unique<HOMSwapLinksEditor>(*swapLinks));
}

}  // namespace hom
