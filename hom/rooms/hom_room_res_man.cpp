/*
 * Keeps one record per managed room, from its load until its resources are released. A load calls
 * BeginRoom first, since AddResource drops names for a room without a record, and FinishRoom last.
 * FinishRoom adds one to the count of the other rooms, releases the resources of those that waited
 * long enough and erases their records. Each released name goes to the cache that owns its kind.
 * While the room check is active, these calls change nothing.
 */
#include "hom/rooms/hom_room_res_man.h"

#include <memory>
#include <vector>

#include "core/frame_timer.h"
#include "core/hash_name.h"
#include "cutscene/cache_release.h"
#include "graphics/graphics.h"
#include "graphics/resman.h"
#include "hom/data/room_data.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "vfx/background/bg_scene_cache.h"

namespace hom {

namespace {

HOMRoomResMan* installedResMan = nullptr;

// Indexed by ResourceKind, so the order must follow that enum, and kKindCount must match the
// number of names.
constexpr const char* kKindNames[] = {"sprite", "bgscene", "video", "character"};
constexpr int kKindCount = 4;

// The room's record when its assets are managed; null otherwise.
const RoomInfo* ManagedInfo(const HOMRoom* room) {
  const RoomInfo* info = room ? room->GetInfo() : nullptr;
  return info && !info->UnmanagedAssets ? info : nullptr;
}

}  // namespace

int ResourceKindFromName(const std::string& name) {
  if (name.empty()) return kResourceSprite;
  // Hashed once, on the first call with a non-empty name; later calls compare numbers only.
  static const std::vector<uint32_t> hashes = [] {
    std::vector<uint32_t> made;
    for (const char* kind : kKindNames) made.push_back(HashName(kind, true));
    return made;
  }();
  const uint32_t hash = HashName(name, true);
  for (int kind = 0; kind < kKindCount; ++kind) {
    if (hashes[kind] == hash) return kind;
  }
  return kResourceSprite;
}

const char* ResourceKindName(int kind) {
  return kind >= 0 && kind < kKindCount ? kKindNames[kind] : kKindNames[kResourceSprite];
}

void HOMRoomResMan::Install(HOMRoomResMan* manager) { installedResMan = manager; }

HOMRoomResMan* HOMRoomResMan::Instance() { return installedResMan; }

HOMRoomResMan::HOMRoomResMan() : HOMRoomResMan(SystemClock::Instance()) {}

// The period counts from construction, so the first general release comes more than kFlushPeriod
// seconds later.
HOMRoomResMan::HOMRoomResMan(Clock& clock) : clock_(clock), lastFlushTime_(clock.GetTime()) {}

HOMRoomResMan::~HOMRoomResMan() = default;

void HOMRoomResMan::RequestRoomFlush(const HOMRoom& room) {
  const RoomInfo* info = room.GetInfo();
  if (roomCheckActive_ || !info) return;
  // The next AgeRoom raises this to 10000, past any limit in use, unless BeginRoom sets it back to
  // 0 first because the room is loaded again.
  if (RoomResourceRecord* record = rooms_.Find(info->Name)) record->roomsSince = kFlushSoon;
}

void HOMRoomResMan::BeginRoom(HOMRoom& room) {
  const RoomInfo* info = ManagedInfo(&room);
  if (roomCheckActive_ || !info) return;
  if (RoomResourceRecord* record = rooms_.Find(info->Name)) {
    // The resource list stays as it was, and AddResource adds only names not yet in it.
    record->roomsSince = 0;
    return;
  }
  auto record = std::make_unique<RoomResourceRecord>();
  record->roomName = info->Name;
  rooms_.Insert(info->Name, std::move(record));
}

void HOMRoomResMan::AddResource(const std::string& name, HOMRoom* room, int kind) {
  const RoomInfo* info = ManagedInfo(room);
  if (roomCheckActive_ || name.empty() || !info) return;
  RoomResourceRecord* record = rooms_.Find(info->Name);
  if (!record || record->resources.HasEntry(name)) return;
  auto entry = std::make_unique<RoomResourceEntry>();
  entry->name = name;
  entry->kind = kind;
  record->resources.Insert(name, std::move(entry));
}

void HOMRoomResMan::FinishRoom(HOMRoom& room) {
  if (roomCheckActive_ || !room.GetInfo()) return;
  const RoomInfo* info = ManagedInfo(&room);
  // An unmanaged room still ages the others, but with no current record none of their resources is
  // spared as shared.
  AgeRooms(info ? rooms_.Find(info->Name) : nullptr);
}

void HOMRoomResMan::FlushOtherRooms(HOMRoom* room) {
  if (!room) return;
  // Restored on every way out of FinishRoom.
  struct KeepRestorer {
    int& value;
    int saved;
    ~KeepRestorer() { value = saved; }
  } restore{roomsToKeep_, roomsToKeep_};
  // With a limit of 0 the first increment already reaches it, so every room that AgeRoom does not
  // skip is released in this one pass.
  roomsToKeep_ = 0;
  FinishRoom(*room);
}

void HOMRoomResMan::Reset() {
  rooms_.Clear();
  roomCheckActive_ = false;
  lastFlushTime_ = clock_.GetTime();
}

void HOMRoomResMan::AgeRooms(const RoomResourceRecord* current) {
  // Nothing about to be released may stay bound.
  if (Graphics* graphics = Graphics::Instance()) graphics->SetTexture(0, nullptr);
  for (const auto [hash, record] : rooms_) AgeRoom(*record, current);
  // Names are gathered first and removed afterwards, so that rooms_ does not change while it is
  // being walked.
  std::vector<std::string> flushed;
  for (const auto [hash, record] : rooms_) {
    if (record->flushed) flushed.push_back(record->roomName);
  }
  for (const std::string& name : flushed) rooms_.Remove(name);
  ReleaseUnusedWhenDue();
}

void HOMRoomResMan::AgeRoom(RoomResourceRecord& record, const RoomResourceRecord* current) {
  if (&record == current) return;
  // Rooms held on the stack or kept loaded are never aged.
  if (HOMRoomManager::Instance().HasRoomNamed(record.roomName)) return;
  // With the limit of 4, the counts 1, 2 and 3 return here and the fourth finished room releases
  // the resources.
  if (++record.roomsSince < roomsToKeep_) return;
  for (const auto [hash, entry] : record.resources) FlushResource(*entry, current);
  // Only marks the record; AgeRooms erases it after its walk.
  record.flushed = true;
}

void HOMRoomResMan::FlushResource(const RoomResourceEntry& entry, const RoomResourceRecord* current) {
  // The room being loaded uses it too, whatever kind it gave.
  if (current && current->resources.HasEntry(entry.name)) return;
  ReleaseResource(entry);
}

void HOMRoomResMan::ReleaseResource(const RoomResourceEntry& entry) {
  switch (entry.kind) {
    case kResourceBGScene:
      background::BGSceneCache::Instance().ReleaseScene(entry.name);
      break;
    case kResourceVideo:
      cutscene::CacheRelease::ReleaseVideo(entry.name);
      break;
    case kResourceCharacter:
      cutscene::CacheRelease::ReleaseCharacter(entry.name);
      break;
    // Sprites, and any kind number without a case of its own, go to the resource manager.
    default:
      res::ResMan::Instance().UnloadResource(entry.name);
      break;
  }
}

void HOMRoomResMan::ReleaseUnusedWhenDue() {
  const double now = clock_.GetTime();
  // Exactly 300 seconds is still too early; the time must be exceeded. The check runs only when a
  // room finishes, so the release can come much later than the period.
  if (now - lastFlushTime_ <= kFlushPeriod) return;
  lastFlushTime_ = now;
  res::ResMan::Instance().ReleaseUnused(false);
}

}  // namespace hom
