/*
 * Drives a tri-peaks board's own editor from the mini-game editor. ResetRepeatTimer puts the board
 * into edit mode, the input handlers pass each event to the board editor they look up at that
 * moment, and OnClose takes it away and deals again. The pointer handlers run the base first and
 * pass nothing on once closing has been asked for.
 */
#include "editor/minigames/hom_tripeaks_editor.h"

#include "editor/minigames/table_board_editor.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "minigames/tabletop/tripeaks_board.h"

namespace hom {

namespace {

constexpr const char* kHelp = "Tripeaks Editor (experimental)\n-----------------------------";

}  // namespace

HOMTripeaksEditor::HOMTripeaksEditor(HOMMinigameTripeaks& game) : HOMMinigameEditorMain(game), tripeaks_(game) {
  SetHelpText(kHelp);
}

TripeaksBoard* HOMTripeaksEditor::GetBoard() const { return tripeaks_.GetBoard(); }

TableBoardEditor* HOMTripeaksEditor::GetBoardEditor() const {
  TripeaksBoard* board = GetBoard();
  return board ? dynamic_cast<TableBoardEditor*>(board->GetEditor()) : nullptr;
}

// Success is judged by the board editor being there, which covers a missing board and a refused
// edit mode alike.
void HOMTripeaksEditor::ResetRepeatTimer() {
  HOMMinigameEditorMain::ResetRepeatTimer();
  if (TripeaksBoard* board = GetBoard()) board->EnterEditMode(false);
  if (!GetBoardEditor()) RequestClose();
}

void HOMTripeaksEditor::OnKeyDown(int key) {
  // Drops the closing key too while the editor has just opened.
  if (IsJustOpened()) return;
  if (key == kKeyClose) {
    RequestClose();
    return;
  }
  if (IsClosing()) return;
  // The load key may delete this editor inside the call, so the pointer is not used again below.
  if (TableBoardEditor* editor = GetBoardEditor()) editor->OnKeyDown(key);
  // A load replaced the board's editor, or left the board out of edit mode.
  if (key == kKeyLoad) {
    if (TripeaksBoard* board = GetBoard()) board->EnterEditMode(false);
  }
}

void HOMTripeaksEditor::OnMouseMove(const Vec2& previous, const Vec2& position) {
  HOMMinigameEditorMain::OnMouseMove(previous, position);
  if (IsClosing()) return;
  if (TableBoardEditor* editor = GetBoardEditor()) editor->OnMouseMove(previous, position);
}

void HOMTripeaksEditor::OnMouseDown(int button, const Vec2& position) {
  HOMMinigameEditorMain::OnMouseDown(button, position);
  if (IsClosing()) return;
  if (TableBoardEditor* editor = GetBoardEditor()) editor->OnMouseDown(button, position);
}

void HOMTripeaksEditor::OnMouseClick(int button, const Vec2& position) {
  HOMMinigameEditorMain::OnMouseClick(button, position);
  if (IsClosing()) return;
  if (TableBoardEditor* editor = GetBoardEditor()) editor->OnMouseClick(button, position);
}

void HOMTripeaksEditor::OnMouseWheel(int delta, const Vec2& position) {
  HOMMinigameEditorMain::OnMouseWheel(delta, position);
  if (IsClosing()) return;
  if (TableBoardEditor* editor = GetBoardEditor()) editor->OnMouseWheel(delta, position);
}

void HOMTripeaksEditor::OnClose() {
  HOMMinigameEditorMain::OnClose();
  TripeaksBoard* board = GetBoard();
  // A busy board keeps its editor and its game; without an editor there is nothing to leave.
  if (!board || !board->GetEditor() || !board->IsIdle()) return;
  // Edit mode ends before the new game is dealt.
  board->SetEditor(nullptr);
  board->NewGame();
}

std::unique_ptr<HOMMinigameEditor> MakeTripeaksEditor(HOMMinigameBase& game) {
  auto* tripeaks = dynamic_cast<HOMMinigameTripeaks*>(&game);
  if (!tripeaks) return nullptr;
  return HOMMinigameEditorMain::Opened(std::make_unique<HOMTripeaksEditor>(*tripeaks));
}

}  // namespace hom
