/*
 * Turns keys, clicks and held arrows into calls on the running tangram game, which owns the
 * selection that the editor works on. HandleKey serves single presses, Update polls the arrows,
 * and OnMouseUp toggles the cells. Editing the grid spans several frames: EditGrid clears the
 * pieces, opens the grid's editor as a child and sets gridEdited_, and the first Update without
 * that child rebuilds the layout and clears the flag. While a child is open or the editor is
 * closing, none of these paths touches the game.
 */
#include "editor/minigames/hom_minigame_tanagram_editor.h"

#include <string>
#include <vector>

#include "editor/sub_editor.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "minigames/tangram/hom_tanagram_element_set.h"
#include "minigames/tangram/hom_tanagram_grid.h"
#include "minigames/tangram/hom_tanagram_layout.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/input/keyboard_manager.h"

namespace hom {

namespace {

// The arrows named here have no case in HandleKey; MoveSelectedSprite polls them.
constexpr const char* kTangramEditorHelp =
    "Editor Help [H]:\t\t\t\t\t\t     \n"
    "(LMB)      : Toggle selection (hold ctrl for multiselect)\n"
    "(1)        : Create piece from selection\t     \n"
    "(Del)      : Clear selection\n"
    "(Ctrl+Del) : Clear all\n"
    "(G)        : Load grid\t\t\t\t\t\t     \n"
    "(S)        : Load sprite for selected piece \n"
    "(N)        : Select next piece/layout \n"
    "(arrows)   : Move sprite for piece/layout \n"
    "(Shift+arrows)   : Slow move sprite for piece/layout \n"
    "(V)\t\t: Toggle layout sprite visibility\n"
    "(E)        : Edit grid (current layout may become invalid)\n"
    "(F9)       : Save\t\t\t\t\t\t\t     \n"
    "(F10)      : Load\t\t\t\t\t\t\t     \n";

// The shortest path a dialog answers that names a file.
constexpr size_t kShortestChosenPath = 4;

// Reads the key's present state instead of waiting for an event, so a picture keeps moving while
// the arrow is down.
bool IsArrowHeld(int key) { return input::KeyboardManager::Instance().IsKeyDown(key); }

}  // namespace

HOMMinigameTanagramEditor::HOMMinigameTanagramEditor(HOMMinigameTanagram& game)
    : HOMMinigameEditorMain(game), tangram_(game) {
  SetHelpText(kTangramEditorHelp);
  SetAutosaveName("Tng");
  SetFileFolder("tangram");
}

// True means the key was used here; false leaves it to the caller, also while a child is open or
// the editor is closing.
bool HOMMinigameTanagramEditor::HandleKey(int key) {
  if (GetChild() || IsClosing()) return false;
  switch (key) {
    case kKeyDelete:
      if (input::IsCtrlDown()) {
        ClearAll();
      } else {
        ClearCellSelection();
      }
      return true;
    case kKeyCreatePiece:
      CreatePiece();
      return true;
    case kKeyEditGrid:
      EditGrid();
      return true;
    case kKeyLoadGrid:
      // The game asks for its file through this callback, so the dialog it shows is this editor's.
      tangram_.LoadGridDialog([this](const std::string& extension, const std::string& title,
                                     const std::string& folder) { return ChooseFile(extension, title, folder); });
      return true;
    case kKeySelectNext:
      tangram_.SelectNext(nullptr);
      return true;
    case kKeyLoadSprite:
      LoadSprite();
      return true;
    case kKeyLayoutOnTop:
      layoutOnTop_ = !layoutOnTop_;
      return true;
    default:
      return false;
  }
}

std::string HOMMinigameTanagramEditor::ChooseFile(const std::string& extension, const std::string& title,
                                                  const std::string& folder) const {
  return ShowLoadDialog(title, folder, extension);
}

void HOMMinigameTanagramEditor::ClearAll() {
  tangram_.DeselectGridCells();
  tangram_.ClearPieces(HOMMinigameTanagram::LayoutDisposal::kKeep);
  // Comes after the clearing, so that the selection is chosen when the old pieces are gone.
  tangram_.SelectNext(nullptr);
}

void HOMMinigameTanagramEditor::ClearCellSelection() {
  std::vector<HOMTanagramCell*> cells;
  // The cells must be collected before DeselectGridCells, which drops the very selection they are
  // read from; CreatePiece keeps the same order.
  tangram_.CollectSelectedCells(cells);
  tangram_.RemoveCells(cells);
  tangram_.DeselectGridCells();
}

void HOMMinigameTanagramEditor::CreatePiece() {
  std::vector<HOMTanagramCell*> cells;
  tangram_.CollectSelectedCells(cells);
  // With nothing selected no piece is made.
  if (cells.empty()) return;
  tangram_.CreatePieceFromCells(cells);
  tangram_.DeselectGridCells();
}

void HOMMinigameTanagramEditor::EditGrid() {
  // Pieces are made of grid cells, which the grid editor may change, so they go first; Update
  // rebuilds the layout afterwards.
  tangram_.ClearPieces(HOMMinigameTanagram::LayoutDisposal::kDelete);
  HOMTanagramGrid* grid = tangram_.GetGrid();
  if (!grid) return;
  grid->OpenEditor(*this);
  gridEdited_ = true;
}

void HOMMinigameTanagramEditor::LoadSprite() {
  HOMTanagramElementSet* selected = tangram_.GetEditorSelection();
  if (!selected) return;
  const std::string chosen = ChooseFile("png", "Select image", "tangram");
  // An answer shorter than four characters counts as no choice, and the element keeps its picture.
  if (chosen.size() < kShortestChosenPath) return;
  selected->SetImage(TangramDataName(chosen));
}

void HOMMinigameTanagramEditor::Update(float dt) {
  HOMMinigameEditorMain::Update(dt);
  if (GetChild() || IsClosing()) return;
  // Reached only once the child is gone, and a single time for each edit, as the flag is cleared
  // below.
  if (gridEdited_) {
    tangram_.RebuildLayout();
    if (HOMTanagramLayout* layout = tangram_.GetTangramLayout()) layout->SetShowGrid(true);
    gridEdited_ = false;
  }
  MoveSelectedSprite();
}

void HOMMinigameTanagramEditor::MoveSelectedSprite() {
  HOMTanagramElementSet* selected = tangram_.GetEditorSelection();
  if (!selected) return;
  // The step applies per frame and not per second: 60 frames with the arrow held move the picture
  // by 60 * 0.0005 = 0.03, with Shift by 0.0015.
  const float step = input::IsShiftDown() ? kSlowSpriteStep : kSpriteStep;
  // One direction wins per frame, in the order left, right, up, down: left and up held together
  // move the picture left.
  if (IsArrowHeld(VK_LEFT)) {
    selected->MoveSprite(Vec2(-step, 0.0f));
  } else if (IsArrowHeld(VK_RIGHT)) {
    selected->MoveSprite(Vec2(step, 0.0f));
  } else if (IsArrowHeld(VK_UP)) {
    selected->MoveSprite(Vec2(0.0f, -step));
  } else if (IsArrowHeld(VK_DOWN)) {
    selected->MoveSprite(Vec2(0.0f, step));
  }
}

void HOMMinigameTanagramEditor::OnMouseUp(int button, const Vec2& position) {
  HOMMinigameEditorMain::OnMouseUp(button, position);
  // The base has already handed the release to an open child; here such a release must not toggle
  // cells as well.
  if (button != 0 || GetChild() || IsClosing() || !tangram_.GetTangramLayout()) return;
  tangram_.ToggleSelectionAt(position, input::IsCtrlDown() ? CellToggle::kFirstHit : CellToggle::kExclusive);
}

void HOMMinigameTanagramEditor::Render(const Vec2& origin, float scale) {
  HOMMinigameEditorMain::Render(origin, scale);
  HOMTanagramLayout* layout = tangram_.GetTangramLayout();
  if (!layoutOnTop_ || !layout) return;
  // The lattice flag belongs to the layout itself, so it is saved, switched off for this extra
  // drawing and put back.
  const bool lattice = layout->IsShowingGrid();
  layout->SetShowGrid(false);
  layout->Draw(layout->GetPosition(Placement::kAbsolute), origin, scale);
  layout->SetShowGrid(lattice);
}

std::unique_ptr<HOMMinigameEditor> MakeTanagramEditor(HOMMinigameBase& game) {
  // The cast by reference address gives null for a game of another kind, which the caller gets as
  // no editor.
  auto* tangram = dynamic_cast<HOMMinigameTanagram*>(&game);
  if (!tangram) return nullptr;
  return HOMMinigameEditorMain::Opened(std::make_unique<HOMMinigameTanagramEditor>(*tangram));
}

}  // namespace hom
