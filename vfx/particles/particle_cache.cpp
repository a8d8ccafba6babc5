#include "vfx/particles/particle_cache.h"

#include <algorithm>
#include <deque>

#include "core/log.h"
#include "graphics/resman.h"
#include "ui/sprite_set.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace part2d {
namespace {

// The line an invalid file is logged at; log readers match the source and line.
constexpr int kInvalidFileLine = 118;

}  // namespace

// One file: its prototype and the copies ready to hand out, front first.
struct Part2DCache::PART_CACHE {
  Part2DSystem prototype;
  int count = 0;
  std::deque<std::unique_ptr<Part2DSystem>> freeList;
  bool valid = false;
};

Part2DCache& Part2DCache::Instance() {
  static Part2DCache cache;
  return cache;
}

Part2DCache::Part2DCache() {
  // The pooled systems' sprites give their images back to these when the cache is destroyed at
  // exit; made before the cache is complete, they are destroyed after it.
  ui::SpriteSet::Instance();
  res::ResMan::Instance();
}

Part2DCache::~Part2DCache() = default;

std::unique_ptr<Part2DSystem> Part2DCache::Acquire(const std::string& fileName, int count) {
  PART_CACHE* entry = entries_.Find(fileName);
  if (entry == nullptr) entry = CreateEntry(fileName, count);
  if (!entry || !entry->valid) return nullptr;
  if (count != 0) entry->count = count;
  if (entry->freeList.empty()) Refill(entry, 1);
  std::unique_ptr<Part2DSystem> system = std::move(entry->freeList.front());
  entry->freeList.pop_front();
  return system;
}

void Part2DCache::Release(std::unique_ptr<Part2DSystem> system) {
  if (!system) return;
  PART_CACHE* entry = entries_.Find(system->GetName());
  if (entry == nullptr || !entry->valid) return;  // not ours: deleted here
  system->Reset();
  for (int i = 0; i < system->GetGroupCount(); ++i) system->GetGroup(i)->SetEmissionTime(0.0f);
  // The next user must not reach the last one's callback, whose owner may be gone.
  system->SetSpawnCallback(nullptr, nullptr);
  entry->freeList.push_back(std::move(system));
}

int Part2DCache::GetFreeCount(const std::string& fileName) const {
  const PART_CACHE* entry = entries_.Find(fileName);
  return entry != nullptr ? static_cast<int>(entry->freeList.size()) : 0;
}

void Part2DCache::Clear() { entries_.Clear(); }

Part2DCache::PART_CACHE* Part2DCache::CreateEntry(const std::string& fileName, int count) {
  auto entry = std::make_unique<PART_CACHE>();
  entry->valid = entry->prototype.Load(fileName);
  if (entry->valid) {
    entry->count = count;
    Refill(entry.get(), 0);
  } else {
    Log& log = Log::Instance().SetContext(MSG_WARNING, RVL_LOG_SOURCE, kInvalidFileLine);
    log << "Attempt to cache invalid part2d file " << fileName << " ! ";
    log.EndEntry();
  }
  PART_CACHE* stored = entry.get();
  return entries_.Insert(fileName, std::move(entry)) ? stored : nullptr;
}

void Part2DCache::Refill(PART_CACHE* entry, int n) {
  const size_t target = static_cast<size_t>(std::max({n, entry->count, 0}));
  while (entry->freeList.size() < target) {
    entry->freeList.push_back(Part2DSystem::Clone(entry->prototype));
  }
}

}  // namespace part2d
