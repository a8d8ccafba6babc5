#pragma once

#include <memory>
#include <vector>

class TableBase;
class TableTile;
class WriteLua;
namespace luaplus {
class LuaObject;
}

// One layer of a table-top board: a grid of cells, each holding the tile anchored there. The
// layer owns its tiles. Within a layer no two tiles overlap, so a tile is anchored only where no
// tile of the layer is anchored in the 3 × 3 cells around the anchor.
class TableLayer {
 public:
  // An empty layer of the board's current size; the index is its place in the board's list.
  TableLayer(TableBase* board, int index);
  ~TableLayer();
  TableLayer(const TableLayer&) = delete;
  TableLayer& operator=(const TableLayer&) = delete;

  // Anchors the tile at the cell, taking it from its former layer (or from the caller, off the
  // board): the layer owns it then. Refused, with nothing changed, when the tile already lies in
  // this layer, the cell is outside the grid or a tile of this layer is anchored within one cell.
  bool Place(TableTile* tile, int col, int row);
  // Empties the tile's cell and takes it off the board, not deleted (the caller owns it then);
  // false when this layer does not hold it.
  bool Remove(TableTile* tile);
  // Null outside the grid and on an empty cell.
  TableTile* TileAt(int col, int row) const;
  bool HasTileAt(int col, int row) const { return TileAt(col, row) != nullptr; }
  int CountTiles() const;

  // "LayerID" (the index; the entry's place is kept when it is missing or out of range), then
  // every "Tiles" entry: a tile made by the board and placed here, deleted when refused.
  void Read(const luaplus::LuaObject& table);
  // The layer as an unnamed table, its tiles row by row, each row from column 0.
  void Write(WriteLua& writer) const;
  // The grid becomes width × height cells; tiles keep their cell while it lies in both grids,
  // the others are deleted (nothing else holds them).
  void Resize(int width, int height);

  // Each tile of the visible cells: its Update, its Draw, its AfterDraw. The visible cells are
  // those that lie on the screen; drawn from the right (the order every board uses) the columns
  // go from the last visible down and each column from the top.
  void Update(float dt);
  void Render(bool fromLeft);
  void RenderOver();

  TableBase* GetBoard() const { return board_; }
  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  bool Inside(int col, int row) const;
  bool IsCrowded(int col, int row) const;
  std::unique_ptr<TableTile>& Cell(int col, int row);
  void ReadTile(const luaplus::LuaObject& entry);

  TableBase* board_;
  int index_;
  int width_;
  int height_;
  // Index col + row × width.
  std::vector<std::unique_ptr<TableTile>> cells_;
};
