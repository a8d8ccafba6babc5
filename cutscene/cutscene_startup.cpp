#include "cutscene/cutscene_startup.h"

#include <string>

#include "cutscene/cache_release.h"
#include "cutscene/vfx_entry_editor.h"
#include "cutscene/vfx_entry_manager.h"
#include "ui/dev/memory_profile.h"

namespace cutscene {
namespace {

void ReleaseCachedVideos(const std::string& name) { VFXEntryManager::Instance().ReleaseCachedResources(name); }

// The report's "used" are the entries hosts hold, its "free" the cached ones.
void CountCutsceneEntries(int* used, int* free) {
  const std::pair<int, int> counts = VFXEntryManager::Instance().GetCounts();
  *free = counts.first;
  *used = counts.second;
}

}  // namespace

void StartUp() {
  // The characters' cache installs its release with the character kinds.
  CacheRelease::Install(&ReleaseCachedVideos, nullptr);
  MemoryProfile::SetEffectCacheCounter(&CountCutsceneEntries);
}

void ResetCutsceneState() {
  VFXEntryManager::Instance().Reset();
  VFXEntryEditorMakers::Reset();
  MemoryProfile::SetEffectCacheCounter(nullptr);
}

}  // namespace cutscene
