/*
 * Hands out cutscene entries by kind and name, and takes them back for reuse. Create picks or
 * makes the kind's pool, which revives a cached entry of the same path or builds one through the
 * factory and loads it. Release finds the pool by address, tells the listeners, and has the pool
 * stop the entry and move it from its live list to its cache. Purging and clearing then work on
 * those two lists. The pools own the entries throughout, so hosts hold plain pointers that a full
 * clear or Reset leaves dangling.
 */
#include "cutscene/vfx_entry_manager.h"

#include <strings.h>

#include <algorithm>

#include "app/shell/game_app.h"
#include "core/disk_path.h"
#include "core/frame_timer.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/vfs.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_factory.h"

namespace cutscene {
namespace {

// Serves both kind names and entry paths, so "Intro" and "intro" reuse the same cached entry.
bool SameEntryName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// "intro" becomes "cutscenes/intro.lua", while "levels/intro.lua" stays as it is; a name with a
// slash gets no extension added.
std::string EntryPathOf(const std::string& name) {
  return name.find('/') == std::string::npos ? "cutscenes/" + name + ".lua" : name;
}

}  // namespace

// --- Pool ------------------------------------------------------------------------------------

VFXEntryPool::VFXEntryPool(const std::string& kind) : kind_(kind) {}

// Defined here because the header only forward-declares VFXEntry, and destroying the owning
// pointers needs the complete type.
VFXEntryPool::~VFXEntryPool() = default;

// Only cached entries are reused: asking twice for a name while the first entry is still live
// gives two separate entries.
VFXEntry* VFXEntryPool::Acquire(const std::string& name) {
  const std::string path = EntryPathOf(name);
  // Names come from data and saves; a kind is never handed a path outside the game folder.
  if (!IsSafeRelativePath(path)) {
    LOG_ERROR("Refusing to load the cutscene entry " << path << " : the path leaves the game folder");
    return nullptr;
  }
  auto cached = std::find_if(cache_.begin(), cache_.end(),
                             [&path](const CachedEntry& item) { return SameEntryName(item.entry->GetName(), path); });
  if (cached != cache_.end()) {
    // Moved out before the erase, which would otherwise destroy the entry along with its cache
    // slot.
    std::unique_ptr<VFXEntry> entry = std::move(cached->entry);
    cache_.erase(cached);
    entry->Restart();
    entry->Reset();
    live_.push_back(std::move(entry));
    return live_.back().get();
  }
  std::unique_ptr<VFXEntry> entry = CreateEntry();
  // An entry that fails to load is destroyed on return and never reaches the live list.
  if (!entry || !entry->Load(path)) return nullptr;
  live_.push_back(std::move(entry));
  return live_.back().get();
}

std::unique_ptr<VFXEntry> VFXEntryPool::CreateEntry() const {
  std::unique_ptr<VFXEntry> entry(VFXEntryFactory::Instance().Create(kind_));
  if (!entry) LOG_ERROR("Unable to create a VFX Entry of type " << kind_);
  return entry;
}

bool VFXEntryPool::IsLive(const VFXEntry* entry) const {
  return std::any_of(live_.begin(), live_.end(), [entry](const auto& live) { return live.get() == entry; });
}

// The entry leaves the live list before Stop runs, so if stopping leads back here for the same
// entry, it is no longer found and cannot be cached twice.
void VFXEntryPool::Release(VFXEntry* entry, float now) {
  auto it = std::find_if(live_.begin(), live_.end(), [entry](const auto& live) { return live.get() == entry; });
  if (it == live_.end()) return;
  std::unique_ptr<VFXEntry> released = std::move(*it);
  live_.erase(it);
  released->Stop();
  cache_.push_back(CachedEntry{std::move(released), now});
}

void VFXEntryPool::Clear(EntryClearMode mode) {
  for (CachedEntry& item : cache_) item.entry->ReleaseResources();
  cache_.clear();
  if (mode == EntryClearMode::kCachedOnly) return;
  for (const std::unique_ptr<VFXEntry>& entry : live_) entry->ReleaseResources();
  live_.clear();
}

void VFXEntryPool::Purge(float unloadTime, float deleteTime, float now) {
  // Walks backwards so that erasing a slot shifts only the slots already visited.
  for (size_t i = cache_.size(); i-- > 0;) {
    CachedEntry& item = cache_[i];
    const float age = now - item.stamp;
    if (deleteTime > 0.0f && age > deleteTime) {
      item.entry->ReleaseResources();
      cache_.erase(cache_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (unloadTime > 0.0f && age > unloadTime) {
      item.entry->ReleaseResources();
      // The new stamp restarts the delete time too. With unload 10 and delete 30, an entry handed
      // back at 100 is unloaded by a purge at 112; if the next purge comes at 143, its age is 31
      // and it is deleted.
      item.stamp = now;
    }
  }
}

void VFXEntryPool::ReleaseCachedResources(const std::string& name) {
  for (CachedEntry& item : cache_) {
    // The name is compared as given, without the expansion Acquire does, so it has to be the full
    // path, such as "cutscenes/intro.lua". The entries stay cached with their stamps unchanged.
    if (name.empty() || SameEntryName(item.entry->GetName(), name)) item.entry->ReleaseResources();
  }
}

// --- Manager ---------------------------------------------------------------------------------

namespace {

// Cached entries hold pictures of the graphics state, which the running application's shutdown
// frees before the run reset empties the pools: they go as the shutdown starts, and those handed
// back while the screens close go once the screens have closed.
void DropCachedEntriesAsShutdownStarts() { VFXEntryManager::Instance().ClearAll(EntryClearMode::kCachedOnly); }
void DropCachedEntriesOnceScreensClosed() { VFXEntryManager::Instance().ClearAll(EntryClearMode::kCachedOnly); }

}  // namespace

VFXEntryManager& VFXEntryManager::Instance() {
  static VFXEntryManager manager;
  return manager;
}

VFXEntryManager::VFXEntryManager() = default;

VFXEntryManager::~VFXEntryManager() = default;

// A fixed list, not read from the factory: a kind registered only there can be created but is not
// recognised by IsTypeName.
const std::vector<std::string>& VFXEntryManager::GetTypeNames() {
  static const std::vector<std::string> names{"video", "PartCutscene", "SnowVFX", "P2DVFX"};
  return names;
}

bool VFXEntryManager::IsTypeName(const std::string& text) {
  return StringVectorContainsNoCase(GetTypeNames(), text.c_str());
}

VFXEntryPool* VFXEntryManager::FindPool(const std::string& kind) const {
  for (const std::unique_ptr<VFXEntryPool>& pool : pools_) {
    if (SameEntryName(pool->GetKind(), kind)) return pool.get();
  }
  return nullptr;
}

VFXEntry* VFXEntryManager::Create(const std::string& kind, const std::string& name) {
  VFXEntryPool* pool = FindPool(kind);
  if (!pool) {
    // The pool is made before the kind is checked, so an unknown kind leaves an empty pool behind.
    // Pools are held by pointer, so their addresses stay valid when the list grows.
    pools_.push_back(std::make_unique<VFXEntryPool>(kind));
    pool = pools_.back().get();
  }
  VFXEntry* entry = pool->Acquire(name);
  if (entry) EntryCreated.Notify(entry);
  if (GameApp::Current) {
    GameApp::Current->AddShutdownCallback(&DropCachedEntriesAsShutdownStarts, true);
    GameApp::Current->AddShutdownCallback(&DropCachedEntriesOnceScreensClosed, false);
  }
  return entry;
}

bool VFXEntryManager::HasEntryFile(const std::string& name) const {
  const std::string path = EntryPathOf(name);
  // The path check comes first, so a path outside the game folder gives false without a file
  // lookup.
  return IsSafeRelativePath(path) && vfs::VFS::Instance().FileExists(path);
}

void VFXEntryManager::Release(VFXEntry* entry) {
  // Found by address only: an entry cleared away before its host let it go, or one handed back
  // already, is neither called nor cached again.
  VFXEntryPool* holder = nullptr;
  for (const std::unique_ptr<VFXEntryPool>& pool : pools_) {
    if (entry && pool->IsLive(entry)) holder = pool.get();
  }
  if (holder) {
    // A listener may ask for entries of new kinds: the pool is held by address, not by the list.
    EntryReleased.Notify(entry);
    holder->Release(entry, Now());
  }
  Purge();
}

void VFXEntryManager::Purge() {
  if (unloadTime_ <= 0.0f && deleteTime_ <= 0.0f) return;
  const float now = Now();
  for (const std::unique_ptr<VFXEntryPool>& pool : pools_) pool->Purge(unloadTime_, deleteTime_, now);
}

void VFXEntryManager::ClearAll(ClearMode mode) {
  for (const std::unique_ptr<VFXEntryPool>& pool : pools_) pool->Clear(mode);
}

void VFXEntryManager::ReleaseCachedResources(const std::string& name) {
  for (const std::unique_ptr<VFXEntryPool>& pool : pools_) pool->ReleaseCachedResources(name);
}

std::pair<int, int> VFXEntryManager::GetCounts() const {
  size_t cached = 0;
  size_t live = 0;
  for (const std::unique_ptr<VFXEntryPool>& pool : pools_) {
    cached += pool->GetCachedCount();
    live += pool->GetLiveCount();
  }
  return {static_cast<int>(cached), static_cast<int>(live)};
}

void VFXEntryManager::Reset() {
  // Clearing first lets every entry release its resources before the pools are destroyed. The
  // cache times, the clock and the listeners are kept.
  ClearAll(ClearMode::kAll);
  pools_.clear();
}

// Nothing is purged here; the new times apply from the next purge.
void VFXEntryManager::SetCacheTimes(float unloadTime, float deleteTime) {
  unloadTime_ = unloadTime;
  deleteTime_ = deleteTime;
}

float VFXEntryManager::Now() const {
  // Stamps and ages can be compared only within one clock, so change clocks while the cache is
  // empty.
  return static_cast<float>(clock_ ? clock_->GetTime() : FrameTimer::GetTime());
}

}  // namespace cutscene
