#include "script/bounded_run.h"

#include <lua.hpp>

#include "core/log.h"

namespace script {
namespace {

// The run's allocator: the state's own, refusing growth past the limit.
struct MemoryBudget {
  lua_Alloc inner = nullptr;
  void* innerData = nullptr;
  size_t used = 0;
  size_t limit = 0;
  bool exceeded = false;
};

void* BudgetedAlloc(void* data, void* block, size_t oldSize, size_t newSize) {
  auto* budget = static_cast<MemoryBudget*>(data);
  if (block == nullptr) oldSize = 0;
  if (newSize > oldSize && budget->used + (newSize - oldSize) > budget->limit) {
    budget->exceeded = true;
    return nullptr;
  }
  void* result = budget->inner(budget->innerData, block, oldSize, newSize);
  if (result != nullptr || newSize == 0) budget->used = budget->used - oldSize + newSize;
  return result;
}

// Set on a hook's call: the count of instructions ran out.
thread_local bool t_instructionsExceeded = false;

void StopLongRun(lua_State* state, lua_Debug*) {
  t_instructionsExceeded = true;
  luaL_error(state, "the run went past its bound of instructions");
}

}  // namespace

bool RunWithinBounds(luaplus::LuaState* state, const char* name, const RunBounds& bounds,
                     const std::function<bool()>& run) {
  lua_State* lua = state->GetCState();
  MemoryBudget budget;
  budget.inner = lua_getallocf(lua, &budget.innerData);
  budget.used =
      static_cast<size_t>(lua_gc(lua, LUA_GCCOUNT, 0)) * 1024 + static_cast<size_t>(lua_gc(lua, LUA_GCCOUNTB, 0));
  budget.limit = budget.used + bounds.bytes;
  lua_setallocf(lua, &BudgetedAlloc, &budget);
  t_instructionsExceeded = false;
  lua_sethook(lua, &StopLongRun, LUA_MASKCOUNT, bounds.instructions);
  const bool ran = run();
  lua_sethook(lua, nullptr, 0, 0);
  lua_setallocf(lua, budget.inner, budget.innerData);
  if (t_instructionsExceeded) {
    LOG_ERROR(name << " ran past its bound of " << bounds.instructions
                   << " instructions (an endless loop?) and was stopped");
  } else if (budget.exceeded) {
    LOG_ERROR(name << " asked for more than " << (bounds.bytes >> 20) << " MB and was stopped");
  }
  return ran && !t_instructionsExceeded && !budget.exceeded;
}

}  // namespace script
