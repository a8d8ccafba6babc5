/*
 * Holds a board's layers, decorations, background and editor, moves the board to and from a Lua
 * file, and answers what lies at a cell or point. Load clears the requested parts, then reads
 * header, layers and decorations in that order, and Save writes them in the same order. PlaceTile
 * and RemoveTile pass a tile's ownership into and out of a layer; AddDeco and RemoveDeco do the
 * same for decorations. Searches for tiles run from the top layer down, so the uppermost match is
 * found first.
 */
#include "minigames/tabletop/table_base.h"

#include <algorithm>
#include <utility>

#include "core/disk_path.h"
#include "core/log.h"
#include "minigames/tabletop/table_base_editor.h"
#include "minigames/tabletop/table_deco.h"
#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/table_tile.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace {

constexpr int kDefaultSide = 10;

bool IsBoardSide(int cells) { return cells >= 1 && cells <= TableBase::kMaxSide; }

// The cell along one axis of a coordinate, for cells of the given side; false for no cells and
// for a coordinate so far off the grid that it cannot name a neighbour of a grid cell.
bool CellOf(float coordinate, float cellSide, int cells, int* cell) {
  if (!(cellSide > 0.0f)) return false;
  const float scaled = coordinate / cellSide;
  // Checked before the cast, because converting a float outside int's range is undefined; the
  // negated form also refuses NaN. With 10 cells of side 40, a coordinate of 130 gives cell 3, and
  // 410 gives cell 10, outside the grid but still next to cell 9.
  if (!(scaled > -2.0f && scaled < static_cast<float>(cells) + 2.0f)) return false;
  *cell = static_cast<int>(scaled);
  return true;
}

}  // namespace

TableBase::TableBase() : TransientBackdropHolder(false) {}

TableBase::~TableBase() {
  // The editor may hold tiles of the board, so it goes before them.
  editor_.reset();
  // Qualified because the derived board is already destroyed here and its Clear override cannot
  // run; a derived board has to release its own things in its own destructor.
  TableBase::Clear(kAllParts);
}

// ---------------------------------------------------------------------------------------------
// Frames

void TableBase::Update(float dt) {
  for (const auto& layer : layers_) layer->Update(dt);
  if (editor_) editor_->Update(dt);
  for (const auto& deco : decos_) deco->Update(dt);
}

void TableBase::Render(bool fromLeft) {
  background_.Render();
  if (editor_) editor_->Render(Vec2(0.0f, 0.0f), 1.0f);
  RenderDecos(false);
  for (const auto& layer : layers_) layer->Render(fromLeft);
  RenderDecos(true);
}

void TableBase::RenderDecos(bool overTiles) {
  for (const auto& deco : decos_) {
    // The two calls from Render split the list without overlap: Layer 4 goes under the tiles,
    // Layer 5 over them.
    if ((deco->GetLayer() >= kOverTilesLayer) == overTiles) deco->Render(Vec2(0.0f, 0.0f));
  }
}

void TableBase::RenderOver() {
  for (const auto& layer : layers_) layer->RenderOver();
}

// ---------------------------------------------------------------------------------------------
// Files

bool TableBase::Load(const std::string& file, int parts) {
  Clear(parts);
  script::LuaState* state = script::CreateState(false);
  bool read = false;
  if (state && script::DoFile(state, file)) {
    // The Lua object lives only inside this block, so it is gone before DestroyState ends the
    // state it refers to.
    const script::LuaObject table = script::GetGlobal(state, "TableTop");
    read = table.IsTable();
    // The header goes first, so that the new layers are made when the board already has its new
    // size.
    if (read && (parts & kHeader)) ReadHeader(table);
    if (read && (parts & kLayers)) ReadLayers(table);
    if (read && (parts & kDecos)) ReadDecos(table);
  } else {
    LOG_BADDATA("Unable to load board from " << file << "!");
  }
  if (state) script::DestroyState(state);
  return read;
}

bool TableBase::Save(const std::string& file, int parts) {
  if (editor_) editor_->DropBrush();
  WriteLua writer;
  if (!writer.Open(file)) return false;
  writer.BeginTable("TableTop");
  if (parts & kHeader) WriteHeader(writer);
  if (parts & kLayers) WriteLayers(writer);
  // An empty list writes no "Decos" table; ReadDecos takes a missing one as no decorations.
  if ((parts & kDecos) && !decos_.empty()) WriteDecos(writer);
  writer.EndTable(false);
  return writer.Close();
}

bool TableBase::Save(const std::string& file) { return Save(file, kAllParts); }

