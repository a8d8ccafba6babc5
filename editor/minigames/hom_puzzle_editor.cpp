/*
 * Pairs the puzzle game's editor with a child object editor that works on one puzzle system at a
 * time. The maker opens the parent first and then gives it its first child; a later F4 asks the
 * game for an object editor on the next system and puts it in the child's place. AsChild bridges
 * the interface the game hands out and the one the parent holds.
 */
#include "editor/minigames/hom_puzzle_editor.h"

#include <utility>

#include "editor/minigames/hom_puzzle_object_editor.h"
#include "editor/sub_editor.h"
#include "minigames/puzzle/hom_minigame_puzzlebase.h"
#include "minigames/puzzle/puzzle.h"

namespace hom {

namespace {

constexpr const char* kPuzzleHelp = "Editor Help [H]:\t\t\t\t\t\t     \n";
constexpr const char* kPuzzleAutosave = "puzzle";
constexpr const char* kPuzzleFolder = "Puzzle";

// The object editor as a child editor; one of another kind is deleted (and tells its system).
std::unique_ptr<editor::SubEditor> AsChild(std::unique_ptr<PuzzleSystemEditor> editor) {
  auto* child = dynamic_cast<editor::SubEditor*>(editor.get());
  if (!child) return nullptr;
  // Ownership is given up only once the cast has succeeded, so the editor always has exactly one
  // owner.
  editor.release();
  return std::unique_ptr<editor::SubEditor>(child);
}

}  // namespace

HOMPuzzleEditor::HOMPuzzleEditor(HOMMinigamePuzzleBase& game) : HOMMinigameEditorMain(game), puzzle_(game) {
  SetHelpText(kPuzzleHelp);
  SetAutosaveName(kPuzzleAutosave);
  SetFileFolder(kPuzzleFolder);
}

void HOMPuzzleEditor::OnKeyDown(int key) {
  // Keys the base ignores (just opened, closing) move nothing either.
  const bool next = key == kNextSystemKey && !IsJustOpened() && !IsClosing();
  // The open child sees F4 during this call and asks to close; the replacement follows within the
  // same press.
  HOMMinigameEditorMain::OnKeyDown(key);
  if (next) OpenNextObjectEditor();
}

void HOMPuzzleEditor::OpenNextObjectEditor() { SetChild(AsChild(puzzle_.NextObjectEditor())); }

std::unique_ptr<HOMMinigameEditor> MakePuzzleEditor(HOMMinigameBase& game) {
  auto* puzzle = dynamic_cast<HOMMinigamePuzzleBase*>(&game);
  if (!puzzle) return nullptr;
  auto editor = std::make_unique<HOMPuzzleEditor>(*puzzle);
  HOMPuzzleEditor& made = *editor;
  std::unique_ptr<HOMMinigameEditor> opened = HOMMinigameEditorMain::Opened(std::move(editor));
  made.OpenNextObjectEditor();
  return opened;
}

std::unique_ptr<PuzzleSystemEditor> MakePuzzleObjectEditor(PuzzleSystem& system) {
  return std::make_unique<HOMPuzzleObjectEditor>(system);
}

}  // namespace hom
