#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/notify_event.h"

class Clock;

namespace cutscene {

class VFXEntry;

// Whether a clear takes only the released entries kept for reuse, or the entries hosts hold too.
enum class EntryClearMode { kAll, kCachedOnly };

// The entries of one kind: those handed out (live) and those handed back and kept for reuse
// (cached, oldest first, each with the running time it was handed back or last unloaded at).
// The pool owns both. Used by the entry manager only.
class VFXEntryPool {
 public:
  explicit VFXEntryPool(const std::string& kind);
  ~VFXEntryPool();
  VFXEntryPool(const VFXEntryPool&) = delete;
  VFXEntryPool& operator=(const VFXEntryPool&) = delete;

  // The kind name as the host first spelled it.
  const std::string& GetKind() const { return kind_; }

  // The entry of "cutscenes/" + name + ".lua" (a name holding "/" is the path itself): a cached
  // one of that path (case ignored), restarted and reset, else a new one loaded from the file;
  // null when the kind is unknown, the path leaves the game folder or the file does not load.
  VFXEntry* Acquire(const std::string& name);
  // A new entry of the pool's kind; null, with an ERROR line, for an unknown kind.
  std::unique_ptr<VFXEntry> CreateEntry() const;
  // Whether the entry is one this pool handed out and has not had back (compared by address).
  bool IsLive(const VFXEntry* entry) const;
  // Takes a live entry back: stopped and cached with the time stamp. Anything else is left alone.
  void Release(VFXEntry* entry, float now);
  // Deletes the cached entries, and with kAll the live ones too, releasing their resources first.
  void Clear(EntryClearMode mode);
  // Newest first: a cached entry idle longer than the delete time is deleted; one idle longer
  // than the unload time lets its resources go and counts its idle time anew. A time of 0 or
  // less is off.
  void Purge(float unloadTime, float deleteTime, float now);
  // The cached entries of that path (case ignored), or every cached entry for an empty name,
  // let their resources go.
  void ReleaseCachedResources(const std::string& name);

  size_t GetCachedCount() const { return cache_.size(); }
  size_t GetLiveCount() const { return live_.size(); }

 private:
  struct CachedEntry {
    std::unique_ptr<VFXEntry> entry;
    float stamp;
  };

  std::string kind_;
  std::vector<std::unique_ptr<VFXEntry>> live_;
  std::vector<CachedEntry> cache_;
};

// The manager of the cutscene entries (layered videos, particle cutscenes, snow, emitters): it
// hands entries out by kind and name from one pool per kind (kind names ignore case) and owns
// them; hosts hand them back through Release, and the manager keeps them for reuse until they
// have been idle too long. Main thread only.
class VFXEntryManager {
 public:
  using ClearMode = EntryClearMode;

  // Made on first use, destroyed at exit.
  static VFXEntryManager& Instance();

  VFXEntryManager();
  ~VFXEntryManager();
  VFXEntryManager(const VFXEntryManager&) = delete;
  VFXEntryManager& operator=(const VFXEntryManager&) = delete;

  // An entry of the kind read from "cutscenes/" + name + ".lua" (a name holding "/" is the
  // path itself), told to EntryCreated; null, with an ERROR line, for a kind nobody registered
  // and for a path that leaves the game folder (absolute, ".."), and null for a file that does
  // not load. The manager keeps the entry until it is handed back. While an application runs, its
  // shutdown deletes the cached entries before the graphics state their pictures belong to goes.
  VFXEntry* Create(const std::string& kind, const std::string& name);
  // Whether the data holds the file an entry of that name loads from, found without loading it
  // or logging: for hosts whose entry is optional.
  bool HasEntryFile(const std::string& name) const;
  // Takes an entry back, telling EntryReleased first, stops it and caches it; then purges the
  // cache. Null, or an entry no pool holds live (found by address: it may be gone), is not
  // touched; only the purge runs.
  void Release(VFXEntry* entry);
  // Each pool's purge, while either cache time is on.
  void Purge();
  // Deletes the cached entries, and with kAll the live ones too.
  void ClearAll(ClearMode mode);
  // Lets the resources of the cached entries of that path go (of all of them for an empty name).
  void ReleaseCachedResources(const std::string& name);
  // (cached entries, live entries) over every pool.
  std::pair<int, int> GetCounts() const;
  size_t GetLiveCount() const { return static_cast<size_t>(GetCounts().second); }
  // The pool of that kind name (case ignored); null when none was ever asked for.
  VFXEntryPool* FindPool(const std::string& kind) const;
  // Deletes every pool with its entries, cached and live.
  void Reset();

  // The entry types the manager hands out: "video", "PartCutscene", "SnowVFX", "P2DVFX".
  static const std::vector<std::string>& GetTypeNames();
  // Whether the text names one of them (case ignored).
  static bool IsTypeName(const std::string& text);

  // A released entry idle for unloadTime seconds lets its resources go; one idle for deleteTime
  // seconds is deleted. 0 or below (the start is -1): never.
  void SetCacheTimes(float unloadTime, float deleteTime);
  float GetUnloadTime() const { return unloadTime_; }
  float GetDeleteTime() const { return deleteTime_; }
  // The clock whose running time stamps the cache; null goes back to the frame timer's.
  void UseClock(Clock* clock) { clock_ = clock; }

  // Notified with an entry just handed out.
  num::NotifyEvent<VFXEntry> EntryCreated;
  // Notified with an entry handed back, while it still lives and before it is stopped; whoever
  // follows the entry lets go of it here.
  num::NotifyEvent<VFXEntry> EntryReleased;

 private:
  float Now() const;

  std::vector<std::unique_ptr<VFXEntryPool>> pools_;
  float unloadTime_ = -1.0f;
  float deleteTime_ = -1.0f;
  Clock* clock_ = nullptr;
};

// Hands the entry back to the manager when its host lets it go.
struct VFXEntryRelease {
  void operator()(VFXEntry* entry) const { VFXEntryManager::Instance().Release(entry); }
};
using VFXEntryHandle = std::unique_ptr<VFXEntry, VFXEntryRelease>;

}  // namespace cutscene
