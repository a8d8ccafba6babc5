#pragma once

#include <memory>

#include "editor/minigames/hom_minigame_editor_main.h"

class PuzzleSystem;
class PuzzleSystemEditor;

namespace hom {

class HOMMinigamePuzzleBase;

// The physics-puzzle game's editor: the base mini-game editor with an object editor on one of
// the game's puzzle systems as its child; F4 moves the object editor on to the next system, in
// the game's entry order, wrapping to the first. The game outlives it. Main thread only.
class HOMPuzzleEditor : public HOMMinigameEditorMain {
 public:
  static constexpr int kNextSystemKey = 115;

  explicit HOMPuzzleEditor(HOMMinigamePuzzleBase& game);

  // The base's handling, which also reaches the object editor; then F4 replaces the object
  // editor by one on the next system.
  void OnKeyDown(int key) override;

  // The object editor on the game's next system as the child; none without systems.
  void OpenNextObjectEditor();

 private:
  HOMMinigamePuzzleBase& puzzle_;
};

// The maker the editor library installs for the key "puzzle": the opened editor over a puzzle
// game with an object editor on its first system, null for another game.
std::unique_ptr<HOMMinigameEditor> MakePuzzleEditor(HOMMinigameBase& game);

// The object editors' maker the editor library installs.
std::unique_ptr<PuzzleSystemEditor> MakePuzzleObjectEditor(PuzzleSystem& system);

}  // namespace hom
