#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMMinigameItemGrid;

// The base of the board games whose pieces are made on a grid of cells (fill-grid and
// picture-logic puzzles): one sprite item per cell, made in the room and kept in an item grid,
// and the services the families and the grid editor use on the board — cells made and removed
// at a point, the cell under a point, cell layers, the cell sprite and the board files' names.
// The family makes the grid and decides the win. The cell items belong to the room; the game
// owns their handles and the grid. Main thread only.
class HOMMinigameGrid : public HOMMinigameBase {
 public:
  // One made cell: its room item. Families may keep more in handles of their own (NewHandle).
  struct CellHandle {
    CellHandle() = default;
    virtual ~CellHandle() = default;
    CellHandle(const CellHandle&) = delete;
    CellHandle& operator=(const CellHandle&) = delete;

    ItemRef item;
    // The cell's data in the grid, by which a point leads back to the handle; never 0.
    int32_t key = 0;
  };

  explicit HOMMinigameGrid(HOMRoom* room);
  ~HOMMinigameGrid() override;

  // ---- operations the families and the editor refine ----
  // A cell at the point unless the grid has one there; true when its item was made.
  virtual bool AddCellAt(const Vec2& point);
  // The cell's item leaves the room and its handle goes; false without a cell at the point.
  virtual bool RemoveCellAt(const Vec2& point);
  virtual bool ToggleCellAt(const Vec2& /*point*/) { return false; }
  virtual bool SetCellImage(int /*index*/, const std::string& /*name*/) { return false; }
  // The sprite name SetCellImage stored for the index; "" outside the family's indices.
  virtual std::string GetSprite(int /*index*/) const { return std::string(); }
  virtual std::string GetSpriteFile() const { return "rooms/sprites.lua"; }
  // "layouts/" + (CustomData, else Name) + "_" + round + ".lua"; empty without a record.
  virtual std::string GetLayoutFile() const;
  virtual void OnGridStart() {}
  // Makes the cell's item in the room at the cell's origin and size and puts it in the grid
  // (grown to take it); null when no item could be made or the grid refuses the cell (a negative
  // column or row, a cell taken already, a board past the grid's cap: each logged).
  virtual CellHandle* CreateCellItem(int column, int row, int layer, int flags);
  // The image (and parameters) of a new cell item of those flags.
  virtual std::string GetCellItemSpec(int /*flags*/) const { return std::string(); }
  virtual std::unique_ptr<CellHandle> NewHandle() { return std::make_unique<CellHandle>(); }
  virtual void SetCellState(CellHandle* /*handle*/, int /*state*/, bool /*initial*/) {}

  // ---- base operations ----
  // Every cell item leaves the room; handles and grid cells go. True.
  bool Clear() override;
  // The record, its parameters, the item animation and the item list; no rules, no restore, no
  // cells: the family makes those.
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  // The end delay, OnGridStart, the visible cell items shown to the item animation, then the
  // base start.
  void StartGame() override;
  void InitUI() override {}
  void RenderDebug(const Vec2& origin, float scale) override;
  bool CheckGameOver() override = 0;
  void OnWin() override = 0;

  // ---- services (without a grid: false, null or (0, 0)) ----
  CellHandle* GetHandleAtPoint(const Vec2& point);
  void SetGridOffset(const Vec2& offset);
  void SetGridSpacing(const Vec2& spacing);
  Vec2 GetGridSpacing() const;
  // Adds the step to the value of the cell under the point; false without a cell there.
  bool StepCellValue(const Vec2& point, int step);
  // Moves the cell item at the point delta layers up (down when negative).
  bool AdjustLayerAtPoint(const Vec2& point, int delta);
  // The grid's cell size becomes the sprite's native size.
  bool LoadCellSprite(const std::string& name);

  HOMMinigameItemGrid* GetGrid() const { return grid_.get(); }
  const std::vector<std::unique_ptr<CellHandle>>& GetCellHandles() const { return cellHandles_; }
  bool IsNoLastRoundAnim() const { return noLastRoundAnim_; }

 protected:
  // An active item of the item factory's kind for the name, for the game's room, with the
  // picture, at the origin and size (normalised units); not in the room yet. Null without a room
  // or when the factory makes none.
  std::unique_ptr<HOMItem> MakeItem(const std::string& name, const std::string& picture, const Vec2& origin,
                                    const Vec2& size) const;
  // The family's board; replaces (and deletes) the one before.
  void SetGrid(std::unique_ptr<HOMMinigameItemGrid> grid);

 private:
  // The handle of that key in the list; null when it is not there.
  CellHandle* FindHandle(int32_t key) const;
  void RemoveHandleItem(CellHandle& handle) const;

  std::vector<std::unique_ptr<CellHandle>> cellHandles_;
  bool noLastRoundAnim_ = false;
  std::unique_ptr<HOMMinigameItemGrid> grid_;
  int32_t nextHandleKey_ = 1;
};

}  // namespace hom
