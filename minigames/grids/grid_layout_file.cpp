/*
 * Carries grid layouts between Lua files and the grid games. Reading runs the file in a script
 * state made for that one call and hands the format's global table to a callback, which can then
 * walk the cells with ForEachLayoutCell. Writing goes the other way and nests the board's keys,
 * the pictures, the game's extras and the cells in one table. What differs between games comes in
 * through the format and the callbacks.
 */
#include "minigames/grids/grid_layout_file.h"

#include <memory>
#include <string>

#include "core/log.h"
#include "hom/familybases/hom_minigame_gridset.h"
#include "hom/items/hom_item.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace hom {

bool ReadGridLayout(const std::string& path, const GridLayoutFormat& format,
                    const std::function<bool(const luaplus::LuaObject& table)>& read) {
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, path)) {
    LOG_ERROR("\t Error loading " << format.game << " data " << path);
    if (state) script::DestroyState(state);
    return false;
  }
  const luaplus::LuaObject table = script::GetGlobal(state, format.table);
  bool loaded = false;
  if (!table.IsTable()) {
    LOG_ERROR("\t Error loading " << format.game << " data " << path << ": it sets no table " << format.table);
  } else {
    // The state goes away just below, so the callback must copy out what it needs and keep no
    // LuaObject from the table.
    loaded = read(table);
  }
  script::DestroyState(state);
  return loaded;
}

namespace {

bool ReadLayoutCell(const luaplus::LuaObject& entry, const num::DataPlace& place, GridLayoutCell* cell) {
  // A negative place is the board's to refuse, with its own line; one past any board stops here,
  // before its position is worked out in pixels.
  constexpr int kLow = -kMaxGridLayoutIndex;
  if (!script::GetIntInRange(entry, "X", cell->column, kLow, kMaxGridLayoutIndex, place, &cell->column)) return false;
  if (!script::GetIntInRange(entry, "Y", cell->row, kLow, kMaxGridLayoutIndex, place, &cell->row)) return false;
  // Unlike X and Y, the layer cannot turn the cell down, since its read has no failing result
  // here.
  cell->layer = script::GetBoundedInt(entry, "Layer", cell->layer, -num::kMaxDataId, num::kMaxDataId, place);
  return true;
}

}  // namespace

void ForEachLayoutCell(const luaplus::LuaObject& table, const std::string& path,
                       const std::function<void(const luaplus::LuaObject& entry, const GridLayoutCell& cell,
                                                int index)>& read) {
  const luaplus::LuaObject items = script::GetField(table, "Items");
  if (!items.IsTable()) return;
  const int count = items.GetCount();
  // Skipped entries still use up their index: if the second of three is no table, read gets 1 and
  // 3, matching the positions in the file.
  for (int index = 1; index <= count; ++index) {
    const luaplus::LuaObject entry = items.RawGetAt(index);
    if (!entry.IsTable()) {
      LOG_BADDATA("Warning: item " << index << " of " << path << " is not a table");
      continue;
    }
    // Made anew for every entry, so no place or layer carries over from the one before.
    GridLayoutCell cell;
    if (ReadLayoutCell(entry, {path, "item " + std::to_string(index)}, &cell)) read(entry, cell, index);
  }
}

bool WriteGridLayout(const std::string& path, const GridLayoutFormat& format, const std::string* sprites,
                     const HOMMinigameGrid& game,
                     const std::function<int(const HOMMinigameGrid::CellHandle& cell)>& stateOf,
                     const std::function<void(WriteLua& writer)>& writeMore) {
  WriteLua writer;
  if (!writer.Open(path)) {
    LOG_ERROR("Unable to open file " << path);
    return false;
  }
  writer.BeginTable(format.table);
  game.GetGrid()->Save(writer);
  // The array comes without a length, so the caller must pass at least stateCount strings.
  for (int index = 0; index < format.stateCount; ++index) writer.WriteString(format.stateNames[index], sprites[index]);
  if (writeMore) writeMore(writer);
  writer.BeginTable("Items");
  for (const std::unique_ptr<HOMMinigameGrid::CellHandle>& handle : game.GetCellHandles()) {
    HOMItem* item = handle->item.Get();
    if (!item) continue;
    int column = 0;
    int row = 0;
    game.GetGrid()->CellAtItem(item, column, row);
    const int state = stateOf(*handle);
    writer.BeginTable("");
    writer.WriteInt("X", column);
    writer.WriteInt("Y", row);
    writer.WriteInt("Layer", item->GetLayer());
    // With three names, state 1 writes the second name, while -1 or 4 writes an empty string.
    writer.WriteString("State", state >= 0 && state < format.stateCount ? format.stateNames[state] : "");
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(false);
  return writer.Close();
}

}  // namespace hom
