/*
 * Keeps one record per scene file, holding its idle scenes and a flag that a failed load turns
 * off. Acquire takes an idle scene out of the record or loads a new one, and Release finds the
 * record again through the scene's own file name. The cache keeps no pointer to a scene that is
 * handed out, so whether it is pooled on return depends on the records at that moment.
 */
#include "vfx/background/bg_scene_cache.h"

#include <vector>

#include "vfx/background/bg_scene.h"
#include "vfx/particles/particle_cache.h"

namespace background {

struct BGSceneCache::SCENE_CACHE {
  std::string fileName;
  std::vector<std::unique_ptr<BGScene>> freeScenes;
  bool loadable = true;
};

BGSceneCache& BGSceneCache::Instance() {
  static BGSceneCache cache;
  return cache;
}

// Pooled scenes give their particle systems back to the particle cache when they go, so that
// cache is made first and outlives this one at exit.
BGSceneCache::BGSceneCache() { part2d::Part2DCache::Instance(); }

// Defaulted here rather than in the header because deleting the records needs the full SCENE_CACHE
// and BGScene types.
BGSceneCache::~BGSceneCache() = default;

std::unique_ptr<BGScene> BGSceneCache::Acquire(const std::string& fileName) {
  if (fileName.empty()) return nullptr;
  SCENE_CACHE* record = records_.Find(fileName);
  if (!record) {
    auto created = std::make_unique<SCENE_CACHE>();
    created->fileName = fileName;
    record = created.get();
    records_.Insert(fileName, std::move(created));
  }
  if (!record->loadable) return nullptr;
  if (!record->freeScenes.empty()) {
    std::unique_ptr<BGScene> scene = std::move(record->freeScenes.front());
    // The move left a null pointer at the front, so erasing it deletes no scene.
    record->freeScenes.erase(record->freeScenes.begin());
    return scene;
  }
  auto scene = std::make_unique<BGScene>();
  if (scene->Load(fileName)) return scene;
  record->loadable = false;
  return nullptr;
}

void BGSceneCache::Release(std::unique_ptr<BGScene> scene) {
  if (!scene) return;
  SCENE_CACHE* record = records_.Find(scene->GetFileName());
  // Returning here deletes the scene, since the parameter owns it.
  if (!record || !record->loadable) return;
  scene->Reset();
  record->freeScenes.push_back(std::move(scene));
}

void BGSceneCache::ReleaseScene(const std::string& fileName) { records_.Remove(fileName); }

void BGSceneCache::Clear() { records_.Clear(); }

void BGSceneCache::ReloadResources(const std::string& fileName) {
  for (const auto [hash, record] : records_) {
    if (!fileName.empty() && hash != records_.HashOf(fileName)) continue;
    for (const auto& scene : record->freeScenes) scene->ReloadResources();
  }
}

int BGSceneCache::GetFreeCount(const std::string& fileName) const {
  const SCENE_CACHE* record = records_.Find(fileName);
  return record ? static_cast<int>(record->freeScenes.size()) : 0;
}

}  // namespace background
