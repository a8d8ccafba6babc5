#pragma once

namespace cutscene {

// The manager of the cutscene entries (layered videos, particle cutscenes, snow, emitters): it
// hands entries out by kind and name and keeps released ones in a cache that ages out. This
// much is what the framework's start-up and shutdown set; the pools of entries come with the
// entry kinds. Main thread only.
class VFXEntryManager {
 public:
  enum class ClearMode { kAll, kCachedOnly };

  // Made on first use, destroyed at exit.
  static VFXEntryManager& Instance();

  // A released entry idle for unloadTime seconds lets its resources go; one idle for deleteTime
  // seconds is deleted. Below 0 (the start): never.
  void SetCacheTimes(float unloadTime, float deleteTime);
  float GetUnloadTime() const { return unloadTime_; }
  float GetDeleteTime() const { return deleteTime_; }
  // Deletes the cached entries, and with kAll the live ones too. No entry kind is registered
  // yet, so there is no entry to delete.
  void ClearAll(ClearMode mode);

 private:
  float unloadTime_ = -1.0f;
  float deleteTime_ = -1.0f;
};

}  // namespace cutscene
