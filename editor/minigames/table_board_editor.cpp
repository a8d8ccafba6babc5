/*
 * Paints tiles on a table board with a brush whose preview is a real tile, put on the board and
 * taken off again as the pointer moves. Ownership of that tile goes back and forth: offBoard_
 * holds it while it is off, the board owns it while it is on, and preview_ points to it in both
 * states. The board editor feeds positions and clicks to the brush.
 */
#include "editor/minigames/table_board_editor.h"

#include <algorithm>
#include <cstdio>

#include "minigames/tabletop/table_base.h"
#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/table_tile.h"
#include "minigames/tabletop/tripeaks_board.h"
#include "ui/input/mouse_manager.h"

namespace {

constexpr int kLeftButton = 0;
constexpr size_t kDialogMinPath = 4;
constexpr const char* kLayoutExtension = "lua";
constexpr const char* kLayoutFolder = "levels";
constexpr const char* kLoadTitle = "Load level File";

constexpr const char* kTripeaksHelp =
    "C    Place Card\t\t\t\n\t\t\t\t\t\t\t\nH    Toggle Help           \nF9   Save\t\t\t\t\t\nF10  Load\t\t\t\t\t\n";

bool LeftButtonHeld() {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  return pointer && pointer->buttons[kLeftButton].down;
}

}  // namespace

// ---- brushes ----

TableBrush::TableBrush(TableBoardEditor* editor, TableBase& board) : EditorBrush(editor), board_(board) {}

// The preview is off the board while the tile under the pointer is looked up, or it could be
// reported as the top itself. Top shows 0 when no tile is found.
void TableBrush::RefreshStatus() {
  HidePreview();
  const TableTile* top = board_.PickTile(position_);
  const int topLayer = top && top->GetLayer() ? top->GetLayer()->GetIndex() : 0;
  ShowPreview();
  char text[64];
  std::snprintf(text, sizeof(text), "Layer : %i\nTop : %i\n\n", layer_, topLayer);
  status_ = text;
  SetHelpText(status_);
}

TableTileBrush::TableTileBrush(TableBoardEditor* editor, TableBase& board, const std::string& name, int value)
    : TableBrush(editor, board), tileName_(name), tileValue_(value) {
  MakePreview();
}

// The board must still be alive here: a preview left on it would stay there as an ordinary tile.
TableTileBrush::~TableTileBrush() { TakePreviewOff(); }

void TableTileBrush::MakePreview() {
  offBoard_ = board_.CreateTile(tileName_, tileValue_);
  preview_ = offBoard_.get();
}

void TableTileBrush::TakePreviewOff() {
  if (!preview_ || offBoard_) return;
  if (board_.RemoveTile(preview_)) {
    offBoard_.reset(preview_);
  } else {
    // The board let go of it by itself (its layers cleared): it is gone.
    preview_ = nullptr;
  }
}

// On failure the tile stays with offBoard_. The release comes only after PlaceTile has accepted
// the tile, so it is neither leaked nor deleted twice.
bool TableTileBrush::PutPreviewOn() {
  if (!offBoard_) return false;
  int col = 0;
  int row = 0;
  if (!board_.CellAt(position_, &col, &row)) return false;
  if (!board_.PlaceTile(preview_, layer_, col, row)) return false;
  // Anchored: the board owns it now.
  (void)offBoard_.release();
  return true;
}

// Taken off first because PutPreviewOn does nothing for a tile already on the board; the second
// check is for a board that has dropped the tile by itself.
void TableTileBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  if (!preview_) return;
  TakePreviewOff();
  if (!preview_) return;
  preview_->SetColour(kPreviewColour);
  PutPreviewOn();
}

void TableTileBrush::MoveX(int step) {
  if (step != 0) ChangeLayer(step > 0 ? 1 : -1);
}

