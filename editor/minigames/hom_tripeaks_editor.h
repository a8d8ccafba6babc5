#pragma once

#include <memory>

#include "core/vec.h"
#include "editor/minigames/hom_minigame_editor_main.h"

class TableBoardEditor;
class TripeaksBoard;

namespace hom {

class HOMMinigameTripeaks;

// The tri-peaks game's editor: opening puts the game's board into edit mode, the keys and the
// pointer go on to the board's own editor, and closing leaves edit mode with a new game on the
// edited layout. The board owns its editor, which this one looks up whenever it needs it (a
// load replaces it). A board busy at the opening leaves no editor: this one closes at once.
// Main thread only.
class HOMTripeaksEditor : public HOMMinigameEditorMain {
 public:
  static constexpr int kKeyClose = 112;
  static constexpr int kKeyLoad = 121;

  explicit HOMTripeaksEditor(HOMMinigameTripeaks& game);

  // The opening: the listeners on, the board in edit mode; without a board editor, closing.
  void ResetRepeatTimer() override;
  void OnKeyDown(int key) override;
  void OnMouseMove(const Vec2& previous, const Vec2& position) override;
  void OnMouseDown(int button, const Vec2& position) override;
  void OnMouseClick(int button, const Vec2& position) override;
  void OnMouseWheel(int delta, const Vec2& position) override;
  // Leaves edit mode on an idle board and deals a new game.
  void OnClose() override;

  // The board's editor; null without board or outside edit mode.
  TableBoardEditor* GetBoardEditor() const;

 private:
  TripeaksBoard* GetBoard() const;

  HOMMinigameTripeaks& tripeaks_;
};

// The maker the editor library installs for the key "tripeaks": the opened editor over a
// tri-peaks game, null for another game.
std::unique_ptr<HOMMinigameEditor> MakeTripeaksEditor(HOMMinigameBase& game);

}  // namespace hom
