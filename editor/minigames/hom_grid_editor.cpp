/*
 * Provides the editors for grid minigames: a shared base that moves the board and edits its cells,
 * and two variants that add their own sprite brushes and help. Arrow keys, clicks and the wheel
 * change the game's grid directly. A sprite key instead creates a HOMGridSpriteBrush, which opens
 * a sprite panel and finishes once a sprite is picked. The Make functions check the game's type
 * before they build an editor.
 */
#include "editor/minigames/hom_grid_editor.h"

#include <cstdio>
#include <utility>

#include "editor/editor_panel.h"
#include "editor/minigames/minigame_editor_keys.h"
#include "hom/familybases/hom_minigame_grid.h"
#include "hom/familybases/hom_minigame_gridset.h"
#include "minigames/grids/hom_minigame_fillgrid.h"
#include "minigames/grids/hom_minigame_picross.h"

namespace hom {

namespace {

constexpr const char* kGridAutosave = "grid_autosave";
constexpr const char* kFillGridAutosave = "fillgrid_autosave";
constexpr const char* kPicrossAutosave = "picross_autosave";
constexpr const char* kGridFolder = "layouts";
constexpr const char* kGridExtension = "lua";
constexpr const char* kGridSpritePanelTitle = "Sprites";
constexpr size_t kSpriteLineSize = 512;

constexpr const char* kFillGridHelp =
    "Editor Help [H]:\t\t\t\t\t\t\n"
    "(ARROWS): move grid\t\t\t\t\t\n"
    "(CTRL + ARROWS): adjust space between items\t\n"
    "(LMB): add item change item type\t\t\t\n"
    "(RMB): delete item\t\t\t\t\t\n"
    "(E): set sprite for unfilled items\t\t\t\n"
    "(F): set sprite for filled items\t\t\t\n"
    "(B): set sprite for block items\t\t\t\n"
    "(A): set sprite for arrows\t\t\t\t\n"
    "(F9): Save\t\t\t\t\t\t\n"
    "(F10): Load\t\t\t\t\t\t\n";

constexpr const char* kPicrossHelp =
    "Editor Help [H]:\t\t\t\t\t\t\n"
    "(ARROWS): move grid\t\t\t\t\t\n"
    "(CTRL+ARROWS): change spacing between items\t\n"
    "(LMB): add item or change item type\t\t\t\n"
    "(RMB): delete item\t\t\t\t\t\n"
    "(E): set sprite for empty items (optional)\t\t\n"
    "(F): set sprite for filled items (required)\t\t\n"
    "(B): set sprite for block items (optional)\t\t\n"
    "(F9): Save\t\t\t\t\t\t\n"
    "(F10): Load\t\t\t\t\t\t\n"
    "Do set filled sprite (F) before adding items!\t\n";


// The last number is the cell kind handed to SetCellImage, and it differs between the two games: F
// sets kind 1 here but kind 0 in the picross table.
constexpr MinigameSpriteBrush kFillGridBrushes[] = {
    {"SetSpriteFree", 'E', 0}, {"SetSpriteFill", 'F', 1}, {"SetSpriteBlock", 'B', 2}, {"SetSpriteArrow", 'A', 3}};
constexpr MinigameSpriteBrush kPicrossBrushes[] = {
    {"SetSpriteFree", 'E', 1}, {"SetSpriteFill", 'F', 0}, {"SetSpriteBlock", 'B', 2}};

// The help's line naming a cell kind's sprite, as the game has it now.
std::string SpriteLine(const char* format, const std::string& sprite) {
  char line[kSpriteLineSize];
  // At most 511 characters fit beside the terminator; snprintf cuts a longer line instead of
  // overrunning the buffer.
  std::snprintf(line, sizeof(line), format, sprite.c_str());
  return line;
}

float ZeroBelowMinimum(float value) { return value < HOMGridEditor::kMinSpacing ? 0.0f : value; }

}  // namespace

HOMGridEditor::HOMGridEditor(HOMMinigameGrid& game) : HOMMinigameEditorMain(game), grid_(game) {
  SetAutosaveName(kGridAutosave);
  SetFileExtension(kGridExtension);
  SetFileFolder(kGridFolder);
}

void HOMGridEditor::RegisterSpriteBrush(const std::string& name, int key, int kind) {
  // The kind is captured by value because the factory runs long after this call has returned. It
  // uses this rather than its argument, as the brush needs a HOMGridEditor.
  RegisterBrush(name, key, [this, kind](editor::EditorMain*) -> std::unique_ptr<editor::EditorBrush> {
    return std::make_unique<HOMGridSpriteBrush>(this, kind);
  });
}

void HOMGridEditor::Render(const Vec2& origin, float scale) {
  HOMMinigameEditorMain::Render(origin, scale);
  grid_.RenderDebug(origin, scale);
}

void HOMGridEditor::MoveGrid(const Vec2& delta) {
  HOMMinigameItemGrid* board = grid_.GetGrid();
  if (!board) return;
  // Without Ctrl the board moves; with Ctrl the same step changes the spacing. Each axis drops to
  // 0 on its own when it falls below kMinSpacing, and a value exactly at the minimum is kept.
  if (!editor::EditorBrush::IsCtrlDown()) {
    grid_.SetGridOffset(board->GetOffset() + delta);
    return;
  }
  const Vec2 spacing = grid_.GetGridSpacing() + delta;
  grid_.SetGridSpacing(Vec2(ZeroBelowMinimum(spacing.x), ZeroBelowMinimum(spacing.y)));
}

void HOMGridEditor::OnKeyDown(int key) {
  // A press moves the board once, whatever the base then does with the key; held arrows only
  // reach the brush.
  if (IsArrowKey(key)) MoveGrid(ArrowKeyStep(key, HOMGridEditor::kGridStep));
  HOMMinigameEditorMain::OnKeyDown(key);
}

// Only the sign of the wheel delta counts, so 120 and 240 both step the cell up by one.
void HOMGridEditor::OnMouseWheel(int delta, const Vec2& position) { grid_.StepCellValue(position, delta > 0 ? 1 : -1); }

bool HOMGridEditor::OnLeftClick(const Vec2& position) {
  // An occupied cell changes its kind and never takes a second item.
  return grid_.ToggleCellAt(position) || grid_.AddCellAt(position);
}

bool HOMGridEditor::OnRightClick(const Vec2& position) { return grid_.RemoveCellAt(position); }

HOMFillGridEditor::HOMFillGridEditor(HOMMinigameGrid& game) : HOMGridEditor(game) {
  // Replaces the autosave name set by the base constructor; the folder and extension from there
  // stay.
  SetAutosaveName(kFillGridAutosave);
  for (const MinigameSpriteBrush& entry : kFillGridBrushes) RegisterSpriteBrush(entry.name, entry.key, entry.kind);
  // The sprites as they are now: a later pick does not change the help.
  SetHelpText(std::string(kFillGridHelp) + SpriteLine("Unfilled item sprite: %s\n", game.GetSprite(0)) +
              SpriteLine("Filled item sprite: %s\n", game.GetSprite(1)) +
              SpriteLine("Block item sprite: %s\n", game.GetSprite(2)));
}

HOMPicrossEditor::HOMPicrossEditor(HOMMinigameGrid& game) : HOMGridEditor(game) {
  SetAutosaveName(kPicrossAutosave);
  for (const MinigameSpriteBrush& entry : kPicrossBrushes) RegisterSpriteBrush(entry.name, entry.key, entry.kind);
  SetHelpText(kPicrossHelp);
}

// Opens the panel for this brush and fills it with every sprite script the game names, separated
// by "|" or ",".
HOMGridSpriteBrush::HOMGridSpriteBrush(HOMGridEditor* editor, int kind)
    : EditorBrush(editor), gridEditor_(editor), kind_(kind) {
  editor::SpriteSetPanel* panel = editor->OpenSpritePanel(this, kGridSpritePanelTitle);
  const std::string scripts = editor->GetGridGame().GetSpriteFile();
  size_t start = 0;
  // "a|b,c" loads a, b and c, and the empty piece in "a||b" is skipped. The test allows start to
  // equal the size: after a trailing separator substr then returns an empty piece, which is valid
  // and loads nothing.
  while (start <= scripts.size()) {
    const size_t end = scripts.find_first_of("|,", start);
    const std::string script = scripts.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!script.empty()) panel->LoadFromScript(script, true);
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void HOMGridSpriteBrush::SetSelection(const std::string& name) {
  // A pick applies to the whole cell kind, and the brush then ends, so each further pick needs the
  // key again.
  gridEditor_->GetGridGame().SetCellImage(kind_, name);
  SetFinished();
}

std::unique_ptr<HOMMinigameEditor> MakeFillGridEditor(HOMMinigameBase& game) {
  auto* fillGrid = dynamic_cast<HOMMinigameFillGrid*>(&game);
  // Casting the address gives null for another kind of game, where casting the reference would
  // throw; the caller then gets no editor.
  if (!fillGrid) return nullptr;
  return HOMMinigameEditorMain::Opened(std::make_unique<HOMFillGridEditor>(*fillGrid));
}

std::unique_ptr<HOMMinigameEditor> MakePicrossEditor(HOMMinigameBase& game) {
  auto* picross = dynamic_cast<HOMMinigamePicross*>(&game);
  if (!picross) return nullptr;
  return HOMMinigameEditorMain::Opened(std::make_unique<HOMPicrossEditor>(*picross));
}

}  // namespace hom
