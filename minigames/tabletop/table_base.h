#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game_base.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/transient_backdrop.h"

class TableBaseEditor;
class TableDeco;
class TableLayer;
class TableTile;
class WriteLua;
namespace luaplus {
class LuaObject;
}

// A table-top board: a background picture, a stack of layers of tile cells (index 0 at the
// bottom, all at the same place on the screen) and decorations, kept in a Lua board file whose
// global table is "TableTop". A cell is half a tile on each side; the anchor cell (col, row) of
// a tile is its top-left corner, at (col × tile width / 2, row × tile height / 2). The derived
// board makes the tiles (CreateTile) and sets the tile size. The board owns its layers (which
// own their tiles), its decorations and its editor. Main thread only.
class TableBase : public TransientBackdropHolder, public editor::GameBase {
 public:
  // The parts of a board file that Load, Save and Clear touch.
  enum Parts { kHeader = 1, kLayers = 2, kDecos = 4, kAllParts = -1 };
  // A decoration of this Layer or above is drawn over the tiles.
  static constexpr int kOverTilesLayer = 5;
  // The grid sizes a board file may ask for, on each side.
  static constexpr int kMaxSide = 256;
  // The layers read from a board file at most.
  static constexpr int kMaxFileLayers = 64;

  TableBase();
  // Deletes the editor first, then every layer with its tiles and every decoration.
  ~TableBase() override;

  // Each tile of the visible cells, layers from the bottom up; then the editor and every
  // decoration.
  virtual void Update(float dt);
  // The background over the whole screen, the editor, the decorations under the tiles, every
  // layer from the bottom up (see TableLayer::Render), the decorations over the tiles.
  virtual void Render(bool fromLeft);
  // Every visible tile's AfterDraw.
  virtual void RenderOver();
  // Clears the parts, then runs the file in a fresh Lua state and reads those parts of its
  // "TableTop" table. A file that does not run leaves them cleared, with a BADDATA line. True
  // when "TableTop" was a table.
  virtual bool Load(const std::string& file, int parts);
  // The editor first drops its brush (so that its preview tile is not written); then the parts
  // are written. False, with nothing written, when the file cannot be opened, and when the
  // writing failed.
  virtual bool Save(const std::string& file, int parts);
  // Nothing when the size is the board's; else every layer keeps the tiles whose cells lie in
  // both grids and deletes the others. Sizes outside 1 … kMaxSide are refused.
  virtual void SetSize(int width, int height);
  // kLayers deletes every layer with its tiles, kDecos every decoration.
  virtual void Clear(int parts);
  // Anchors the tile in the layer (negative indices count as 0; past the top at most one empty
  // layer is added, then the index is clamped to the top one). Anchored, the board owns it;
  // refused (see TableLayer::Place), it stays with its owner.
  virtual bool PlaceTile(TableTile* tile, int layerIndex, int col, int row);
  // The derived board's tile of the name and value; may be null.
  virtual std::unique_ptr<TableTile> CreateTile(const std::string& name, int value) = 0;
  // The tile the hint points at; a plain board has none.
  virtual TableTile* GetHintTile();
  // Takes the tile out of the topmost layer that holds it, not deleted (the caller owns it
  // then); false when no layer holds it.
  virtual bool RemoveTile(TableTile* tile);
  // The tile's layer unless a tile of a higher layer covers it (is the topmost tile anchored in
  // one of the 3 × 3 cells around its anchor); null when covered and for a tile off the board.
  virtual TableLayer* GetFreeLayer(TableTile* tile);
  virtual bool IsEditable();
  // "Width", "Height", "Background".
  virtual void ReadHeader(const luaplus::LuaObject& table);
  virtual void WriteHeader(WriteLua& writer);
  // "Layers".
  virtual void ReadLayers(const luaplus::LuaObject& table);
  virtual void WriteLayers(WriteLua& writer);
  // "Decos".
  virtual void ReadDecos(const luaplus::LuaObject& table);
  virtual void WriteDecos(WriteLua& writer);

  // The whole board.
  bool Save(const std::string& file) override;
  bool Load(const std::string& file) override;
  bool Clear() override;

  // The full-screen picture; an empty name takes the picture away. A name reaching outside the
  // game folder is refused with a BADDATA line, the picture left as it was.
  void SetBackground(const std::string& image);
  // The tile under the point: in each layer from the top, the tile anchored at the point's
  // cell or at the cell left of it, above it, or above and left of it.
  TableTile* PickTile(Vec2 point) const;
  // Adopts the decoration (or, when the board holds it, moves it to the end) and sorts the
  // decorations by ascending Layer.
  void AddDeco(TableDeco* deco);
  // Takes the decoration out, handing it back; null when the board does not hold it.
  std::unique_ptr<TableDeco> RemoveDeco(TableDeco* deco);
  // The first decoration in list order that the point hits; null for none.
  TableDeco* DecoAt(Vec2 point) const;
  // Null outside the list.
  TableLayer* GetLayer(int index) const;
  // The cell of the point; false when the tile size leaves no cells or the point lies far off
  // the grid.
  bool CellAt(Vec2 point, int* col, int* row) const;

  int GetLayerCount() const { return static_cast<int>(layers_.size()); }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  Vec2 GetTileSize() const { return tileSize_; }
  void SetTileSize(Vec2 size) { tileSize_ = size; }
  const std::vector<std::unique_ptr<TableDeco>>& GetDecos() const { return decos_; }
  const ui::UISprite& GetBackground() const { return background_; }
  // The board file the derived board last loaded.
  const std::string& GetFileName() const { return fileName_; }
  void SetFileName(const std::string& file) { fileName_ = file; }
  TableBaseEditor* GetEditor() const { return editor_.get(); }
  // Replaces (and deletes) the editor; null takes it away.
  void SetEditor(std::unique_ptr<TableBaseEditor> editor);

 private:
  // The topmost tile anchored at the cell in any layer.
  TableTile* TopTileAt(int col, int row) const;
  void RenderDecos(bool overTiles);

  std::string fileName_;
  std::vector<std::unique_ptr<TableLayer>> layers_;
  int width_ = 10;
  int height_ = 10;
  Vec2 tileSize_;
  // Sorted by ascending Layer.
  std::vector<std::unique_ptr<TableDeco>> decos_;
  std::unique_ptr<TableBaseEditor> editor_;
  ui::UISprite background_;
};
