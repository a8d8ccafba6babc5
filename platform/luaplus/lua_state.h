#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct lua_State;

namespace luaplus {

class LuaObject;
class LuaState;

// Same shape as Lua's own allocation function.
using Allocator = void* (*)(void* userData, void* block, size_t oldSize, size_t newSize);
// A function bound to a global name; returns the number of results it pushed.
using CFunction = int (*)(LuaState* state);
// Receives Lua's error messages (syntax errors, errors raised while running).
using ErrorHandler = void (*)(const char* message);

// Where Lua's error text goes; null drops it. Set once by whoever owns the log.
void SetErrorHandler(ErrorHandler handler);
void ReportError(const char* message);

// Shared between a state and the handles taken from it, so that a handle outliving its state
// knows not to touch it.
struct StateLink {
  lua_State* state = nullptr;
  // The registry's integer keys are the handles' anchors, numbered here rather than by
  // luaL_ref, whose free list costs several table writes a handle: slots handed out so far,
  // and those given back (nil in the registry). Nothing else may take integer keys there.
  int anchors = 0;
  std::vector<int> freeAnchors;
};

// One Lua interpreter. Created and destroyed only through Create and Destroy.
class LuaState {
 public:
  // The allocation function of every state created from now on.
  static void SetAllocator(Allocator allocator, void* userData);
  // Null when Lua cannot create a state. Standard libraries include the embedded additions
  // (string.pack/unpack, io.readall/writeall, the dump globals and GetTickCount).
  static LuaState* Create(bool openStandardLibraries);
  static void Destroy(LuaState* state);
  // The wrapper of a raw state created by Create; null for any other.
  static LuaState* From(lua_State* state);

  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* GetCState() const { return state_; }
  const std::shared_ptr<StateLink>& GetLink() const { return link_; }

  LuaObject GetGlobals();
  LuaObject GetGlobal(const char* name);
  void Register(const char* name, CFunction function);

  enum class RunResult { kOk, kLoadFailed, kRunFailed };

  // Translates the dialect, loads the bytes as one chunk without a chunk name and runs it in
  // protected mode. Error text goes to the error handler; that of a chunk that does not load
  // only when reportLoadFailure is set.
  RunResult Run(const char* data, size_t size, bool reportLoadFailure = true);
  bool DoBuffer(const char* data, size_t size) { return Run(data, size) == RunResult::kOk; }
  bool DoString(const char* text);
  // Calls the global function of that name in protected mode with the texts as its string
  // arguments, so that no character of them is read as Lua source. False when the global is not
  // a function or the call raised an error (its text goes to the error handler).
  bool CallGlobal(const char* name, std::initializer_list<std::string> arguments);

 private:
  explicit LuaState(lua_State* state);
  ~LuaState();

  lua_State* state_;
  std::shared_ptr<StateLink> link_;
};

}  // namespace luaplus
