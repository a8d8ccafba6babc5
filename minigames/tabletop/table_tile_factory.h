#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/named_set.h"

class TableTile;
class TripeaksBoard;

// The kinds of tile a tri-peaks board makes by key (compared without case): the process's one
// set of {key, creator}. The library's start-up registers its kinds at every run, and the run
// reset empties the set. Main thread only.
class TableTileFactory {
 public:
  // A new tile of the key for the board, with the value.
  using Creator = std::function<std::unique_ptr<TableTile>(TripeaksBoard* board, const std::string& key, int value)>;

  static TableTileFactory& Instance();

  // Nothing for an empty key or creator; a known key keeps its creator unless replace is true.
  void Register(const std::string& key, Creator creator, bool replace);
  // Null for an empty key, no board or a key without creator.
  std::unique_ptr<TableTile> Create(const std::string& key, TripeaksBoard* board, int value) const;
  bool Has(const std::string& key) const { return entries_.HasEntry(key); }
  // Forgets every kind.
  void Reset() { entries_.Clear(); }

 private:
  struct Entry {
    std::string key;
    Creator creator;
  };
  num::NamedSet<Entry> entries_;
};
