#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/vec.h"
#include "platform/luaplus/lua_object.h"
#include "platform/luaplus/lua_state.h"

namespace vfs {
class FileData;
}

namespace script {

using LuaState = luaplus::LuaState;
using LuaObject = luaplus::LuaObject;

// A state holding LOG, _ALERT, print and dofile, and the standard libraries only when asked
// (the console's state); null when Lua cannot create one. Destroy it with DestroyState.
LuaState* CreateState(bool openStandardLibraries);
void DestroyState(LuaState* state);

// Runs a file of the virtual file system in the state; true when it was read and ran.
bool DoFile(LuaState* state, const std::string& name);
// Runs the file's bytes as one chunk; true when it loaded and ran.
bool RunBuffer(LuaState* state, const vfs::FileData& file);

// The allocation function of every state: new blocks come zero-filled.
void* Alloc(void* userData, void* block, size_t oldSize, size_t newSize);
// Lua's LOG, _ALERT and print: the string and number arguments, joined, as one SCRIPT line.
int LogCallback(LuaState* state);
// Lua's dofile: runs the named file in the calling state; a failure does not stop the caller.
int DoFileCallback(LuaState* state);

// While on, DoFile prefers a file's compiled twin (its name with "c" appended). Per thread.
bool GetCompiledScripts();
void SetCompiledScripts(bool on);

LuaObject GetGlobal(LuaState* state, const char* name);
LuaObject GetField(const LuaObject& table, const char* key);

// Typed reads: a missing key or a value of another kind gives the default, silently.
int GetInt(const LuaObject& table, const char* key, int defaultValue);
bool GetBool(const LuaObject& table, const char* key, bool defaultValue);
float GetFloat(const LuaObject& table, const char* key, float defaultValue);
std::string GetString(const LuaObject& table, const char* key, const std::string& defaultValue);
Vec2 GetVec2(const LuaObject& table, const char* key, const Vec2& defaultValue);
Vec4 GetVec4(const LuaObject& table, const char* key, const Vec4& defaultValue);
// The string entries 1..n of the array under key, in order; entries of other kinds are skipped.
// Empty when the key holds no table.
std::vector<std::string> GetStringArray(const LuaObject& table, const char* key);

int ToInt(const LuaObject& value, int defaultValue);
bool ToBool(const LuaObject& value, bool defaultValue);
float ToFloat(const LuaObject& value, float defaultValue);
std::string ToString(const LuaObject& value, const std::string& defaultValue);
Vec2 ToVec2(const LuaObject& value, const Vec2& defaultValue);
Vec4 ToVec4(const LuaObject& value, const Vec4& defaultValue);

float GetGlobalFloat(LuaState* state, const char* tableName, const char* key,
                     float defaultValue);

}  // namespace script
