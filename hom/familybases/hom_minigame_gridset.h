#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/hashed_lists.h"
#include "core/vec.h"
#include "hom/scene_refs.h"
#include "platform/luaplus/lua_object.h"

class WriteLua;

namespace hom {

// The board of the grid mini-games: a rectangle of cells laid over screen space by an offset and
// a pitch, each cell holding at most one scene item (never owned) and a little game state. It
// answers which cell lies under a point or an item, which cell lies next to another, and whether
// the lines are free of repeated values. Positions are in normalised screen units.
class HOMMinigameGridSet {
 public:
  struct GridCell {
    ItemRef item;
    int value = 0;
    num::HashedValueList tags;
    int data = 0;
    bool correct = false;
    bool locked = false;
    // Counts as occupied although it holds no item.
    bool blocked = false;
    int column = 0;
    int row = 0;

    // Everything but the tags back to zero.
    void Reset();
    bool IsEmpty() const { return !item && !blocked; }
  };

  // Neighbour directions.
  enum Direction { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
  // Whether useDefaultPositions takes the items' layout positions or their current ones.
  enum class ItemPositions { kCurrent, kDefault };
  // Whether SetCellValue locks the cell's value.
  enum class CellLock { kUnlocked, kLocked };

  HOMMinigameGridSet() = default;
  virtual ~HOMMinigameGridSet() = default;
  HOMMinigameGridSet(const HOMMinigameGridSet&) = delete;
  HOMMinigameGridSet& operator=(const HOMMinigameGridSet&) = delete;

  // Cell origins at the item positions, spread evenly over columns × rows.
  virtual bool BuildFromPositions(const std::vector<HOMItem*>& items, int columns, int rows,
                                  ItemPositions positions);
  // Fresh empty cells; false when either count is below 1.
  virtual bool Resize(int columns, int rows);
  // A grid covering the items' rectangles; counts below 1 are derived from the largest item.
  virtual bool BuildFromBounds(const std::vector<HOMItem*>& items, int columns, int rows,
                               ItemPositions positions);
  // No cells any more; the geometry stays.
  virtual void Clear();
  // Puts the items into the existing cells; leftovers (may be null) receives those without one.
  virtual void AddItems(const std::vector<HOMItem*>& items, std::vector<HOMItem*>* leftovers);
  virtual void RenderDebug();
  virtual void RefreshItem(HOMItem* item);
  virtual bool IsItemCorrect(HOMItem* item);
  virtual bool IsSolved();
  virtual bool CheckItem(HOMItem* item);
  // Whether locked cells refuse changes; derived grids that lock answer true.
  virtual bool IsLockEnforced();

  // The cell under the point, truncated toward zero; both outputs written in every case. False
  // outside the grid and when a pitch component is too small to divide by.
  bool PointToCell(const Vec2& point, int& column, int& row) const;
  bool GetCellOrigin(Vec2& point, int column, int row) const;
  // The cell under the item's position plus half a pitch.
  bool CellAtItem(HOMItem* item, int& column, int& row) const;
  // Only non-empty cells (holding an item or blocked) are returned by the lookups below.
  GridCell* CellAtPoint(const Vec2& point);
  GridCell* GetCell(int column, int row);
  GridCell* FindCell(HOMItem* item);
  int GetCellIndex(int column, int row) const;
  GridCell* GetNeighbour(int column, int row, int direction);
  GridCell* GetCellNeighbour(const GridCell* cell, int direction);
  GridCell* GetItemNeighbour(HOMItem* item, int direction);
  static int GetOppositeDirection(int direction);
  int GetDataAtPoint(const Vec2& point);
  int GetNeighbourData(HOMItem* item, int direction);
  // Refused on a locked cell when unlocking and locks are enforced.
  bool SetCellValue(int value, HOMItem* item, CellLock lock);
  // Tags as "Name[value]" items separated by ',' or '|'.
  bool AddItemTags(HOMItem* item, const std::string& text);
  bool AddCellTags(int column, int row, const std::string& text);
  bool IsColumnUnique(int column);
  bool IsRowUnique(int row);
  bool IsAllUnique();
  bool AreLinesUnique(int column, int row);
  bool IsItemLineUnique(HOMItem* item);
  // Exchanges the two cells' contents, each cell keeping its column and row; the items stay put.
  bool SwapItems(HOMItem* itemA, HOMItem* itemB);
  // Moves every held item to its cell's origin.
  void LayoutItems();
  // "Width", "Height", "Offset" and "Spacing"; the owner sets the cell size afterwards.
  bool Load(const luaplus::LuaObject& table);
  bool Save(WriteLua& writer) const;

  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }
  bool HasCells() const { return !cells_.empty(); }
  const Vec2& GetOffset() const { return offset_; }
  const Vec2& GetTotal() const { return total_; }
  const Vec2& GetPitch() const { return pitch_; }
  const Vec2& GetSpacing() const { return spacing_; }
  const Vec2& GetCellSize() const { return cellSize_; }
  // The cell at an index, empty or not; null outside.
  GridCell* CellAtIndex(int index);

 protected:
  struct TagName {
    int32_t hash;
    std::string name;
  };

  // A fresh array of columns × rows empty cells.
  void CreateCells(int columns, int rows);
  // Whether a board of that many cells stays within the cap; logged when it does not.
  static bool FitsCellCap(int64_t columns, int64_t rows);
  // Larger dimensions only: non-empty cells are carried over to their new places.
  void Grow(int columns, int rows);
  // pitch = cell size + spacing, the total from it, then the items re-laid.
  void ApplyCellPitch();
  // The total: columns × rows pitches.
  void UpdateTotal();
  Vec2 ItemPoint(HOMItem* item) const;
  // Whether the line of cells (by index) has no value or tag value twice.
  bool IsLineUnique(const std::vector<int>& indices);
  void RebuildTagNames();

  std::vector<GridCell> cells_;
  int columns_ = 0;
  int rows_ = 0;
  Vec2 offset_;
  Vec2 total_;
  Vec2 pitch_;
  Vec2 spacing_;
  Vec2 cellSize_;
  std::vector<TagName> tagNames_;
  bool tagsDirty_ = false;
};

// A grid set filled piece by piece: items placed at cells (the grid grows to take them), cells
// cleared, and offset, cell size and spacing changed with an immediate re-layout.
class HOMMinigameItemGrid : public HOMMinigameGridSet {
 public:
  virtual bool PlaceItemAt(HOMItem* item, const Vec2& point, int data);
  // A null item blocks the cell.
  virtual bool PlaceItem(HOMItem* item, int column, int row, int data);
  virtual bool ClearCellAt(const Vec2& point);
  virtual bool RemoveItem(HOMItem* item);
  virtual void SetOffset(const Vec2& offset);
  virtual void SetCellSize(const Vec2& size);
  virtual void SetSpacing(const Vec2& spacing);
};

}  // namespace hom
