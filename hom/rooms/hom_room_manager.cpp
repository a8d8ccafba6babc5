/*
 * Lends rooms out, takes them back, and knows which one is current. An acquired room goes either
 * on the stack, with an owner and a reference count, or on the detached list; when its last
 * reference is released a stacked room is unloaded and pooled for reuse, while a detached one is
 * destroyed. Listeners hear of the steps along the way and may change the stack, so entries are
 * looked up afresh after such calls. Apart from that, the manager groups room-links files by
 * subgame and answers which rooms a room leads to.
 */
#include "hom/rooms/hom_room_manager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/directory_list.h"
#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_links.h"

namespace hom {

namespace {

constexpr const char* kCompiledLinks = "precache/room_links*.luac";
constexpr const char* kSourceLinks = "precache/room_links*.lua";

// The names the pattern matches on disk, sorted.
std::vector<std::string> ListFiles(const char* pattern) {
  util::DirectoryList list;
  list.Scan(pattern);
  std::vector<std::string> files;
  for (int index = 0; index < list.GetCount(); ++index) files.push_back(list.GetPath(index));
  return files;
}

}  // namespace

HOMRoomManager& HOMRoomManager::Instance() {
  static HOMRoomManager manager;
  return manager;
}

// Rooms delete their items, which leave the item registry, until the manager goes: the registry
// is made first so that it outlives the manager.
HOMRoomManager::HOMRoomManager() { HOMItemRegistry::Instance(); }

HOMRoomManager::~HOMRoomManager() = default;

void HOMRoomManager::Reset() {
  // Clearing destroys the rooms directly: no release notice, sound or Unload call is made from
  // here. Registered listeners stay in place.
  stack_.clear();
  detached_.clear();
  pool_.clear();
  linkGroups_.Clear();
  hooks_ = RoomManagerHooks();
  ownerMode_ = RoomOwnerMode::kTopRoom;
}

HOMGameState* HOMRoomManager::OwnerOrCurrent(HOMGameState* owner) const {
  // A given owner wins. Without one and without the hook the result is null, which then stands for
  // rooms that have no owner.
  if (owner || !hooks_.currentState) return owner;
  return hooks_.currentState();
}

HOMRoom* HOMRoomManager::AcquireRoom(HOMGameState* owner, RoomPlacement placement) {
  std::unique_ptr<HOMRoom> room;
  if (!pool_.empty()) {
    // Taken from the front while released rooms join at the back, so the room that has waited
    // longest is reused first.
    room = std::move(pool_.front());
    pool_.pop_front();
  } else if (HOMSysOpt* options = HOMSysOpt::Instance()) {
    room = options->CreateRoom();
  }
  if (!room) return nullptr;
  // Kept as a plain pointer, since ownership moves into one of the lists below.
  HOMRoom* acquired = room.get();
  acquired->SetDetached(placement == RoomPlacement::kDetached);
  if (placement == RoomPlacement::kDetached) {
    detached_.push_back(std::move(room));
  } else {
    // The count starts at 1 for the caller, so one ReleaseRoom matches one AcquireRoom unless
    // AddReference is called in between.
    stack_.push_back({std::move(room), OwnerOrCurrent(owner), 1});
  }
  acquired_.Notify(acquired);
  // A detached room is not on the stack and so cannot become the current room; no change is
  // announced.
  if (placement != RoomPlacement::kDetached) changed_.Notify(acquired);
  // Comes after the listeners, so a mark set while they ran is cleared as well.
  acquired->SetUpdated(false);
  return acquired;
}

// Gives back one reference. With a count of 3 the call leaves 2 and does nothing else; the rest
// runs when it reaches zero. A room that is not on the stack has no count and goes straight on.
void HOMRoomManager::ReleaseRoom(HOMRoom* room) {
  if (!room) return;
  ROOM_ENTRY* entry = FindMutableEntry(room);
  if (entry && --entry->referenceCount > 0) return;
  // Remembered as a flag because the entry pointer may dangle once the listeners below have run.
  const bool stacked = entry != nullptr;
  released_.Notify(room);
  if (!stacked) {
    ReleaseDetached(room);
    return;
  }
  if (hooks_.playRoomSound) hooks_.playRoomSound(*room, kSoundOnDeactivate);
  // Listeners and the sound may have moved the stack: entries are looked up again each time.
  if (stack_.size() > 1 && room == GetRoom(nullptr)) {
    // The stack is contiguous, so the pointer difference is the entry's index: with rooms A, B, C
    // and C leaving it is 2.
    if (HOMRoom* next = FindRoomToReenter(static_cast<size_t>(FindEntry(room) - stack_.data()))) {
      // The next room is entered before the leaving one is unloaded, so OnEnter is handed a room
      // that Unload has not yet touched.
      next->OnEnter(room);
      changed_.Notify(next);
    }
  }
  room->Unload();
  // Unload may have changed the stack too; when the entry is already gone there is nothing left to
  // pool.
  const ROOM_ENTRY* left = FindEntry(room);
  if (!left) return;
  const auto it = stack_.begin() + (left - stack_.data());
  // Moved out before the erase, which would otherwise destroy the room along with its entry.
  std::unique_ptr<HOMRoom> pooled = std::move(it->room);
  stack_.erase(it);
  pool_.push_back(std::move(pooled));
}

// The room's child when it has one, else the nearest lower room of the same owner. The search
// starts below the leaving room itself: in per-owner mode another state's room may lie above
// it, and that state's rooms are not this one's to enter.
HOMRoom* HOMRoomManager::FindRoomToReenter(size_t index) const {
  const ROOM_ENTRY& leaving = stack_[index];
  // The child is taken whatever its owner; owners matter only in the search below.
  if (HOMRoom* child = leaving.room->GetChildRoom()) return child;
  // Visits index - 1 down to 0, and nothing for index 0. With owners S1, S2, S1 and index 2
  // leaving, room 1 is passed over and room 0 is the answer.
  for (size_t below = index; below-- > 0;) {
    if (stack_[below].owner == leaving.owner) return stack_[below].room.get();
  }
  return nullptr;
}

// Only a room the manager lent out detached is destroyed: a pooled room released again, or a
// room the manager never made, is not its to delete.
void HOMRoomManager::ReleaseDetached(HOMRoom* room) {
  const auto it = std::find_if(detached_.begin(), detached_.end(),
                               [room](const std::unique_ptr<HOMRoom>& held) { return held.get() == room; });
  if (it != detached_.end()) detached_.erase(it);
}

// In top-room mode the owner is ignored. Otherwise the highest room of the owner, or of the
// current state when none is given, is the answer: with owners S1, S1, S2 from the bottom, S1 gets
// the second room.
HOMRoom* HOMRoomManager::GetRoom(HOMGameState* owner) const {
  if (stack_.empty()) return nullptr;
  if (ownerMode_ == RoomOwnerMode::kTopRoom) return stack_.back().room.get();
  HOMGameState* state = OwnerOrCurrent(owner);
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (it->owner == state) return it->room.get();
  }
  return nullptr;
}

