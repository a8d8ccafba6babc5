#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/param_set.h"
#include "core/vec.h"

namespace vfx {

class SFXSoftbody;

// Recorded start states of soft bodies, read from "precache/sbd_cache.lua" (table
// "SoftbodyCache"): per description file the points' positions and speeds and the permanent
// forces' states, once for local and once for placed soft bodies. A file recorded at another
// screen size is ignored, and soft bodies then pre-simulate instead. Entries are keyed by the
// description's name, case ignored; the first entry of a name wins. The process's cache lives
// from first use to exit, each load replacing it; the vfx run reset empties it. Main thread
// only (the loading screen loads it on its main-thread steps).
class SFXSoftbodyCache {
 public:
  static constexpr const char* kDefaultUnit = "_default";
  static constexpr const char* kDefaultFile = "precache/sbd_cache.lua";

  struct PointRecord {
    int32_t column = -1;
    int32_t row = -1;
    // The point's start position when it was recorded, its simulated position and its speed.
    Vec2 lastPosition;
    Vec2 position;
    Vec2 speed;
  };

  struct SbdCacheInfo {
    std::string name;
    std::vector<PointRecord> fixedData;
    std::vector<PointRecord> unfixedData;
    std::vector<std::unique_ptr<num::ParamSet>> fixedForces;
    std::vector<std::unique_ptr<num::ParamSet>> unfixedForces;
  };

  static SFXSoftbodyCache& Instance();

  SFXSoftbodyCache() = default;
  SFXSoftbodyCache(const SFXSoftbodyCache&) = delete;
  SFXSoftbodyCache& operator=(const SFXSoftbodyCache&) = delete;

  // Replaces the contents with the file's; empty when the file does not run or was recorded at
  // another screen size.
  void Load(const std::string& file);
  // Gives a built soft body the recorded state of the entry called name: the points' positions
  // (against their start positions) and speeds, and the forces' states when the entry has one for
  // each permanent force. False when there is no such entry or it has no points for the body's
  // frame.
  bool Apply(SFXSoftbody& softbody, const std::string& name) const;
  void Clear() { entries_.Clear(); }

  const SbdCacheInfo* Find(const std::string& name) const { return entries_.Find(name); }
  size_t Count() const { return entries_.Count(); }

 private:
  num::NamedSet<SbdCacheInfo> entries_;
};

// The loading screen's soft-body cache unit: "_default" loads "precache/sbd_cache.lua", any other
// name the cache file of that name, into the process's cache.
void LoadSoftbodyCacheUnit(const std::string& unit);

}  // namespace vfx
