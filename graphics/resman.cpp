/*
 * Builds shared resources through creators chosen by file extension and keeps the finished ones by
 * name. Acquire tries the registry first and falls back to Create, which registers a resource only
 * after its Open succeeded, so a failed load leaves nothing behind and the next request tries
 * again. The unloading methods change a resource's contents and state but keep its entry, so
 * pointers already handed out stay usable until Reset or destruction.
 */
#include "graphics/resman.h"

#include <algorithm>
#include <vector>

#include "core/log.h"
#include "graphics/surface.h"

namespace res {

ResMan& ResMan::Instance() {
  static ResMan manager;
  return manager;
}

ResMan::ResMan() = default;

// Resources first: their destructors may still look at nothing but themselves.
ResMan::~ResMan() {
  resources_.Clear();
  creators_.Clear();
}

// Deletes held resources too, whatever their use count, so earlier pointers dangle afterwards. The
// creators go as well: extensions must be registered again before Create can succeed.
void ResMan::Reset() {
  resources_.Clear();
  creators_.Clear();
}

void ResMan::RegisterExtension(CreatorFunction creator, const std::string& extension) {
  // The key is cut the same way as in Create, so registering "PNG", ".png" or "a.png" gives "png"
  // each time.
  const std::string key = ResourceExtension(extension);
  if (ResourceCreator* record = creators_.Find(key)) {
    LOG_WARNING("Double register extension " << extension << " in resource manager");
    record->create = creator;
    return;
  }
  creators_.Insert(key, std::make_unique<ResourceCreator>(ResourceCreator{creator}));
  LOG_INIT("Register extension " << extension << " in resource manager");
}

RVLResourceFile* ResMan::Create(const std::string& name) {
  const ResourceCreator* record = creators_.Find(ResourceExtension(name));
  if (!record || !record->create) {
    LOG_ERROR("Unable to find loader function for resource " << name);
    return nullptr;
  }
  // The unique_ptr owns the new object until the registry takes it, so every early return below
  // deletes it.
  std::unique_ptr<RVLResourceFile> resource(record->create());
  if (!resource) {
    LOG_ERROR("Unable to find create resource " << name);
    return nullptr;
  }
  if (!resource->Open(name)) {
    LOG_ERROR("Error loading resource " << name);
    return nullptr;
  }
  // Taken before the move, which leaves resource empty.
  RVLResourceFile* stored = resource.get();
  return resources_.Insert(name, std::move(resource)) ? stored : nullptr;
}

// A found resource is returned in its present state, released included, without loading it here.
// Each successful call adds one use, to be matched by one RemoveUse.
RVLResourceFile* ResMan::Acquire(const std::string& name) {
  RVLResourceFile* resource = Find(name);
  if (!resource) resource = Create(name);
  if (resource) resource->AddUse();
  return resource;
}

void ResMan::UnloadResource(const std::string& name) {
  if (RVLResourceFile* resource = Find(name)) resource->Unload();
}

void ResMan::UnloadAll() {
  for (auto entry : resources_) entry.second->Unload();
}

void ResMan::ReleaseUnused(bool force) {
  for (auto entry : resources_) {
    RVLResourceFile* resource = entry.second;
    // The base class starts at release class 2, so only types that choose 0, as Surface does, are
    // dropped here. Forcing also unloads resources still in use.
    if (resource->GetReleaseClass() == 0 && (force || resource->GetUseCount() <= 0)) resource->Unload();
  }
}

void ResMan::GetMemoryUsage(uint32_t* count, uint32_t* total, uint32_t* first, uint32_t* second,
                            uint32_t* third, bool dump) {
  *count = *total = *first = *second = *third = 0;
  uint32_t holders[3] = {0, 0, 0};
  std::vector<Surface*> kept;
  for (auto entry : resources_) {
    auto* surface = dynamic_cast<Surface*>(entry.second);
    if (!surface || surface->GetReleaseClass() != 0 || surface->GetState() != kStateReady) continue;
    ++*count;
    uint32_t surfaceTotal = 0, shares[3] = {0, 0, 0};
    // Sums stay in bytes until the loop ends, so rounding happens once: two shares of 1536 bytes
    // give 3 kb, where shifting each would give 2.
    surface->GetMemoryUsage(&surfaceTotal, &shares[0], &shares[1], &shares[2]);
    *total += surfaceTotal;
    *first += shares[0];
    *second += shares[1];
    *third += shares[2];
    // A surface with memory in two categories counts as a holder in both.
    for (int i = 0; i < 3; ++i) holders[i] += shares[i] > 0 ? 1 : 0;
    if (dump) kept.push_back(surface);
  }
  *first >>= 10;
  *second >>= 10;
  *third >>= 10;
  if (!dump) return;
  LOG_WARNING("==================== TEX MEM DUMP ===================================");
  LOG_WARNING(" Total surfaces " << resources_.Count());
  LOG_WARNING(" Total memory " << (*total >> 10) << " kb (" << (*total >> 20) << " MB");
  const char* labels[3] = {" Compressed textures [", " Uncompressed textures [", " Pallettized textures ["};
  const uint32_t kilobytes[3] = {*first, *second, *third};
  for (int i = 0; i < 3; ++i) {
    LOG_WARNING(labels[i] << holders[i] << "]:" << kilobytes[i] << " kb (" << (kilobytes[i] >> 10) << " MB");
  }
  // Ascending order puts the largest images at the end of the report; equal sizes keep the
  // registry's order.
  std::stable_sort(kept.begin(), kept.end(),
                   [](Surface* a, Surface* b) { return a->GetDataSize() < b->GetDataSize(); });
  for (Surface* surface : kept) {
    LOG_WARNING("IMG " << surface->GetName() << "[" << surface->GetWidth() << "x" << surface->GetHeight()
                       << "], " << (surface->GetDataSize() >> 10) << "kb");
  }
}

void ResMan::DumpStates() {
  int counters[6] = {0, 0, 0, 0, 0, 0};
  for (auto entry : resources_) {
    RVLResourceFile* resource = entry.second;
    if (resource->GetReleaseClass() != 0) continue;
    const int state = resource->GetState();
    // The range check keeps an unexpected state from indexing outside counters; such a resource is
    // still listed, as "unknown".
    if (state >= kStateNew && state <= kStateFailed) ++counters[state];
    LOG_COMMENT("    " << resource->GetName() << "  [" << resource->GetUseCount() << "]  "
                       << GetResourceStateName(state));
  }
  LOG_COMMENT(" ");
  LOG_COMMENT("    TOTAL RESOURCE STATES : ");
  for (int state = kStateNew; state <= kStateFailed; ++state) {
    LOG_COMMENT("       - " << GetResourceStateName(state) << " : " << counters[state]);
  }
}

}  // namespace res