HOMRoom* HOMRoomManager::FindRoomByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  const uint32_t hash = HashName(name, true);
  // Searches from the bottom, so the lowest of several rooms with the same name is found. Rooms
  // without a record are passed over, and detached rooms are not searched.
  for (const ROOM_ENTRY& entry : stack_) {
    const RoomInfo* info = entry.room->GetInfo();
    if (info && HashName(info->Name, true) == hash) return entry.room.get();
  }
  return nullptr;
}

const HOMRoomManager::ROOM_ENTRY* HOMRoomManager::FindEntry(const HOMRoom* room) const {
  const auto it = std::find_if(stack_.begin(), stack_.end(),
                               [room](const ROOM_ENTRY& entry) { return entry.room.get() == room; });
  // Points into the vector, so it holds only until the stack next changes.
  return it == stack_.end() ? nullptr : &*it;
}

HOMRoomManager::ROOM_ENTRY* HOMRoomManager::FindMutableEntry(const HOMRoom* room) {
  // The cast is sound because this method is not const, so the stack itself is modifiable here.
  return const_cast<ROOM_ENTRY*>(FindEntry(room));
}

int HOMRoomManager::AddReference(HOMRoom* room) {
  ROOM_ENTRY* entry = FindMutableEntry(room);
  // A room acquired and then referenced once stands at 2 and needs two releases. Rooms off the
  // stack are not counted and answer 0.
  return entry ? ++entry->referenceCount : 0;
}

int HOMRoomManager::GetReferenceCount(const HOMRoom* room) const {
  const ROOM_ENTRY* entry = FindEntry(room);
  return entry ? entry->referenceCount : 0;
}

// Walks the stack from the bottom, so the visitor must not add or remove entries. A null owner
// means either the whole stack or just the rooms without an owner, as nullOwner says.
template <typename Visit>
void HOMRoomManager::ForEachOwned(HOMGameState* owner, NullOwner nullOwner, Visit visit) const {
  const bool every = !owner && nullOwner == NullOwner::kEveryRoom;
  for (const ROOM_ENTRY& entry : stack_) {
    if (every || entry.owner == owner) visit(*entry.room);
  }
}

void HOMRoomManager::ClearUpdateMarks(HOMGameState* owner) {
  ForEachOwned(owner, NullOwner::kEveryRoom, [](HOMRoom& room) { room.SetUpdated(false); });
}

void HOMRoomManager::ReloadLayouts(HOMGameState* owner) {
  ForEachOwned(owner, NullOwner::kEveryRoom, [](HOMRoom& room) {
    if (room.GetInfo()) room.LoadLayout(room.GetInfo()->Layout);
  });
}

void HOMRoomManager::FlushFreeRooms() { pool_.clear(); }

