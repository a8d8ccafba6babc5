/*
 * Draws a tile from its anchor cell and the board's tile size, both looked up at each use, so a
 * resized board needs no pass over its tiles. The layer pointer decides whether the tile counts as
 * on a board, and the layer sets it together with the cell.
 */
#include "minigames/tabletop/table_tile.h"

#include "minigames/tabletop/table_base.h"
#include "minigames/tabletop/table_layer.h"

TableTile::TableTile(const std::string& name, int value) : name_(name), value_(value) {}

TableTile::~TableTile() = default;

void TableTile::Update(float dt) { image_.UpdateFrame(dt); }

void TableTile::RenderAt(Vec2 point) {
  image_.SetTransform(point, GetTileSize(), 0.0f, colour_);
  image_.Render();
}

void TableTile::Draw() {
  if (!layer_) return;
  // Tiles are two cells wide: one anchored at column 4 touches a neighbour anchored at column 2,
  // which covers columns 2 and 3.
  if (!layer_->HasTileAt(col_ - 2, row_)) DrawLeftEdge();
  if (!layer_->HasTileAt(col_, row_ + 2)) DrawBottomEdge();
  const TableLayer* above = layer_->GetBoard()->GetLayer(layer_->GetIndex() + 1);
  if (!above || !above->HasTileAt(col_, row_)) DrawFace();
}

void TableTile::AfterDraw() {}

void TableTile::SetSelected() { state_ = kSelected; }

void TableTile::SetNormal() { state_ = kNormal; }

bool TableTile::HandleClick() { return false; }

void TableTile::DrawFace() { RenderAt(GetPosition()); }

void TableTile::DrawLeftEdge() {}

void TableTile::DrawBottomEdge() {}

TableBase* TableTile::GetBoard() const { return layer_ ? layer_->GetBoard() : nullptr; }

Vec2 TableTile::GetPosition() const {
  const Vec2 size = GetTileSize();
  // With tiles 0.1 wide, column 3 starts at 0.15.
  return Vec2(static_cast<float>(col_) * size.x * 0.5f, static_cast<float>(row_) * size.y * 0.5f);
}

Vec2 TableTile::GetTileSize() const {
  const TableBase* board = GetBoard();
  return board ? board->GetTileSize() : Vec2();
}

void TableTile::SetCell(int col, int row) {
  if (layer_) return;
  col_ = col;
  row_ = row;
}

void TableTile::Anchor(TableLayer* layer, int col, int row) {
  layer_ = layer;
  col_ = col;
  row_ = row;
}
