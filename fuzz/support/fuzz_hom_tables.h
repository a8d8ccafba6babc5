#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The framework's data tables as the fuzz targets see them: every table of hom/data, the keyword,
// the checkpoint and the music-notes tables, each with its file and a run that reads a fresh table
// from it and queries it as the game does.
namespace fuzz {

struct HomTable {
  const char* file;    // below the game folder, e.g. "infos/items.lua"
  const char* global;  // the Lua global the file defines, e.g. "Items"
  void (*readAndQuery)();
};

const std::vector<HomTable>& HomTables();

// The keys the framework's tables read.
const std::vector<std::string>& HomTableKeys();

// A generated-form input (see hom_tables_fuzz, tutorial_fuzz) as Lua text: the global holding
// entries of the given keys, each set to a value chosen from the ends of the int range, NaN,
// infinities, huge and bracketed texts, data words, tables and booleans. Three bytes make a
// key and its value; a zero byte starts the next entry.
std::string GenerateHostileLua(const char* global, const std::vector<std::string>& keys, const uint8_t* bytes,
                               size_t size);

// Whether a table target's input comes as written or as generated Lua.
enum class TableInput { kAsWritten, kGenerated };
// Writes a table target's input as the file: the bytes as they are (passed over, false, when they
// do not run within the bound), or Lua generated from them under the global and keys.
bool PutTableInput(TableInput form, const char* file, const char* global, const std::vector<std::string>& keys,
                   const uint8_t* bytes, size_t size);

}  // namespace fuzz
