#pragma once

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "ui/ui_sprite.h"

class TableBase;
class TableLayer;

// The base of everything that lies on a table-top board. A tile is anchored at one cell of a
// layer and covers that cell and the three to its right and below (a cell is half a tile on
// each side). The layer that holds it owns it; off the board, whoever took it out does.
class TableTile {
 public:
  enum State { kNormal = 0, kSelected = 2 };
  static constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

  // The name is the factory key the tile was made with; the value's meaning is the kind's.
  TableTile(const std::string& name, int value);
  virtual ~TableTile();
  TableTile(const TableTile&) = delete;
  TableTile& operator=(const TableTile&) = delete;

  // Advances the frames of the tile's sprites.
  virtual void Update(float dt);
  // The image at the point, with the board's tile size and the tile's colour.
  virtual void RenderAt(Vec2 point);
  // The left edge when the cell two columns left in its layer is empty, the bottom edge when the
  // cell two rows down is empty, then the face unless the next layer up holds a tile anchored at
  // exactly this tile's cell (which hides it wholly).
  virtual void Draw();
  // Drawn over the whole board, after every layer.
  virtual void AfterDraw();
  virtual void SetSelected();
  virtual void SetNormal();
  // Whether the tile dealt with a click itself; a plain tile does not.
  virtual bool HandleClick();
  // The drawing steps of Draw: the face is the image at the anchor; a plain tile has no edges.
  virtual void DrawFace();
  virtual void DrawLeftEdge();
  virtual void DrawBottomEdge();

  // Null while the tile is off the board.
  TableLayer* GetLayer() const { return layer_; }
  // The layer's board; null off the board.
  TableBase* GetBoard() const;
  int GetCol() const { return col_; }
  int GetRow() const { return row_; }
  const std::string& GetName() const { return name_; }
  int GetValue() const { return value_; }
  void SetValue(int value) { value_ = value; }
  ui::UISprite& GetImage() { return image_; }
  const ui::UISprite& GetImage() const { return image_; }
  uint32_t GetColour() const { return colour_; }
  void SetColour(uint32_t argb) { colour_ = argb; }
  int GetState() const { return state_; }
  // The anchor cell's top-left corner on the screen; (0, 0) off the board.
  Vec2 GetPosition() const;
  // The board's tile size; (0, 0) off the board.
  Vec2 GetTileSize() const;
  // The cell a tile off the board stands for (a card in flight starts from the deck's); nothing
  // for a tile on the board, which only its layer moves.
  void SetCell(int col, int row);

 private:
  friend class TableLayer;
  // Only the layer that takes or lets go of the tile moves it.
  void Anchor(TableLayer* layer, int col, int row);

  TableLayer* layer_ = nullptr;
  int col_ = 0;
  int row_ = 0;
  std::string name_;
  int value_;
  ui::UISprite image_;
  uint32_t colour_ = kOpaqueWhite;
  int state_ = kNormal;
};
