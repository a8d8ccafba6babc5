#pragma once

#include <functional>
#include <string>

#include "hom/familybases/hom_minigame_grid.h"

class WriteLua;
namespace luaplus {
class LuaObject;
}

namespace hom {

// The layout files of the grid logic games: one global table holding the board's size (the item
// grid's own keys), one picture per cell state by the state's name, and the cells under "Items",
// each { X, Y, Layer, State }. Main thread only.
struct GridLayoutFormat {
  // Names the game in log lines ("picross").
  const char* game;
  // The file's global table ("Grid").
  const char* table;
  const char* const* stateNames;
  int stateCount;
};

// Runs the file and hands its table to read, whose answer it gives; false, logged, when the file
// does not run or sets no such table.
bool ReadGridLayout(const std::string& path, const GridLayoutFormat& format,
                    const std::function<bool(const luaplus::LuaObject& table)>& read);
// A cell's place on the board ("X", "Y", from 0) and its "Layer".
struct GridLayoutCell {
  int column = 1;
  int row = 1;
  int layer = 0;
};

// A column or row past this is beyond any board the item grid would take.
constexpr int kMaxGridLayoutIndex = 1 << 16;

// Hands every table of the table's "Items" to read with its place and its position from 1; the
// other entries, and cells whose column or row lies beyond kMaxGridLayoutIndex either way, are
// logged and skipped (a layer past the data bound is clamped).
void ForEachLayoutCell(const luaplus::LuaObject& table, const std::string& path,
                       const std::function<void(const luaplus::LuaObject& entry, const GridLayoutCell& cell,
                                                int index)>& read);
// Writes the layout: the grid's keys, the state pictures (sprites, one per state name), what
// writeMore adds, then every cell whose item still lives with its state named by stateOf (an
// index into the names; out of range writes ""). False, logged, when the file cannot be written.
bool WriteGridLayout(const std::string& path, const GridLayoutFormat& format, const std::string* sprites,
                     const HOMMinigameGrid& game,
                     const std::function<int(const HOMMinigameGrid::CellHandle& cell)>& stateOf,
                     const std::function<void(WriteLua& writer)>& writeMore);

}  // namespace hom
