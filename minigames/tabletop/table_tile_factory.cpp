/*
 * Maps keys to functions that make tiles, in one set built on first use; a creator must be
 * registered before a board asks for its key.
 */
#include "minigames/tabletop/table_tile_factory.h"

#include <utility>

#include "minigames/tabletop/table_tile.h"

TableTileFactory& TableTileFactory::Instance() {
  static TableTileFactory factory;
  return factory;
}

void TableTileFactory::Register(const std::string& key, Creator creator, bool replace) {
  if (key.empty() || !creator) return;
  if (Entry* known = entries_.Find(key)) {
    // The entry is changed in place, so it keeps the key's first spelling.
    if (replace) known->creator = std::move(creator);
    return;
  }
  entries_.Insert(key, std::make_unique<Entry>(Entry{key, std::move(creator)}));
}

std::unique_ptr<TableTile> TableTileFactory::Create(const std::string& key, TripeaksBoard* board, int value) const {
  if (key.empty() || !board) return nullptr;
  const Entry* entry = entries_.Find(key);
  return entry ? entry->creator(board, key, value) : nullptr;
}
