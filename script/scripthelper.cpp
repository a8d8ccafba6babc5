#include "script/scripthelper.h"

#include <cstdlib>
#include <cstring>

#include "core/log.h"
#include "core/vfs.h"

namespace script {
namespace {

thread_local bool t_compiledScripts = false;

void LogLuaError(const char* message) { LOG_SCRIPT(message); }

LuaState::RunResult RunFile(LuaState* state, const vfs::FileData& file, bool reportLoadFailure) {
  const LuaState::RunResult result =
      state->Run(reinterpret_cast<const char*>(file.data), file.size, reportLoadFailure);
  if (result == LuaState::RunResult::kOk) {
    LOG_INIT("LUA Script loaded from " << file.name);
  } else if (reportLoadFailure || result != LuaState::RunResult::kLoadFailed) {
    LOG_SCRIPT("Unable to parse script file " << file.name);
  }
  return result;
}

// A compiled twin that does not load (bytecode of another build) counts as absent: true with
// *ran set when the twin was used.
bool RunCompiledTwin(LuaState* state, const std::string& name, bool* ran) {
  vfs::VFS& files = vfs::VFS::Instance();
  const std::string compiled = name + "c";
  vfs::FileData file;
  if (!files.FileExists(compiled) || !files.ReadFile(compiled, file)) {
    return false;
  }
  const LuaState::RunResult result = RunFile(state, file, false);
  if (result == LuaState::RunResult::kLoadFailed) {
    return false;
  }
  *ran = result == LuaState::RunResult::kOk;
  return true;
}

// A vector's components from a table of exactly N numbers; components of another kind keep
// the default's. Read in place, as the getters run for every field of every loaded record.
template <typename Vec, int N, typename Read>
Vec ReadVector(const Vec& defaultValue, Read read) {
  Vec result = defaultValue;
  float* components[4] = {&result.x, &result.y, nullptr, nullptr};
  if constexpr (N == 4) {
    components[2] = &result.z;
    components[3] = &result.w;
  }
  double numbers[N];
  for (int i = 0; i < N; ++i) numbers[i] = *components[i];
  if (!read(numbers, N)) {
    return defaultValue;
  }
  for (int i = 0; i < N; ++i) *components[i] = static_cast<float>(numbers[i]);
  return result;
}

}  // namespace

LuaState* CreateState(bool openStandardLibraries) {
  luaplus::SetErrorHandler(LogLuaError);
  LuaState::SetAllocator(Alloc, nullptr);
  LuaState* state = LuaState::Create(openStandardLibraries);
  if (state == nullptr) {
    return nullptr;
  }
  state->Register("LOG", LogCallback);
  state->Register("_ALERT", LogCallback);
  state->Register("print", LogCallback);
  state->Register("dofile", DoFileCallback);
  return state;
}

void DestroyState(LuaState* state) { LuaState::Destroy(state); }

bool DoFile(LuaState* state, const std::string& name) {
  if (name.empty()) {
    LOG_ERROR("Failed to load script file " << name << ". Program may become unstable.");
    return false;
  }
  bool ran = false;
  if (t_compiledScripts && RunCompiledTwin(state, name, &ran)) {
    return ran;
  }
  vfs::FileData file;
  if (!vfs::VFS::Instance().ReadFile(name, file)) {
    LOG_SCRIPT("Unable to load script file " << name);
    return false;
  }
  return RunBuffer(state, file);
}

bool RunBuffer(LuaState* state, const vfs::FileData& file) {
  return RunFile(state, file, true) == LuaState::RunResult::kOk;
}

void* Alloc(void*, void* block, size_t, size_t newSize) {
  if (newSize == 0) {
    std::free(block);
    return nullptr;
  }
  void* result = std::realloc(block, newSize);
  if (result != nullptr && block == nullptr) {
    std::memset(result, 0, newSize);
  }
  return result;
}

int LogCallback(LuaState* state) {
  const luaplus::LuaStack args(state);
  std::string text;
  for (int i = 1; i <= args.Count(); ++i) {
    if (args.IsString(i) || args.IsNumber(i)) {
      text += args.Get(i).ToText();
    }
  }
  if (!text.empty()) {
    LOG_SCRIPT(text);
  }
  return 0;
}

int DoFileCallback(LuaState* state) {
  const luaplus::LuaStack args(state);
  if (args.Count() < 1 || !args.IsString(1)) {
    LOG_SCRIPT("Unable to load file!");
    return 0;
  }
  DoFile(state, args.Get(1).ToText());
  return 0;
}

bool GetCompiledScripts() { return t_compiledScripts; }
void SetCompiledScripts(bool on) { t_compiledScripts = on; }

LuaObject GetGlobal(LuaState* state, const char* name) {
  return state != nullptr ? state->GetGlobal(name) : LuaObject();
}

LuaObject GetField(const LuaObject& table, const char* key) { return table.RawGet(key); }

int GetInt(const LuaObject& table, const char* key, int defaultValue) {
  return ToInt(GetField(table, key), defaultValue);
}

bool GetBool(const LuaObject& table, const char* key, bool defaultValue) {
  return ToBool(GetField(table, key), defaultValue);
}

float GetFloat(const LuaObject& table, const char* key, float defaultValue) {
  return ToFloat(GetField(table, key), defaultValue);
}

std::string GetString(const LuaObject& table, const char* key, const std::string& defaultValue) {
  std::string text;
  return table.RawGetString(key, &text) ? text : defaultValue;
}

Vec2 GetVec2(const LuaObject& table, const char* key, const Vec2& defaultValue) {
  return ReadVector<Vec2, 2>(defaultValue, [&](double* out, int count) {
    return table.RawGetNumbers(key, out, count);
  });
}

Vec4 GetVec4(const LuaObject& table, const char* key, const Vec4& defaultValue) {
  return ReadVector<Vec4, 4>(defaultValue, [&](double* out, int count) {
    return table.RawGetNumbers(key, out, count);
  });
}

std::vector<std::string> GetStringArray(const LuaObject& table, const char* key) {
  std::vector<std::string> strings;
  const LuaObject list = GetField(table, key);
  if (!list.IsTable()) return strings;
  for (int i = 1, count = list.GetCount(); i <= count; ++i) {
    const LuaObject entry = list.RawGetAt(i);
    if (entry.IsString()) strings.push_back(ToString(entry, ""));
  }
  return strings;
}

int ToInt(const LuaObject& value, int defaultValue) {
  return value.IsNumber() ? value.GetInteger() : defaultValue;
}

bool ToBool(const LuaObject& value, bool defaultValue) {
  if (value.IsBoolean()) {
    return value.GetBoolean();
  }
  return value.IsNumber() ? value.GetInteger() != 0 : defaultValue;
}

float ToFloat(const LuaObject& value, float defaultValue) {
  return value.IsNumber() ? static_cast<float>(value.GetNumber()) : defaultValue;
}

std::string ToString(const LuaObject& value, const std::string& defaultValue) {
  return value.IsString() ? std::string(value.GetString(), value.GetStringLength())
                          : defaultValue;
}

Vec2 ToVec2(const LuaObject& value, const Vec2& defaultValue) {
  return ReadVector<Vec2, 2>(defaultValue, [&](double* out, int count) {
    return value.GetNumbers(out, count);
  });
}

Vec4 ToVec4(const LuaObject& value, const Vec4& defaultValue) {
  return ReadVector<Vec4, 4>(defaultValue, [&](double* out, int count) {
    return value.GetNumbers(out, count);
  });
}

float GetGlobalFloat(LuaState* state, const char* tableName, const char* key,
                     float defaultValue) {
  if (state == nullptr) {
    return defaultValue;
  }
  return ToFloat(GetField(GetGlobal(state, tableName), key), defaultValue);
}

}  // namespace script
