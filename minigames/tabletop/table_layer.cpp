#include "minigames/tabletop/table_layer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "minigames/tabletop/table_base.h"
#include "minigames/tabletop/table_tile.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace {

// Far above any board's layer count, and low enough that the index of the layer above never
// overflows.
constexpr int kMaxLayerId = 0xFFFF;

// The last of the cells (each half a tile) that start on the unit screen along one axis,
// clamped to the grid; a zero tile side leaves the whole grid visible.
int LastVisible(float tileSide, int cells) {
  const float cell = tileSide * 0.5f;
  const float last = cell > 0.0f ? std::trunc(1.0f / cell) : static_cast<float>(cells);
  return static_cast<int>(std::min(last, static_cast<float>(cells - 1)));
}

// Every tile of the layer's visible cells. From the left the columns go up, otherwise from
// the last visible one down; each column's rows go from the top.
void VisitVisible(const TableLayer& layer, bool fromLeft, const std::function<void(TableTile&)>& visit) {
  const Vec2 tileSize = layer.GetBoard()->GetTileSize();
  const int lastCol = LastVisible(tileSize.x, layer.GetWidth());
  const int lastRow = LastVisible(tileSize.y, layer.GetHeight());
  for (int step = 0; step <= lastCol; ++step) {
    const int col = fromLeft ? step : lastCol - step;
    for (int row = 0; row <= lastRow; ++row) {
      if (TableTile* tile = layer.TileAt(col, row)) visit(*tile);
    }
  }
}

}  // namespace

TableLayer::TableLayer(TableBase* board, int index)
    : board_(board),
      index_(index),
      width_(board->GetWidth()),
      height_(board->GetHeight()),
      cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

TableLayer::~TableLayer() = default;

bool TableLayer::Inside(int col, int row) const {
  return col >= 0 && col < width_ && row >= 0 && row < height_;
}

std::unique_ptr<TableTile>& TableLayer::Cell(int col, int row) {
  return cells_[static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(width_)];
}

TableTile* TableLayer::TileAt(int col, int row) const {
  if (!Inside(col, row)) return nullptr;
  return cells_[static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(width_)].get();
}

bool TableLayer::IsCrowded(int col, int row) const {
  for (int j = row - 1; j <= row + 1; ++j) {
    for (int i = col - 1; i <= col + 1; ++i) {
      if (HasTileAt(i, j)) return true;
    }
  }
  return false;
}

bool TableLayer::Place(TableTile* tile, int col, int row) {
  if (!tile || tile->GetLayer() == this || !Inside(col, row) || IsCrowded(col, row)) return false;
  if (TableLayer* former = tile->GetLayer()) former->Remove(tile);
  Cell(col, row).reset(tile);
  tile->Anchor(this, col, row);
  return true;
}

bool TableLayer::Remove(TableTile* tile) {
  if (!tile || tile->GetLayer() != this || TileAt(tile->GetCol(), tile->GetRow()) != tile) return false;
  Cell(tile->GetCol(), tile->GetRow()).release();
  tile->Anchor(nullptr, tile->GetCol(), tile->GetRow());
  return true;
}

int TableLayer::CountTiles() const {
  return static_cast<int>(std::count_if(cells_.begin(), cells_.end(),
                                        [](const std::unique_ptr<TableTile>& cell) { return cell != nullptr; }));
}

void TableLayer::Read(const luaplus::LuaObject& table) {
  const int id = script::GetInt(table, "LayerID", index_);
  if (id >= 0 && id <= kMaxLayerId) index_ = id;
  const script::LuaObject tiles = script::GetField(table, "Tiles");
  if (!tiles.IsTable()) return;
  const int count = tiles.GetCount();
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = tiles.RawGetAt(i);
    if (entry.IsTable()) ReadTile(entry);
  }
}

void TableLayer::ReadTile(const luaplus::LuaObject& entry) {
  std::unique_ptr<TableTile> tile =
      board_->CreateTile(script::GetString(entry, "Name", ""), script::GetInt(entry, "Value", 0));
  if (!tile) return;
  // Placed, the layer owns it; refused, it goes with the unique pointer.
  if (Place(tile.get(), script::GetInt(entry, "X", 0), script::GetInt(entry, "Y", 0))) tile.release();
}

void TableLayer::Write(WriteLua& writer) const {
  writer.BeginTable("");
  writer.WriteInt("LayerID", index_);
  writer.BeginTable("Tiles");
  for (int row = 0; row < height_; ++row) {
    for (int col = 0; col < width_; ++col) {
      const TableTile* tile = TileAt(col, row);
      if (!tile) continue;
      writer.BeginTable("");
      writer.WriteInt("X", col);
      writer.WriteInt("Y", row);
      writer.WriteString("Name", tile->GetName());
      writer.WriteInt("Value", tile->GetValue());
      writer.EndTable(true);
    }
  }
  writer.EndTable(true);
  writer.EndTable(true);
}

void TableLayer::Resize(int width, int height) {
  std::vector<std::unique_ptr<TableTile>> cells(static_cast<size_t>(width) * static_cast<size_t>(height));
  const int keptWidth = std::min(width, width_);
  const int keptHeight = std::min(height, height_);
  for (int row = 0; row < keptHeight; ++row) {
    for (int col = 0; col < keptWidth; ++col) {
      cells[static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(width)] =
          std::move(Cell(col, row));
    }
  }
  // The tiles left behind in the old cells are deleted with them.
  cells_.swap(cells);
  width_ = width;
  height_ = height;
}

void TableLayer::Update(float dt) {
  VisitVisible(*this, false, [dt](TableTile& tile) { tile.Update(dt); });
}

void TableLayer::Render(bool fromLeft) {
  VisitVisible(*this, fromLeft, [](TableTile& tile) { tile.Draw(); });
}

void TableLayer::RenderOver() {
  VisitVisible(*this, false, [](TableTile& tile) { tile.AfterDraw(); });
}