// The two-argument form is virtual, so a derived board's override serves this call too.
bool TableBase::Load(const std::string& file) { return Load(file, kAllParts); }

bool TableBase::Clear() {
  Clear(kAllParts);
  return true;
}

void TableBase::ReadHeader(const luaplus::LuaObject& table) {
  const int width = script::GetInt(table, "Width", kDefaultSide);
  const int height = script::GetInt(table, "Height", kDefaultSide);
  // Through SetSize, so that layers kept from before (a header read alone) match the grid.
  if (IsBoardSide(width) && IsBoardSide(height)) {
    SetSize(width, height);
  } else {
    LOG_BADDATA("Board size " << width << " x " << height << " is out of range; the board stays "
                              << width_ << " x " << height_ << "!");
  }
  // Also runs when the size was refused. A header without "Background" takes the old picture away.
  SetBackground(script::GetString(table, "Background", ""));
}

void TableBase::WriteHeader(WriteLua& writer) {
  writer.WriteInt("Width", width_);
  writer.WriteInt("Height", height_);
  writer.WriteString("Background", background_.GetFileName());
}

void TableBase::ReadLayers(const luaplus::LuaObject& table) {
  const script::LuaObject list = script::GetField(table, "Layers");
  if (!list.IsTable()) return;
  const int count = list.GetCount();
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = list.RawGetAt(i);
    if (!entry.IsTable()) {
      LOG_BADDATA("Board layer entry " << i << " is not a table!");
      continue;
    }
    if (GetLayerCount() == kMaxFileLayers) {
      LOG_BADDATA("Board has more than " << kMaxFileLayers << " layers; the rest are left out!");
      return;
    }
    // The layer joins the list only after it is read, so the count is its own index. A skipped
    // entry leaves no gap: if entry 2 is bad, entry 3 becomes layer 1.
    auto layer = std::make_unique<TableLayer>(this, GetLayerCount());
    layer->Read(entry);
    layers_.push_back(std::move(layer));
  }
}

void TableBase::WriteLayers(WriteLua& writer) {
  writer.BeginTable("Layers");
  for (const auto& layer : layers_) layer->Write(writer);
  writer.EndTable(true);
}

void TableBase::ReadDecos(const luaplus::LuaObject& table) {
  const script::LuaObject list = script::GetField(table, "Decos");
  if (!list.IsTable()) return;
  const int count = list.GetCount();
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = list.RawGetAt(i);
    if (!entry.IsTable()) continue;
    auto deco = std::make_unique<TableDeco>();
    deco->Load(script::GetString(entry, "Image", ""));
    deco->SetPos(script::GetVec2(entry, "Pos", Vec2()));
    deco->SetLayer(script::GetInt(entry, "Layer", TableDeco::kDefaultLayer));
    deco->SetRotation(script::GetInt(entry, "Rotation", 0));
    // Handed over last, since AddDeco sorts by the Layer set above.
    AddDeco(deco.release());
  }
}

void TableBase::WriteDecos(WriteLua& writer) {
  writer.BeginTable("Decos");
  for (const auto& deco : decos_) {
    writer.BeginTable("");
    writer.WriteVec2("Pos", deco->GetPos());
    writer.WriteString("Image", deco->GetImageName());
    writer.WriteInt("Layer", deco->GetLayer());
    writer.WriteInt("Rotation", deco->GetRotation());
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

// ---------------------------------------------------------------------------------------------
// Grid

void TableBase::SetSize(int width, int height) {
  if ((width == width_ && height == height_) || !IsBoardSide(width) || !IsBoardSide(height)) return;
  // The board still reports its old size during these calls, so the layers get the new one as
  // arguments.
  for (const auto& layer : layers_) layer->Resize(width, height);
  width_ = width;
  height_ = height;
}

void TableBase::Clear(int parts) {
  // kAllParts is -1, every bit set, so it passes both tests. Size, background and editor stay;
  // pointers to the deleted tiles and decorations are dead afterwards.
  if (parts & kLayers) layers_.clear();
  if (parts & kDecos) decos_.clear();
}

bool TableBase::PlaceTile(TableTile* tile, int layerIndex, int col, int row) {
  layerIndex = std::max(layerIndex, 0);
  // With three layers and tiles in the top one, index 7 adds layer 3 and lands there; with the top
  // one empty, it lands in layer 2. A layer added for a tile that is then refused stays, and the
  // next such call uses it again.
  if (layerIndex >= GetLayerCount() && (layers_.empty() || layers_.back()->CountTiles() > 0)) {
    layers_.push_back(std::make_unique<TableLayer>(this, GetLayerCount()));
  }
  layerIndex = std::min(layerIndex, GetLayerCount() - 1);
  return layers_[static_cast<size_t>(layerIndex)]->Place(tile, col, row);
}

TableTile* TableBase::GetHintTile() { return nullptr; }

bool TableBase::RemoveTile(TableTile* tile) {
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    if ((*it)->Remove(tile)) return true;
  }
  return false;
}

TableTile* TableBase::TopTileAt(int col, int row) const {
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    if (TableTile* tile = (*it)->TileAt(col, row)) return tile;
  }
  return nullptr;
}