// Gives rooms whose mark is still unset an update of 0. ClearUpdateMarks has to come earlier in
// the round, since a mark left standing makes its room be skipped.
void HOMRoomManager::UpdateIdleRooms(HOMGameState* owner) {
  ForEachOwned(owner, NullOwner::kEveryRoom, [](HOMRoom& room) {
    if (!room.IsUpdated()) room.Update(0.0f);
  });
}

void HOMRoomManager::NotifyLanguageChanged(HOMGameState* owner) {
  // Here a null owner reaches just the rooms without one, unlike the update and layout calls
  // above.
  ForEachOwned(owner, NullOwner::kNoOwner, [](HOMRoom& room) { room.OnLanguageChanged(); });
}

// Logs one line per room still on the stack for the owner and releases none of them. In top-room
// mode it says nothing.
void HOMRoomManager::WarnUnreleasedRooms(HOMGameState* owner) const {
  if (ownerMode_ != RoomOwnerMode::kPerOwner) return;
  const std::string name = hooks_.stateName ? hooks_.stateName(owner) : std::string();
  ForEachOwned(owner, NullOwner::kNoOwner, [&name](HOMRoom&) {
    LOG_WARNING("Found allocated room not deallocated before destroying state " << name << " !!!");
  });
}

// After the listeners, tells the nearest lower room of the same owner and no other. The entry is
// looked up after the notice because listeners may have moved the stack; a detached room has none,
// so the call ends there.
void HOMRoomManager::OnRoomLoaded(HOMRoom* room) {
  loaded_.Notify(room);
  if (stack_.size() <= 1) return;
  const ROOM_ENTRY* entry = FindEntry(room);
  if (!entry) return;
  for (const ROOM_ENTRY* below = entry; below-- != stack_.data();) {
    if (below->owner == entry->owner) {
      below->room->OnRoomLoadedAbove(room);
      return;
    }
  }
}

void HOMRoomManager::SetRoomListener(uint64_t id, RoomListener callback, void* userData) {
  // The id serves just as a key in pointer form and is not dereferenced here; removal needs the
  // same id. The callback joins the release notices, not those for acquiring or loading.
  released_.SetListener(reinterpret_cast<void*>(static_cast<uintptr_t>(id)), callback, userData);
}

void HOMRoomManager::RemoveRoomListener(uint64_t id) {
  released_.RemoveListener(reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
}

// The compiled files when there are any, else the sources.
std::vector<std::string> HOMRoomManager::ListRoomLinkFiles() {
  std::vector<std::string> files = ListFiles(kCompiledLinks);
  return files.empty() ? ListFiles(kSourceLinks) : files;
}

// The tables are asked for only when there are files, so that a game without links never reads
// them here.
void HOMRoomManager::LoadRoomLinks() {
  // Groups already loaded are kept until Reset. When no usable file was found, the next call
  // searches again.
  if (!linkGroups_.IsEmpty()) return;
  const std::vector<std::string> files = ListRoomLinkFiles();
  if (!files.empty()) AddRoomLinkFiles(files, RoomData::Instance(), HOMItem::GetItemTable());
}

void HOMRoomManager::LoadRoomLinks(const RoomData& rooms, const ItemData& items) {
  if (linkGroups_.IsEmpty()) AddRoomLinkFiles(ListRoomLinkFiles(), rooms, items);
}

void HOMRoomManager::AddRoomLinkFiles(const std::vector<std::string>& files, const RoomData& rooms,
                                      const ItemData& items) {
  for (const std::string& file : files) {
    auto links = std::make_unique<HOMRoomLinks>(rooms, items);
    // A file without a subgame name is dropped like one that fails to load, since the name is the
    // group's key.
    if (!links->Load(file) || links->GetSubgameId().empty()) continue;
    ROOM_LINK_GROUP* group = linkGroups_.Find(links->GetSubgameId());
    if (!group) {
      auto made = std::make_unique<ROOM_LINK_GROUP>();
      made->subgame = links->GetSubgameId();
      group = made.get();
      linkGroups_.Insert(group->subgame, std::move(made));
    }
    group->files.push_back(std::move(links));
  }
}

int HOMRoomManager::GetLinkedRooms(const RoomInfo* room, std::vector<std::string>& names) const {
  if (!room) return 0;
  std::string subgame = room->Subgame;
  // A room that names no subgame is looked up under the main game's.
  if (subgame.empty() && HOMSysOpt::Instance()) subgame = HOMSysOpt::Instance()->GetMainModeName();
  const ROOM_LINK_GROUP* group = linkGroups_.Find(subgame);
  if (!group) return 0;
  // Goes from the last file to the first, and the first match answers alone: when two files give
  // the room exits, the later one counts and the lists are not merged. A file that lists the room
  // without exits is passed over.
  for (auto it = group->files.rbegin(); it != group->files.rend(); ++it) {
    if ((*it)->ContainsRoom(room, LinkPresence::kWithExits)) return (*it)->GetExits(room, names, ExitScope::kSubgame);
  }
  return 0;
}

}  // namespace hom
