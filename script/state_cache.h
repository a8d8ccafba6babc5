#pragma once

#include <string>

#include "core/named_set.h"
#include "script/scripthelper.h"

namespace script {

// Shares one Lua state per script file between its readers. With caching off (the default) every
// request runs the file in a fresh state that Release destroys.
class StateCache {
 public:
  struct LuaStateCache {
    LuaStateCache(LuaState* ranState, std::string key, int references, bool ran)
        : state(ranState), file(std::move(key)), referenceCount(references), loaded(ran) {}
    ~LuaStateCache();
    LuaStateCache(const LuaStateCache&) = delete;
    LuaStateCache& operator=(const LuaStateCache&) = delete;

    LuaState* state;
    std::string file;
    int referenceCount;
    bool loaded;  // false records a file that failed, so that it is not tried again
  };

  // Registers the cache's clean-up with the application; false while there is no application.
  using ShutdownRegistrar = bool (*)(void (*callback)());
  // Advances and draws the loading screen between preloaded files.
  using ProgressHook = void (*)();

  static StateCache& Instance();
  ~StateCache();
  StateCache(const StateCache&) = delete;
  StateCache& operator=(const StateCache&) = delete;

  // The application and the UI connect themselves here (they live in later libraries).
  static void SetShutdownRegistrar(ShutdownRegistrar registrar);
  static void SetProgressHook(ProgressHook hook);

  void Enable();
  bool IsEnabled() const { return enabled_; }
  // Back to the cache a process starts with: caching off, no state cached, no clean-up pending.
  void Reset();
  // Null when the file failed. Each call that takes a reference is paired with one Release.
  LuaState* GetState(const std::string& name, bool withoutReference = false);
  void Release(LuaState* state);
  // Runs a cached, unreferenced file again in a fresh state; true on success.
  bool Reload(const std::string& name);
  // Destroys cached states; true when the cache ended empty.
  bool ClearUnused(bool force);
  // Caches every script of a folder without taking references.
  void Preload(const std::string& folder, const std::string& extension);

  const num::NamedSet<LuaStateCache>& Entries() const { return entries_; }

 private:
  StateCache();
  static void ClearAtShutdown();
  void RegisterShutdown();

  num::NamedSet<LuaStateCache> entries_;
  bool enabled_ = false;
  bool hookPending_ = false;
};

}  // namespace script
