#include "cutscene/vfx_entry_manager.h"

#include <algorithm>

#include "core/log.h"
#include "core/disk_path.h"
#include "core/hash_name.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_factory.h"

namespace cutscene {

VFXEntryManager& VFXEntryManager::Instance() {
  static VFXEntryManager manager;
  return manager;
}

VFXEntryManager::VFXEntryManager() = default;

const std::vector<std::string>& VFXEntryManager::GetTypeNames() {
  static const std::vector<std::string> names{"video", "PartCutscene", "SnowVFX", "P2DVFX"};
  return names;
}

bool VFXEntryManager::IsTypeName(const std::string& text) {
  return StringVectorContainsNoCase(GetTypeNames(), text.c_str());
}

VFXEntryManager::~VFXEntryManager() = default;

VFXEntry* VFXEntryManager::Create(const std::string& kind, const std::string& name) {
  std::unique_ptr<VFXEntry> entry(VFXEntryFactory::Instance().Create(kind));
  if (!entry) {
    LOG_ERROR("Unable to create a VFX Entry of type " << kind);
    return nullptr;
  }
  const std::string path = name.find('/') == std::string::npos ? "cutscenes/" + name + ".lua" : name;
  // Names come from data and saves; a kind is never handed a path outside the game folder.
  if (!IsSafeRelativePath(path)) {
    LOG_ERROR("Refusing to load the cutscene entry " << path << " : the path leaves the game folder");
    return nullptr;
  }
  if (!entry->Load(path)) return nullptr;
  entry->SetName(path);
  live_.push_back(std::move(entry));
  return live_.back().get();
}

void VFXEntryManager::Release(VFXEntry* entry) {
  // Compared by address only: an entry cleared away before its host let it go is not touched.
  auto it = std::find_if(live_.begin(), live_.end(), [entry](const auto& live) { return live.get() == entry; });
  if (it == live_.end()) return;
  EntryReleased.Notify(entry);
  live_.erase(it);
}

void VFXEntryManager::SetCacheTimes(float unloadTime, float deleteTime) {
  unloadTime_ = unloadTime;
  deleteTime_ = deleteTime;
}

void VFXEntryManager::ClearAll(ClearMode mode) {
  if (mode == ClearMode::kAll) live_.clear();
}

}  // namespace cutscene
