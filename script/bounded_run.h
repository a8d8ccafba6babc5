#pragma once

#include <cstddef>
#include <functional>

#include "platform/luaplus/lua_state.h"

namespace script {

// Files the player's machine can change (the settings file, the files of the user folder) are
// not trusted to end: an endless loop would hang the start with no frame drawn, a table that
// grows without end would take the machine's memory. Their runs are bounded in instructions and
// memory; a run past a bound fails with one ERROR line, as a damaged file does.
struct RunBounds {
  int instructions = 10000000;
  size_t bytes = size_t{32} << 20;
};

// Calls run (which runs Lua in the state) with the bounds in force, and answers its answer. The
// state keeps no trace of the bounds afterwards. name is the file, for the log.
bool RunWithinBounds(luaplus::LuaState* state, const char* name, const RunBounds& bounds,
                     const std::function<bool()>& run);

}  // namespace script
