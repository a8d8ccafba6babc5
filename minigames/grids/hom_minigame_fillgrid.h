#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/math_counter.h"
#include "hom/familybases/hom_minigame_grid.h"
#include "hom/familybases/hom_minigame_gridset.h"
#include "hom/scene_refs.h"

namespace luaplus {
class LuaObject;
}

namespace vfx {
class VFXGridSet;
}

namespace hom {

struct GridLayoutCell;

class HOMMinigameFactory;

// The fill-grid board: solved once no cell holding an item is free.
class HOMFillGridItemGrid : public HOMMinigameItemGrid {
 public:
  // False for a board without cells.
  bool IsSolved() override;
};

// The mini-game "fillgrid": a one-stroke filling puzzle. The player picks a free cell to start;
// from then on arrows around the last filled cell (the head) offer the directions whose next
// cell is free, and an arrow fills the cells that way one after another, ChangeDelay seconds
// apart, up to a cell that is not free or the edge. The round is won once no free cell is left;
// a head boxed in with free cells left brings a prompt whose answer resets the board to the
// layout's starting states. The cell and arrow items belong to the room; the handles, the board
// and the hint part grid to the game. Main thread only.
class HOMMinigameFillGrid : public HOMMinigameGrid {
 public:
  // Cell states, as the layout file names them; kNone for any other name and for no pending
  // change.
  enum State { kFree = 0, kFilled = 1, kBlock = 2, kNone = 4 };
  // The arrows' directions; a first click moves in kNoDirection.
  enum Direction { kUp = 0, kRight = 1, kDown = 2, kLeft = 3, kNoDirection = 4 };
  // Whether ApplyState plays the cell's sound (and may go through the item animation) or
  // cancels any delayed change instead.
  enum class Change { kPlayed, kSilent };

  struct FILL_CELL : CellHandle {
    int state = kFree;
    math::Counter delay{1.0f, -1.0f};
    int pending = kNone;
    // The state the layout file gave the cell, to which a reset puts it back.
    int initial = kFree;
  };

  explicit HOMMinigameFillGrid(HOMRoom* room);
  ~HOMMinigameFillGrid() override;

  std::string GetTypeName() const override { return "fillgrid"; }
  // The layout file: the table "FillgridInfo".
  bool Save(const std::string& path) override;
  // Clears the game first; false (logged) for a file that does not run or whose free sprite
  // cannot be used, with no cells then.
  bool Load(const std::string& path) override;
  bool Clear() override;

  bool IsResettable() const override { return true; }
  void ReadParameters() override;
  void StartGame() override;
  void Tick(float dt) override;
  bool CheckGameOver() override;
  void OnWin() override;
  void ResetGame(int flag) override;
  int OnItemClicked(HOMItem* item) override;
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void RenderOver(const Vec2& origin, float scale) override;
  void RenderDebug(const Vec2& origin, float scale) override;
  bool IsBusy() const override;
  void ToggleEditor(bool open) override;
  bool HasEditor() const override { return true; }
  void OnEditorClosed() override;

  bool ToggleCellAt(const Vec2& point) override;
  // 0-2 the states' sprites, 3 the arrows' image.
  bool SetCellImage(int index, const std::string& name) override;
  std::string GetSprite(int index) const override;
  std::string GetSpriteFile() const override { return "collection/sprites.lua"; }
  void OnGridStart() override;
  std::string GetCellItemSpec(int flags) const override;
  std::unique_ptr<CellHandle> NewHandle() override { return std::make_unique<FILL_CELL>(); }
  void SetCellState(CellHandle* handle, int state, bool initial) override;

  // False while a win waits for the cells still filling.
  virtual bool IsInteractive() const;

  // Fills from the cell on in the direction (a first cell alone without a head).
  void Move(FILL_CELL* cell, int direction);
  // The cell's handle; null for an item that is no cell of the game.
  FILL_CELL* FindCell(const HOMItem* item) const;
  FILL_CELL* GetHead() const;
  // The arrow of a direction; null without arrows.
  HOMItem* GetArrow(int direction) const;
  const vfx::VFXGridSet* GetHintPartGrid() const { return hintPartGrid_.get(); }
  float GetChangeDelay() const { return changeDelay_; }

 private:
  struct Arrow {
    ItemRef item;
    // The key of the cell the arrow offers; 0 for none.
    int32_t target = 0;
  };

  void ApplyState(FILL_CELL& cell, int state, Change change);
  FILL_CELL* FindCellByKey(int32_t key) const;
  FILL_CELL* Neighbour(const FILL_CELL& cell, int direction) const;
  // Every cell not blocked goes back to its starting state, silently.
  void RestoreStartingStates();
  void FillFreeCells();
  void PlaceArrows();
  void HideArrows();
  void CreateArrows();
  void RemoveArrows();
  void PromptNoMoves();
  void ReadCell(const luaplus::LuaObject& entry, const GridLayoutCell& cell, int index, const std::string& path);
  bool ReadInfoTable(const luaplus::LuaObject& table, const std::string& path);

  Arrow arrows_[4];
  int32_t head_ = 0;
  bool wonPending_ = false;
  bool hintPending_ = false;
  bool busy_ = false;
  bool arrowsDirty_ = false;
  std::unique_ptr<vfx::VFXGridSet> hintPartGrid_;
  float changeDelay_ = 0.2f;
  std::string hintPartGridFile_;
  std::string sprites_[3];
  std::string arrowSprite_;
  bool noMoves_ = false;
  // Read by the prompt's answer, which may come after the game has gone.
  std::shared_ptr<HOMMinigameFillGrid*> self_;
};

// Puts the game into the factory under "fillgrid".
void RegisterFillGridGame(HOMMinigameFactory& factory);

}  // namespace hom
