#pragma once

struct lua_State;

namespace luaplus {

class LuaState;

// The embedded Lua's library additions, for states with the standard libraries:
// string.pack, string.unpack, io.readall, io.writeall, LuaDumpObject, LuaDumpFile,
// LuaDumpGlobals and GetTickCount.
void OpenAdditions(LuaState* state);

// Pushes the functions behind the dialect's `|`, `^^`, `&`, `<<` and `>>`, in that order (the
// order the translated chunk declares them in); returns how many were pushed.
int PushBitOperators(lua_State* state);

}  // namespace luaplus
