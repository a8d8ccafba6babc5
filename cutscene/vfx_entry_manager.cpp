#include "cutscene/vfx_entry_manager.h"

namespace cutscene {

VFXEntryManager& VFXEntryManager::Instance() {
  static VFXEntryManager manager;
  return manager;
}

void VFXEntryManager::SetCacheTimes(float unloadTime, float deleteTime) {
  unloadTime_ = unloadTime;
  deleteTime_ = deleteTime;
}

void VFXEntryManager::ClearAll(ClearMode /*mode*/) {}

}  // namespace cutscene