TableLayer* TableBase::GetFreeLayer(TableTile* tile) {
  TableLayer* layer = tile ? tile->GetLayer() : nullptr;
  if (!layer) return nullptr;
  const int index = layer->GetIndex();
  if (index >= GetLayerCount()) return layers_.empty() ? nullptr : layers_.front().get();
  // Tiles span two cells each way, so two of them overlap when their anchors differ by at most one
  // in both directions: (5, 3) overlaps (4, 4), while (6, 4) only touches it.
  for (int row = tile->GetRow() - 1; row <= tile->GetRow() + 1; ++row) {
    for (int col = tile->GetCol() - 1; col <= tile->GetCol() + 1; ++col) {
      const TableTile* top = TopTileAt(col, row);
      if (top && top->GetLayer()->GetIndex() > index) return nullptr;
    }
  }
  return layer;
}

bool TableBase::IsEditable() { return true; }

bool TableBase::CellAt(Vec2 point, int* col, int* row) const {
  // Use the outputs only on true: on false, col may have been written and row not.
  return CellOf(point.x, tileSize_.x * 0.5f, width_, col) && CellOf(point.y, tileSize_.y * 0.5f, height_, row);
}

TableTile* TableBase::PickTile(Vec2 point) const {
  int col = 0;
  int row = 0;
  if (!CellAt(point, &col, &row)) return nullptr;
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    const TableLayer& layer = **it;
    // A tile anchored at (3, 2) covers cells (3, 2) to (4, 3), so a point in (4, 3) finds it by
    // the last lookup. At the grid's edge a column or row of -1 is asked for, which TileAt has to
    // answer with null.
    for (TableTile* tile : {layer.TileAt(col, row), layer.TileAt(col - 1, row), layer.TileAt(col, row - 1),
                            layer.TileAt(col - 1, row - 1)}) {
      if (tile) return tile;
    }
  }
  return nullptr;
}

TableLayer* TableBase::GetLayer(int index) const {
  return index >= 0 && index < GetLayerCount() ? layers_[static_cast<size_t>(index)].get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Background, decorations, editor

void TableBase::SetBackground(const std::string& image) {
  if (!IsSafeRelativePath(image)) {
    LOG_BADDATA("Refused board background " << image << " : it lies outside the game folder!");
    return;
  }
  background_.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  background_.SetTransform(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 0.0f, TableTile::kOpaqueWhite);
}

void TableBase::AddDeco(TableDeco* deco) {
  if (!deco) return;
  const auto held = std::find_if(decos_.begin(), decos_.end(), [deco](const auto& entry) { return entry.get() == deco; });
  std::unique_ptr<TableDeco> owned;
  if (held != decos_.end()) {
    // A decoration already held is moved out of its entry, since a second unique_ptr made from the
    // same pointer would delete it twice. Adding it again also puts it in order after its Layer
    // has changed.
    owned = std::move(*held);
    decos_.erase(held);
  } else {
    owned.reset(deco);
  }
  decos_.push_back(std::move(owned));
  std::sort(decos_.begin(), decos_.end(),
            [](const auto& a, const auto& b) { return a->GetLayer() < b->GetLayer(); });
}

std::unique_ptr<TableDeco> TableBase::RemoveDeco(TableDeco* deco) {
  const auto held = std::find_if(decos_.begin(), decos_.end(), [deco](const auto& entry) { return entry.get() == deco; });
  if (held == decos_.end()) return nullptr;
  // Moved out before the erase, which would otherwise delete the decoration.
  std::unique_ptr<TableDeco> owned = std::move(*held);
  decos_.erase(held);
  return owned;
}

TableDeco* TableBase::DecoAt(Vec2 point) const {
  for (const auto& deco : decos_) {
    if (deco->HitTest(point)) return deco.get();
  }
  return nullptr;
}

void TableBase::SetEditor(std::unique_ptr<TableBaseEditor> editor) { editor_ = std::move(editor); }
