#pragma once

#include <functional>
#include <memory>
#include <string>

class TableBaseEditor;
class TripeaksBoard;

namespace hom {
class HOMMinigameBase;
class HOMMinigameEditor;
class HOMTanagramGrid;
}  // namespace hom
class PuzzleSystem;
class PuzzleSystemEditor;

namespace minigames {

// The makers of the developer editors this library's games open, by the game's type key
// (compared without case): the library's one way to reach an editor, whose classes live in the
// editor library. That library installs its makers at start-up; the library's run reset empties
// the slot. Without a maker for its key a game opens no editor. Main thread only.
class MinigameEditors {
 public:
  // The editor over the game (not owned by the editor, which lives no longer than the game).
  using Maker = std::function<std::unique_ptr<hom::HOMMinigameEditor>(hom::HOMMinigameBase& game)>;

  // Replaces the maker of the key; an empty maker takes it out.
  static void Install(const std::string& key, Maker maker);
  static bool Has(const std::string& key);
  // The editor the key's maker makes over the game; null without a maker.
  static std::unique_ptr<hom::HOMMinigameEditor> Make(const std::string& key, hom::HOMMinigameBase& game);

  // Opens the tangram grid editor over the grid as the parent's child editor (which closes and
  // deletes a grid editor still open); true when one opened.
  using TangramGridEditorOpener = std::function<bool(hom::HOMTanagramGrid& grid, hom::HOMMinigameEditor& parent)>;

  // Replaces the opener; an empty one takes it out.
  static void InstallTangramGridEditorOpener(TangramGridEditorOpener opener);
  // False without an opener.
  static bool OpenTangramGridEditor(hom::HOMTanagramGrid& grid, hom::HOMMinigameEditor& parent);

  // The object editor over a physics-puzzle system, which the system holds or hands on (the
  // editor lives no longer than the system).
  using PuzzleMaker = std::function<std::unique_ptr<PuzzleSystemEditor>(PuzzleSystem& system)>;

  // Replaces the object editor's maker; an empty maker takes it out.
  static void InstallPuzzleEditor(PuzzleMaker maker);
  // The object editor over the system; null without a maker.
  static std::unique_ptr<PuzzleSystemEditor> MakePuzzleEditor(PuzzleSystem& system);

  // The editor of a tri-peaks board (not owned by the editor; the board owns its editor).
  using BoardMaker = std::function<std::unique_ptr<TableBaseEditor>(TripeaksBoard& board)>;

  // Replaces the board editors' maker; an empty maker takes it out.
  static void InstallBoardEditor(BoardMaker maker);
  static bool HasBoardEditor();
  // The editor the maker makes over the board; null without a maker.
  static std::unique_ptr<TableBaseEditor> MakeBoardEditor(TripeaksBoard& board);
  // Forgets every maker: the games', the object and board editors' and the grid editor's opener.
  static void Reset();
};

}  // namespace minigames
