#pragma once

#include "core/bounded_number.h"
#include "platform/luaplus/lua_object.h"

// The Lua data layer's readers of counts, sizes, indices, ids and times: a missing key or a value
// of another kind gives the default silently, as script::GetInt does; a number outside the range
// writes one BADDATA line naming the file, the record and the key, and never reaches the caller.
namespace script {

// The key's integer, clamped to [low, high].
int GetBoundedInt(const luaplus::LuaObject& table, const char* key, int defaultValue, int low, int high,
                  const num::DataPlace& place);
// The key's number, clamped to [low, high]; one that is not finite gives the default.
float GetBoundedFloat(const luaplus::LuaObject& table, const char* key, float defaultValue, float low, float high,
                      const num::DataPlace& place);
// The refusing form: false for a number outside [low, high], *out left alone; otherwise *out is
// the key's integer or the default.
bool GetIntInRange(const luaplus::LuaObject& table, const char* key, int defaultValue, int low, int high,
                   const num::DataPlace& place, int* out);
// A value already fetched (an array entry), clamped to [low, high]; key names it in the log line.
int ToBoundedInt(const luaplus::LuaObject& value, int defaultValue, int low, int high, const num::DataPlace& place,
                 const char* key);

}  // namespace script
