/*
 * Wraps a raw Lua interpreter so that it can run scripts, call global functions and expose native
 * functions as globals. Creation stores the wrapper's address in the Lua registry, where a bound
 * function called from Lua finds it again. Script text passes through dialect translation, loading
 * and a protected call in that order, and the message of a failed run goes to the process-wide
 * error handler. Handles share a link that is cleared before the interpreter closes.
 */
#include "platform/luaplus/lua_state.h"

#include <lua.hpp>

#include <cstdlib>
#include <cstring>

#include "platform/luaplus/lua_additions.h"
#include "platform/luaplus/lua_dialect.h"
#include "platform/luaplus/lua_object.h"

namespace luaplus {
namespace {

ErrorHandler g_errorHandler = nullptr;

void* DefaultAllocate(void*, void* block, size_t, size_t newSize) {
  // Lua frees a block by asking for size zero and expects null back, which realloc does not
  // promise for that size. A null block with a nonzero size makes realloc act as malloc.
  if (newSize == 0) {
    std::free(block);
    return nullptr;
  }
  return std::realloc(block, newSize);
}

// Read at each creation; set before states are created on more than one thread.
Allocator g_allocator = DefaultAllocate;
void* g_allocatorData = nullptr;

// Registry key under which a raw state finds its wrapper.
char g_wrapperKey;

int CallBound(lua_State* state) {
  CFunction function;
  // Register copied the function pointer's bytes into the userdata that is the closure's first
  // upvalue; copying them out again avoids a cast between function and object pointers.
  std::memcpy(&function, lua_touserdata(state, lua_upvalueindex(1)), sizeof function);
  LuaState* wrapper = LuaState::From(state);
  return wrapper != nullptr ? function(wrapper) : 0;
}

int Panic(lua_State* state) {
  const char* message = lua_tostring(state, -1);
  ReportError(message != nullptr ? message : "unprotected error in call to Lua API");
  std::abort();
}

void ReportTopError(lua_State* state, const DialectTranslation& translation) {
  const char* message = lua_tostring(state, -1);
  if (message == nullptr) {
    ReportError("(error object is not a string)");
  } else if (translation.renamedLocals.empty()) {
    ReportError(message);
  } else {
    ReportError(RestoreLocalNames(translation, message).c_str());
  }
  lua_pop(state, 1);
}

}  // namespace

void SetErrorHandler(ErrorHandler handler) { g_errorHandler = handler; }

void ReportError(const char* message) {
  if (g_errorHandler != nullptr) {
    g_errorHandler(message);
  }
}

void LuaState::SetAllocator(Allocator allocator, void* userData) {
  g_allocator = allocator != nullptr ? allocator : DefaultAllocate;
  g_allocatorData = userData;
}

LuaState* LuaState::Create(bool openStandardLibraries) {
  lua_State* state = lua_newstate(g_allocator, g_allocatorData);
  if (state == nullptr) {
    return nullptr;
  }
  lua_atpanic(state, Panic);
  LuaState* wrapper = new LuaState(state);
  // The key is the address of a static variable, so it cannot collide with the integer keys that
  // anchor handles. The entry goes in before the libraries open, so that From already finds the
  // wrapper while OpenAdditions runs.
  lua_pushlightuserdata(state, &g_wrapperKey);
  lua_pushlightuserdata(state, wrapper);
  lua_rawset(state, LUA_REGISTRYINDEX);
  if (openStandardLibraries) {
    luaL_openlibs(state);
    OpenAdditions(wrapper);
  }
  return wrapper;
}

void LuaState::Destroy(LuaState* state) { delete state; }

LuaState* LuaState::From(lua_State* state) {
  lua_pushlightuserdata(state, &g_wrapperKey);
  lua_rawget(state, LUA_REGISTRYINDEX);
  auto* wrapper = static_cast<LuaState*>(lua_touserdata(state, -1));
  lua_pop(state, 1);
  return wrapper;
}

LuaState::LuaState(lua_State* state) : state_(state), link_(std::make_shared<StateLink>()) {
  link_->state = state;
}

LuaState::~LuaState() {
  // Handles may outlive the state. With the pointer cleared first, finalizers run by lua_close
  // already see the state as gone too.
  link_->state = nullptr;
  lua_close(state_);
}

LuaObject LuaState::GetGlobals() {
  LuaObject globals = LuaObject::FromStack(state_, link_, LUA_GLOBALSINDEX);
  return globals;
}

LuaObject LuaState::GetGlobal(const char* name) {
  lua_pushstring(state_, name);
  lua_rawget(state_, LUA_GLOBALSINDEX);
  LuaObject value = LuaObject::FromStack(state_, link_, -1);
  lua_pop(state_, 1);
  return value;
}

void LuaState::Register(const char* name, CFunction function) {
  void* block = lua_newuserdata(state_, sizeof function);
  std::memcpy(block, &function, sizeof function);
  lua_pushcclosure(state_, CallBound, 1);
  lua_setfield(state_, LUA_GLOBALSINDEX, name);
}

LuaState::RunResult LuaState::Run(const char* data, size_t size, bool reportLoadFailure) {
  DialectTranslation translation = TranslateDialect(data, size);
  if (!translation.error.empty()) {
    if (reportLoadFailure) {
      ReportError(translation.error.c_str());
    }
    return RunResult::kLoadFailed;
  }
  if (translation.changed) {
    data = translation.text.data();
    size = translation.text.size();
  }
  // Going back to this height drops whatever a failed step left above it, so the caller's stack is
  // unchanged on each return below.
  const int top = lua_gettop(state_);
  if (luaL_loadbuffer(state_, data, size, nullptr) != 0) {
    if (reportLoadFailure) {
      ReportTopError(state_, translation);
    }
    lua_settop(state_, top);
    return RunResult::kLoadFailed;
  }
  // The helpers are pushed above the loaded chunk and so reach it as call arguments; the count is
  // zero for a chunk that uses no bit operators.
  const int arguments = translation.usesBitOperators ? PushBitOperators(state_) : 0;
  if (lua_pcall(state_, arguments, 0, 0) != 0) {
    ReportTopError(state_, translation);
    lua_settop(state_, top);
    return RunResult::kRunFailed;
  }
  lua_settop(state_, top);
  return RunResult::kOk;
}

bool LuaState::DoString(const char* text) { return DoBuffer(text, std::strlen(text)); }

bool LuaState::CallGlobal(const char* name, std::initializer_list<std::string> arguments) {
  const int top = lua_gettop(state_);
  lua_getfield(state_, LUA_GLOBALSINDEX, name);
  if (!lua_isfunction(state_, -1)) {
    lua_settop(state_, top);
    return false;
  }
  // Passing the length keeps zero bytes inside an argument.
  for (const std::string& argument : arguments) lua_pushlstring(state_, argument.data(), argument.size());
  const bool called = lua_pcall(state_, static_cast<int>(arguments.size()), 0, 0) == 0;
  if (!called) ReportTopError(state_, DialectTranslation());
  lua_settop(state_, top);
  return called;
}

}  // namespace luaplus
