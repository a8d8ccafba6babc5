#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/familybases/hom_minigame_grid.h"
#include "hom/familybases/hom_minigame_gridset.h"

namespace luaplus {
class LuaObject;
}

namespace hom {

struct GridLayoutCell;

class HOMMinigameFactory;

// The picture-logic board: a clue per column and per row (the runs of filled cells of the
// design along that line) and whether the line's runs on the board now match it. A cell counts
// as filled when it holds an item and its value (the state last applied to it) is not free;
// blocked cells count as filled.
class HOMPicrossItemGrid : public HOMMinigameItemGrid {
 public:
  struct LINE_CLUES {
    std::vector<int> clue;
    bool correct = false;
  };

  // The cells go, and the lines with them.
  void Clear() override;
  // The grid's drawing, then the clue text.
  void RenderDebug() override;
  // The cell's row and column are checked again.
  void RefreshItem(HOMItem* item) override;
  // Every line with a clue is correct; false before the clues are computed.
  bool IsSolved() override;

  // The clues from the board as it stands (which holds the design when this is called).
  void ComputeClues();
  enum class Line { kRow, kColumn };
  // Whether the line's runs equal its clue; an index outside the lines is a programmer error.
  void CheckLine(Line line, int index);
  // Every column, then every row.
  void RecheckAll();

  const std::vector<LINE_CLUES>& GetColumnLines() const { return columnLines_; }
  const std::vector<LINE_CLUES>& GetRowLines() const { return rowLines_; }
  bool AreCluesReady() const { return cluesReady_; }

 private:
  bool IsFilled(int column, int row);
  // The lengths of the runs of filled cells along the line, in order.
  std::vector<int> ColumnRuns(int column);
  std::vector<int> RowRuns(int row);
  void PrintClues(const char* kind, const std::vector<LINE_CLUES>& lines, float& y) const;

  std::vector<LINE_CLUES> columnLines_;
  std::vector<LINE_CLUES> rowLines_;
  bool cluesReady_ = false;
};

// The mini-game "picross": the round's layout file holds a picture as the designed state of
// every cell; the game shows the clues computed from it on an emptied board, and the player
// fills and empties cells by clicking until every line with a clue matches it. Blocked cells
// never change. The cell items belong to the room; their handles and the board to the game.
// Main thread only.
class HOMMinigamePicross : public HOMMinigameGrid {
 public:
  // Cell states, as the layout file names them; kUnknown stands for any other name.
  enum State { kFill = 0, kFree = 1, kBlock = 2, kUnknown = 4 };

  struct PICROSS_CELL : CellHandle {
    int state = kFree;
    int design = kFree;
  };

  explicit HOMMinigamePicross(HOMRoom* room);
  ~HOMMinigamePicross() override;

  std::string GetTypeName() const override { return "picross"; }
  // The layout file: the table "Grid".
  bool Save(const std::string& path) override;
  // Clears the game first; false (logged) for a file that does not run or whose fill sprite
  // cannot be used, with no cells then.
  bool Load(const std::string& path) override;

  bool IsResettable() const override { return true; }
  void StartGame() override;
  bool CheckGameOver() override;
  void OnWin() override;
  void ResetGame(int flag) override;
  int OnItemClicked(HOMItem* item) override;
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // Toggles the cell under the pointer (a click on no item: the empty cells may hide their
  // items); once the round is over it only skips the running effect.
  void SkipEffects() override;
  void ToggleEditor(bool open) override;
  bool HasEditor() const override { return true; }
  void OnEditorClosed() override;

  // State and design of the cell under the point go one state on (the editor's cycling).
  bool ToggleCellAt(const Vec2& point) override;
  bool SetCellImage(int index, const std::string& name) override;
  std::string GetSprite(int index) const override;
  std::string GetSpriteFile() const override { return "picross/sprites.lua"; }
  void OnGridStart() override;
  std::string GetCellItemSpec(int flags) const override;
  std::unique_ptr<CellHandle> NewHandle() override { return std::make_unique<PICROSS_CELL>(); }
  void SetCellState(CellHandle* handle, int state, bool initial) override;

  HOMPicrossItemGrid* GetPicrossGrid() const;
  // The cell's handle; null for an item that is no cell of the game.
  PICROSS_CELL* FindCell(const HOMItem* item) const;

 private:
  // Shows the state's sprite on the cell (or hides the item for an empty name) and stores the
  // state; states outside 0-2 are ignored. No line is checked.
  void ApplyState(PICROSS_CELL& cell, int state);
  // Filled and empty swap (blocked stays); the cell's lines are checked.
  void Toggle(PICROSS_CELL& cell);
  // Every cell not blocked becomes free.
  void ClearBoard();
  // The clues from the design on the board, then the board emptied and checked.
  void PrepareBoard();
  void ReadCell(const luaplus::LuaObject& entry, const GridLayoutCell& cell, int index, const std::string& path);
  bool ReadGridTable(const luaplus::LuaObject& table, const std::string& path);

  std::string sprites_[3];
};

// Puts the game into the factory under "picross".
void RegisterPicrossGame(HOMMinigameFactory& factory);

}  // namespace hom