// The preview itself becomes the placed tile, in the placed colour, and a new preview takes over.
void TableTileBrush::ApplyAtPosition() {
  if (!preview_) return;
  TakePreviewOff();
  if (preview_) {
    preview_->SetColour(kPlacedColour);
    // A refused cell places nothing: the preview is dropped with the fresh one's making.
    PutPreviewOn();
  }
  MakePreview();
}

void TableTileBrush::ChangeLayer(int delta) {
  // Counted without the preview: a preview shown above the top has added an empty layer there,
  // and counting that one would let every step climb another layer.
  HidePreview();
  // With layers 0 and 1 filled the limit is 2, one layer above the top: a step up from 1 gives 2,
  // and another stays at 2.
  layer_ = std::min(std::max(0, layer_ + delta), CountFilledLayers());
  RefreshStatus();
}

// Gaps count as well: tiles in layers 0 and 2 alone give 3.
int TableTileBrush::CountFilledLayers() const {
  for (int index = board_.GetLayerCount(); index > 0; --index) {
    const TableLayer* layer = board_.GetLayer(index - 1);
    if (layer && layer->CountTiles() > 0) return index;
  }
  return 0;
}

void TableTileBrush::HidePreview() { TakePreviewOff(); }

void TableTileBrush::ShowPreview() {
  if (preview_) PutPreviewOn();
}

// ---- the board editor ----

TableBoardEditor::TableBoardEditor(TableBase& board) : EditorMain(&board), board_(board) {}

TableBrush* TableBoardEditor::GetTableBrush() const { return dynamic_cast<TableBrush*>(GetBrush()); }

void TableBoardEditor::HidePreview() {
  if (TableBrush* brush = GetTableBrush()) brush->HidePreview();
}

void TableBoardEditor::ShowPreview() {
  if (TableBrush* brush = GetTableBrush()) brush->ShowPreview();
}

// The brush gets its position before RefreshStatus, which reads it. A held left button makes each
// move a click, so dragging paints.
void TableBoardEditor::OnMouseMove(const Vec2& previous, const Vec2& position) {
  EditorMain::OnMouseMove(previous, position);
  if (TableBrush* brush = GetTableBrush()) {
    brush->SetPosition(position);
    brush->RefreshStatus();
  }
  if (LeftButtonHeld()) OnMouseClick(kLeftButton, position);
}

void TableBoardEditor::OnMouseDown(int button, const Vec2& position) {
  EditorMain::OnMouseDown(button, position);
  if (paintWhileDragging_ && button == kLeftButton) OnMouseClick(button, position);
}

// The position is set at once, so that a click before the next mouse move lands under the pointer.
void TableBoardEditor::SelectTileBrush(const std::string& name, int value) {
  paintWhileDragging_ = true;
  SetBrush(std::make_unique<TableTileBrush>(this, board_, name, value));
  GetTableBrush()->SetPosition(GetMousePosition());
}

TripeaksBoardEditor::TripeaksBoardEditor(TripeaksBoard& board) : TableBoardEditor(board) {
  SetHelpText(kTripeaksHelp);
  SetFileExtension(kLayoutExtension);
  SetFileFolder(kLayoutFolder);
}

void TripeaksBoardEditor::OnKeyDown(int key) {
  switch (key) {
    case kKeyCard:
      SelectTileBrush("card", 1);
      return;
    case kKeySave:
      // The board drops the brush before writing, so that the preview is not saved.
      SaveFile();
      return;
    case kKeyLoad:
      LoadLayout();
      return;
    default:
      TableBoardEditor::OnKeyDown(key);
  }
}

void TripeaksBoardEditor::LoadLayout() {
  const std::string path = ShowLoadDialog(kLoadTitle, kLayoutFolder, kLayoutExtension);
  if (path.size() < kDialogMinPath) return;
  // Destroys the brush while the board still has its tiles, which takes the preview back. path is
  // a local string, so it does not depend on this editor during the load.
  SetBrush(nullptr);
  // The board deletes this editor while it loads: nothing of it may be touched after.
  GetBoard().Load(path, TableBase::kAllParts);
}
