/*
 * Keeps the installed editor makers in function-local statics and calls them when a game, puzzle
 * or board asks for an editor. Install and its siblings write these slots, Make and its siblings
 * read them, and Reset empties them all. An empty slot is a normal state and yields null or false,
 * so callers have to be ready for no editor.
 */
#include "minigames/minigame_editors.h"

#include <map>
#include <utility>

#include "core/string_utils.h"
#include "hom/minigame/hom_minigame_base.h"
#include "minigames/puzzle/puzzle.h"
#include "minigames/tabletop/table_base_editor.h"

namespace minigames {

namespace {

// Built on first use, so a maker can be installed at any point of start-up, whatever the order in
// which other static objects are built.
std::map<std::string, MinigameEditors::Maker>& EditorMakers() {
  static std::map<std::string, MinigameEditors::Maker> makers;
  return makers;
}

MinigameEditors::TangramGridEditorOpener& GridEditorOpener() {
  static MinigameEditors::TangramGridEditorOpener opener;
  return opener;
}

MinigameEditors::PuzzleMaker& PuzzleEditorMaker() {
  static MinigameEditors::PuzzleMaker maker;
  return maker;
}

MinigameEditors::BoardMaker& BoardEditorMaker() {
  static MinigameEditors::BoardMaker maker;
  return maker;
}

}  // namespace

void MinigameEditors::Install(const std::string& key, Maker maker) {
  if (maker) {
    EditorMakers()[ToLower(key)] = std::move(maker);
  } else {
    // Erased rather than stored empty. Has can therefore go by the key alone, and Make can call
    // what it finds without testing it.
    EditorMakers().erase(ToLower(key));
  }
}

bool MinigameEditors::Has(const std::string& key) { return EditorMakers().count(ToLower(key)) != 0; }

std::unique_ptr<hom::HOMMinigameEditor> MinigameEditors::Make(const std::string& key, hom::HOMMinigameBase& game) {
  // The key is lowered here just as in Install; both sides must do it or a mixed-case key would
  // never be found.
  const auto found = EditorMakers().find(ToLower(key));
  return found == EditorMakers().end() ? nullptr : found->second(game);
}

void MinigameEditors::InstallTangramGridEditorOpener(TangramGridEditorOpener opener) {
  GridEditorOpener() = std::move(opener);
}

bool MinigameEditors::OpenTangramGridEditor(hom::HOMTanagramGrid& grid, hom::HOMMinigameEditor& parent) {
  // A copy, so that an opener that installs another while it runs stays alive to its end.
  const TangramGridEditorOpener opener = GridEditorOpener();
  return opener && opener(grid, parent);
}

void MinigameEditors::InstallPuzzleEditor(PuzzleMaker maker) { PuzzleEditorMaker() = std::move(maker); }

std::unique_ptr<PuzzleSystemEditor> MinigameEditors::MakePuzzleEditor(PuzzleSystem& system) {
  // The test is needed because calling an empty std::function throws.
  return PuzzleEditorMaker() ? PuzzleEditorMaker()(system) : nullptr;
}

void MinigameEditors::InstallBoardEditor(BoardMaker maker) { BoardEditorMaker() = std::move(maker); }

bool MinigameEditors::HasBoardEditor() { return static_cast<bool>(BoardEditorMaker()); }

std::unique_ptr<TableBaseEditor> MinigameEditors::MakeBoardEditor(TripeaksBoard& board) {
  return BoardEditorMaker() ? BoardEditorMaker()(board) : nullptr;
}

// Makers have to be installed again after this; until then every lookup comes back empty.
// Assigning nullptr leaves a std::function empty.
void MinigameEditors::Reset() {
  EditorMakers().clear();
  GridEditorOpener() = nullptr;
  PuzzleEditorMaker() = nullptr;
  BoardEditorMaker() = nullptr;
}

}  // namespace minigames
