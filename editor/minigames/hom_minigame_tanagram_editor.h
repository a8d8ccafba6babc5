#pragma once

#include <memory>

#include "core/vec.h"
#include "editor/minigames/hom_minigame_editor_main.h"

namespace hom {

class HOMMinigameTanagram;

// The tangram's editor, opened over the running game in developer mode: the designer selects
// lattice cells (a click toggles what lies under the cursor, with Ctrl only the first cell and
// keeping the rest), turns them into pieces, gives the selected piece or the layout its picture
// and moves it with the arrows, loads a grid, opens the grid editor on the grid (its child; while
// it is open this editor takes no keys, clicks or arrows) and saves and loads the round's
// tangram file with F9 and F10. Main thread only.
class HOMMinigameTanagramEditor : public HOMMinigameEditorMain {
 public:
  static constexpr int kKeyDelete = 46;
  static constexpr int kKeyCreatePiece = 49;
  static constexpr int kKeyEditGrid = 69;
  static constexpr int kKeyLoadGrid = 71;
  static constexpr int kKeySelectNext = 78;
  static constexpr int kKeyLoadSprite = 83;
  static constexpr int kKeyLayoutOnTop = 86;
  static constexpr float kSpriteStep = 0.0005f;
  static constexpr float kSlowSpriteStep = 0.000025f;

  explicit HOMMinigameTanagramEditor(HOMMinigameTanagram& game);

  // After a closed grid editor the layout is rebuilt and shows the lattice; then one held arrow
  // moves the selection's picture.
  void Update(float dt) override;
  // The first button toggles the selection under the cursor.
  void OnMouseUp(int button, const Vec2& position) override;
  // With the layout on top, the layout once more over everything, without its lattice.
  void Render(const Vec2& origin, float scale) override;
  bool HandleKey(int key) override;

  bool IsLayoutOnTop() const { return layoutOnTop_; }
  bool IsGridEdited() const { return gridEdited_; }

 private:
  void CreatePiece();
  void ClearCellSelection();
  void ClearAll();
  void EditGrid();
  void LoadSprite();
  void MoveSelectedSprite();
  // The open dialog through this editor's dialogs.
  std::string ChooseFile(const std::string& extension, const std::string& title, const std::string& folder) const;

  HOMMinigameTanagram& tangram_;
  bool layoutOnTop_ = false;
  bool gridEdited_ = false;
};

// The maker the editor library installs for the key "tangram": the opened editor over a tangram,
// null for another game.
std::unique_ptr<HOMMinigameEditor> MakeTanagramEditor(HOMMinigameBase& game);

}  // namespace hom
