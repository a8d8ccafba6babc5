#pragma once

#include <map>
#include <string>

#include "core/named_set.h"
#include "script/scripthelper.h"

namespace script {

// Shares one Lua state per script file between its readers. With caching off (the default) every
// request runs the file in a fresh state that Release destroys.
//
// Threads: the cache takes no lock. One thread at a time uses it: the main thread, or the loading
// worker while it runs a unit that preloads scripts (the main thread then only draws the loading
// screen). The shutdown clean-up runs on the main thread after every reader has stopped.
//
// Life of a state: every GetState that takes a reference is paired with one Release. A forced
// clear drops the records of states that readers still hold; such a state is destroyed by its
// last holder's Release, never by the clear, so each state is destroyed exactly once.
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
    int referenceCount;  // never below 0
    bool loaded;  // false records a file that failed, so that it is not tried again
  };

  // Registers the cache's clean-up with the application; false while there is no application.
  using ShutdownRegistrar = bool (*)(void (*callback)());
  // Advances and draws the loading screen between preloaded files.
  using ProgressHook = void (*)();

  static StateCache& Instance();
  // The process uses Instance; a cache of its own starts with caching off (tests make one each).
  StateCache();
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
  // Runs a cached, unreferenced file again in a fresh state; true on success. The name is looked
  // up by the same key rule as GetState (a compiled name finds its source's record).
  bool Reload(const std::string& name);
  // Destroys cached states; true when the cache ended empty. With force, records still held are
  // dropped too and their states left to their holders' releases.
  bool ClearUnused(bool force);
  // Caches every script of a folder without taking references.
  void Preload(const std::string& folder, const std::string& extension);

  const num::NamedSet<LuaStateCache>& Entries() const { return entries_; }
  // States dropped by a forced clear that holders still hold.
  size_t DetachedCount() const { return detached_.size(); }

 private:
  static void ClearAtShutdown();
  void RegisterShutdown();
  // True when the state was detached; it is destroyed when its last holder gives it back.
  bool ReleaseDetached(LuaState* state);

  num::NamedSet<LuaStateCache> entries_;
  // Detached states and the references their holders still have.
  std::map<LuaState*, int> detached_;
  bool enabled_ = false;
  bool hookPending_ = false;
};

}  // namespace script
