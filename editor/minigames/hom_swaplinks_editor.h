#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "editor/minigames/hom_minigame_editor_main.h"

namespace hom {

class HOMMinigameSwapLinks;

// The layout editor of the swap-links game: the arrows move the board once per press (also
// before the base's checks); a left release without brush turns the tile under the pointer with
// Ctrl, else locks or unlocks it with Alt, else changes its kind, or adds a block tile to an
// empty cell; a right release deletes the tile, the wheel steps its cell's value. Brushes set the
// sprite of each of the nine kinds. The game outlives the editor. Main thread only.
class HOMSwapLinksEditor : public HOMMinigameEditorMain {
 public:
  static constexpr float kBoardStep = 0.001f;

  explicit HOMSwapLinksEditor(HOMMinigameSwapLinks& game);

  // The base's drawing, then the game's debug drawing.
  void Render(const Vec2& origin, float scale) override;
  void OnKeyDown(int key) override;
  void OnMouseWheel(int delta, const Vec2& position) override;
  bool OnLeftClick(const Vec2& position) override;
  bool OnRightClick(const Vec2& position) override;

  HOMMinigameSwapLinks& GetSwapLinks() const { return swapLinks_; }

 private:
  HOMMinigameSwapLinks& swapLinks_;
};

// Opens the editor's sprite panel filled from "swap/sprites.lua"; the name chosen becomes the
// sprite of the brush's tile kind (0-8), and the brush is done. The game refuses a kind outside
// the nine.
class HOMSwapLinksSpriteBrush : public editor::EditorBrush {
 public:
  HOMSwapLinksSpriteBrush(HOMSwapLinksEditor* editor, int kind);

  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void SetSelection(const std::string& name) override;

  int GetKind() const { return kind_; }

 private:
  HOMSwapLinksEditor* swapEditor_;
  int kind_;
};

// The maker the editor library installs for "linkswap": the opened editor over the game, null
// for a game of another kind.
std::unique_ptr<HOMMinigameEditor> MakeSwapLinksEditor(HOMMinigameBase& game);

}  // namespace hom
