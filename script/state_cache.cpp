#include "script/state_cache.h"

#include <vector>

#include "core/directory_list.h"
#include "core/log.h"
#include "core/vfs.h"

namespace script {
namespace {

StateCache::ShutdownRegistrar g_shutdownRegistrar = nullptr;
StateCache::ProgressHook g_progressHook = nullptr;

// DoFile prefers compiled twins while the cache loads with caching on.
class CompiledScriptsScope {
 public:
  explicit CompiledScriptsScope(bool on) : previous_(GetCompiledScripts()) {
    SetCompiledScripts(previous_ || on);
  }
  ~CompiledScriptsScope() { SetCompiledScripts(previous_); }

 private:
  bool previous_;
};

// A compiled name shares the record of its source name.
std::string CacheKey(const std::string& name) {
  if (name.size() > 2 && name.back() == 'c') {
    return name.substr(0, name.size() - 1);
  }
  return name;
}

}  // namespace

StateCache::LuaStateCache::~LuaStateCache() {
  if (state != nullptr) {
    DestroyState(state);
  }
}

StateCache& StateCache::Instance() {
  static StateCache cache;
  return cache;
}

StateCache::StateCache() = default;

// Holders that never gave their state back are past caring at exit.
StateCache::~StateCache() {
  for (const auto& [state, references] : detached_) DestroyState(state);
}

void StateCache::SetShutdownRegistrar(ShutdownRegistrar registrar) {
  g_shutdownRegistrar = registrar;
}

void StateCache::SetProgressHook(ProgressHook hook) { g_progressHook = hook; }

void StateCache::Enable() {
  enabled_ = true;
  hookPending_ = true;
}

void StateCache::Reset() {
  // States still held go to their holders, as at shutdown, so none is destroyed twice.
  ClearUnused(true);
  entries_.Clear();
  enabled_ = false;
  hookPending_ = false;
}

void StateCache::ClearAtShutdown() { Instance().ClearUnused(true); }

void StateCache::RegisterShutdown() {
  if (hookPending_ && g_shutdownRegistrar != nullptr && g_shutdownRegistrar(ClearAtShutdown)) {
    hookPending_ = false;
  }
}

LuaState* StateCache::GetState(const std::string& name, bool withoutReference) {
  const CompiledScriptsScope compiled(enabled_);
  RegisterShutdown();
  const std::string key = CacheKey(name);
  if (enabled_) {
    if (LuaStateCache* record = entries_.Find(key)) {
      if (!record->loaded) {
        LOG_ERROR("Unable to load script " << name << "!");
        return nullptr;
      }
      if (!withoutReference) {
        ++record->referenceCount;
      }
      return record->state;
    }
  }
  LuaState* state = CreateState(false);
  if (state != nullptr && DoFile(state, name)) {
    // A script that asked for its own file while it ran has cached that state already: this one
    // stays its caller's, as before the cache knew it.
    if (enabled_ && !entries_.HasEntry(key)) {
      entries_.Insert(key, std::make_unique<LuaStateCache>(state, key, withoutReference ? 0 : 1, true));
    }
    return state;
  }
  LOG_ERROR("Unable to load script " << name << "!");
  if (state != nullptr) {
    DestroyState(state);
  }
  if (enabled_) {
    entries_.Insert(key, std::make_unique<LuaStateCache>(nullptr, key, 0, false));
  }
  return nullptr;
}

void StateCache::Release(LuaState* state) {
  if (state == nullptr) {
    return;
  }
  // A state detached by a forced clear stays detached whether or not caching is still on.
  if (ReleaseDetached(state)) return;
  if (enabled_) {
    for (const auto& [hash, record] : entries_) {
      if (record->loaded && record->state == state) {
        // A release more than was taken leaves the record unreferenced, not below it.
        if (record->referenceCount > 0) {
          --record->referenceCount;
        } else {
          LOG_WARNING("State of " << record->file << " released more often than taken");
        }
        return;
      }
    }
    LOG_WARNING("Could not find the state to release!!!");
  }
  DestroyState(state);
}

bool StateCache::ReleaseDetached(LuaState* state) {
  const auto held = detached_.find(state);
  if (held == detached_.end()) return false;
  if (--held->second == 0) {
    detached_.erase(held);
    DestroyState(state);
  }
  return true;
}

bool StateCache::Reload(const std::string& name) {
  if (!enabled_) {
    return true;
  }
  const std::string key = CacheKey(name);
  const LuaStateCache* record = entries_.Find(key);
  if (record == nullptr) {
    LOG_WARNING("File " << name << " does not exist in cache, no need to reload!!!");
    return false;
  }
  if (record->referenceCount > 0) {
    LOG_WARNING("Unable to reload " << name << " !!! File still in use!!!");
    return false;
  }
  entries_.Remove(key);
  if (GetState(name, true) == nullptr) {
    LOG_WARNING("Failed to properly reload file " << name << " !!!");
    return false;
  }
  return true;
}

bool StateCache::ClearUnused(bool force) {
  if (!enabled_) {
    return true;
  }
  std::vector<uint32_t> selected;
  for (const auto& [hash, record] : entries_) {
    if (record->loaded && record->referenceCount > 0) {
      if (!force) {
        LOG_WARNING("Cannot clear state " << record->file << ", still open!!!");
        continue;
      }
      LOG_ERROR("Warning!!! Forced clear state " << record->file << ", still open!!!");
      // Its holders still use it: the last of their releases destroys it.
      detached_[record->state] = record->referenceCount;
      record->state = nullptr;
    }
    selected.push_back(hash);
  }
  if (selected.size() == entries_.Count()) {
    entries_.Clear();
    return true;
  }
  for (uint32_t hash : selected) {
    entries_.RemoveHash(hash);
  }
  return false;
}

void StateCache::Preload(const std::string& folder, const std::string& extension) {
  if (folder.empty() || !enabled_) {
    return;
  }
  std::vector<std::string> files;
  vfs::VFS::Instance().ListFiles(files, folder, extension);
  if (files.empty()) {
    util::DirectoryList list;
    list.Scan(folder + "/*." + extension);
    for (int i = 0; i < list.GetCount(); ++i) {
      files.push_back(list.GetPath(i));
    }
  }
  for (const std::string& file : files) {
    GetState(file, true);
    if (g_progressHook != nullptr) {
      g_progressHook();
    }
  }
}

}  // namespace script
