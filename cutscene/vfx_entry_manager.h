#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/notify_event.h"

namespace cutscene {

class VFXEntry;

// The manager of the cutscene entries (layered videos, particle cutscenes, snow, emitters): it
// hands entries out by kind and name and owns them; hosts hand them back through Release. The
// cache of released entries that ages out comes with the entry kinds: until then a released
// entry is deleted at once. Main thread only.
class VFXEntryManager {
 public:
  enum class ClearMode { kAll, kCachedOnly };

  // Made on first use, destroyed at exit.
  static VFXEntryManager& Instance();

  VFXEntryManager();
  ~VFXEntryManager();
  VFXEntryManager(const VFXEntryManager&) = delete;
  VFXEntryManager& operator=(const VFXEntryManager&) = delete;

  // An entry of the kind read from "cutscenes/" + name + ".lua" (a name holding "/" is the
  // path itself); null, with an ERROR line, for a kind nobody registered and for a path that
  // leaves the game folder (absolute, ".."), and null for a file that does not load. The manager keeps the entry until it is handed back.
  VFXEntry* Create(const std::string& kind, const std::string& name);
  // Takes an entry back, telling EntryReleased first; null, or an entry the manager no longer
  // holds, does nothing.
  void Release(VFXEntry* entry);
  size_t GetLiveCount() const { return live_.size(); }
  // The entry types the manager hands out: "video", "PartCutscene", "SnowVFX", "P2DVFX".
  static const std::vector<std::string>& GetTypeNames();
  // Whether the text names one of them (case ignored).
  static bool IsTypeName(const std::string& text);

  // A released entry idle for unloadTime seconds lets its resources go; one idle for deleteTime
  // seconds is deleted. Below 0 (the start): never.
  void SetCacheTimes(float unloadTime, float deleteTime);
  float GetUnloadTime() const { return unloadTime_; }
  float GetDeleteTime() const { return deleteTime_; }
  // Deletes the cached entries, and with kAll the live ones too.
  void ClearAll(ClearMode mode);

  // Notified with an entry handed back, while it still lives; whoever follows the entry lets
  // go of it here.
  num::NotifyEvent<VFXEntry> EntryReleased;

 private:
  std::vector<std::unique_ptr<VFXEntry>> live_;
  float unloadTime_ = -1.0f;
  float deleteTime_ = -1.0f;
};

// Hands the entry back to the manager when its host lets it go.
struct VFXEntryRelease {
  void operator()(VFXEntry* entry) const { VFXEntryManager::Instance().Release(entry); }
};
using VFXEntryHandle = std::unique_ptr<VFXEntry, VFXEntryRelease>;

}  // namespace cutscene
