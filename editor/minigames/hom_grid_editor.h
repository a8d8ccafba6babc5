#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "editor/minigames/hom_minigame_editor_main.h"

namespace hom {

class HOMMinigameGrid;

// The layout editor of the grid games: the arrows move the board (with Ctrl they change the
// spacing between its cells) once per press, also before the base's checks; a left release
// without brush changes the kind of the cell under the pointer or adds a cell to an empty one,
// a right release deletes it, the wheel steps its value. The kinds' sprite brushes come with the
// families' editors. The game outlives the editor. Main thread only.
class HOMGridEditor : public HOMMinigameEditorMain {
 public:
  static constexpr float kGridStep = 0.001f;
  // Spacing components below this become 0 exactly.
  static constexpr float kMinSpacing = 0.00001f;

  explicit HOMGridEditor(HOMMinigameGrid& game);

  // The base's drawing, then the game's debug drawing.
  void Render(const Vec2& origin, float scale) override;
  void OnKeyDown(int key) override;
  void OnMouseWheel(int delta, const Vec2& position) override;
  bool OnLeftClick(const Vec2& position) override;
  bool OnRightClick(const Vec2& position) override;

  HOMMinigameGrid& GetGridGame() const { return grid_; }

 protected:
  // A sprite brush for the kind under the key.
  void RegisterSpriteBrush(const std::string& name, int key, int kind);

 private:
  // The arrow's move of the board's position, or of its spacing with Ctrl.
  void MoveGrid(const Vec2& delta);

  HOMMinigameGrid& grid_;
};

// The fill-grid game's editor: sprites for free (E), filled (F), block (B) cells and the arrows
// (A); its help names the three cell sprites as they were when it opened.
class HOMFillGridEditor : public HOMGridEditor {
 public:
  explicit HOMFillGridEditor(HOMMinigameGrid& game);
};

// The picture-logic game's editor: sprites for empty (E), filled (F) and block (B) cells.
class HOMPicrossEditor : public HOMGridEditor {
 public:
  explicit HOMPicrossEditor(HOMMinigameGrid& game);
};

// Opens the editor's sprite panel filled from the game's sprite scripts (split at '|' and ',',
// each loaded with clearing, so the last one shows); the name chosen becomes the sprite of the
// brush's cell kind, and the brush is done.
class HOMGridSpriteBrush : public editor::EditorBrush {
 public:
  HOMGridSpriteBrush(HOMGridEditor* editor, int kind);

  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void SetSelection(const std::string& name) override;

  int GetKind() const { return kind_; }

 private:
  HOMGridEditor* gridEditor_;
  int kind_;
};

// The makers the editor library installs for "fillgrid" and "picross": the opened editor over
// the game, null for a game of another kind.
std::unique_ptr<HOMMinigameEditor> MakeFillGridEditor(HOMMinigameBase& game);
std::unique_ptr<HOMMinigameEditor> MakePicrossEditor(HOMMinigameBase& game);

}  // namespace hom
