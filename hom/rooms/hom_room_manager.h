#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/notify_event.h"
#include "hom/data/sound_data.h"

class HOMGameState;

namespace hom {

class HOMRoom;
class HOMRoomLinks;
class ItemData;
class RoomData;
struct RoomInfo;

// What the room manager asks of the parts built over it: the game states fill the first two,
// the room audio the last, at start-up; the system options' shutdown empties them. An empty
// slot answers no state, an empty name, and plays nothing.
struct RoomManagerHooks {
  // The game state most recently entered and not yet left.
  std::function<HOMGameState*()> currentState;
  std::function<std::string(const HOMGameState* state)> stateName;
  // Plays a room's event sound.
  std::function<void(HOMRoom& room, SoundEventId event)> playRoomSound;
};

// Whether an acquired room goes on the stack of rooms in use, or is shown by its caller alone.
enum class RoomPlacement { kStacked, kDetached };
// Whether GetRoom answers the top room or the highest room of the state asked for.
enum class RoomOwnerMode { kTopRoom, kPerOwner };

// Lends room objects out and takes them back. Released rooms wait in a pool, the one released
// longest ago reused first; rooms in use lie on a stack, each with its owning game state and a
// reference count. Listeners hear when rooms are acquired, loaded and released. The manager
// also keeps the room-links files of each subgame, which say where a room leads.
//
// Ownership: the manager owns every room it made, pooled, stacked or detached; callers hold
// plain pointers from AcquireRoom until their ReleaseRoom. Main thread only.
class HOMRoomManager {
 public:
  struct ROOM_ENTRY {
    std::unique_ptr<HOMRoom> room;
    HOMGameState* owner = nullptr;
    int32_t referenceCount = 1;
  };
  // The room-links files of one subgame, in listing order.
  struct ROOM_LINK_GROUP {
    std::string subgame;
    std::vector<std::unique_ptr<HOMRoomLinks>> files;
  };
  using RoomListener = void (*)(HOMRoom* room, void* listener, void* userData);

  static HOMRoomManager& Instance();

  HOMRoomManager();
  ~HOMRoomManager();
  HOMRoomManager(const HOMRoomManager&) = delete;
  HOMRoomManager& operator=(const HOMRoomManager&) = delete;

  void SetHooks(RoomManagerHooks hooks) { hooks_ = std::move(hooks); }
  void SetOwnerMode(RoomOwnerMode mode) { ownerMode_ = mode; }
  RoomOwnerMode GetOwnerMode() const { return ownerMode_; }

  // A pooled room, else a new one from the system options; never null while they can make one.
  // A stacked room belongs to the owner (null: the current state) until released.
  HOMRoom* AcquireRoom(HOMGameState* owner, RoomPlacement placement);
  // Drops one reference; the last one unloads the room and pools it, re-entering the room
  // beneath. A room not on the stack is destroyed. Null is ignored.
  void ReleaseRoom(HOMRoom* room);
  // The top room, or in per-owner mode the highest room of owner (null: the current state).
  HOMRoom* GetRoom(HOMGameState* owner) const;
  // The lowest stacked room whose record has that name (case ignored); null for an empty name.
  HOMRoom* FindRoomByName(const std::string& name) const;
  bool HasRoomNamed(const std::string& name) const { return FindRoomByName(name) != nullptr; }
  const ROOM_ENTRY* FindEntry(const HOMRoom* room) const;
  // The new count, or 0 when the room is not on the stack.
  int AddReference(HOMRoom* room);
  int GetReferenceCount(const HOMRoom* room) const;
  size_t GetStackSize() const { return stack_.size(); }
  size_t GetPoolSize() const { return pool_.size(); }

  // For the rooms of owner (null: every room): clear their updated marks; update with no time
  // those still unmarked.
  void ClearUpdateMarks(HOMGameState* owner);
  void UpdateIdleRooms(HOMGameState* owner);
  // Tells the rooms of owner of a new language.
  void NotifyLanguageChanged(HOMGameState* owner);
  // The rooms of owner read their record's layout again.
  void ReloadLayouts(HOMGameState* owner);
  // The rooms waiting in the pool are deleted; the pool makes new ones when asked.
  void FlushFreeRooms();
  // In per-owner mode, warns of every room owner still holds; a state being destroyed asks.
  void WarnUnreleasedRooms(HOMGameState* owner) const;
  // The room finished loading: listeners hear it, and the nearest lower room of its owner is
  // told a room was loaded above it.
  void OnRoomLoaded(HOMRoom* room);

  num::NotifyEvent<HOMRoom>& GetAcquiredEvent() { return acquired_; }
  num::NotifyEvent<HOMRoom>& GetLoadedEvent() { return loaded_; }
  // Fired with the new current room: a room taken onto the stack, or the room re-entered when
  // the one above it is released. Detached rooms never become current.
  num::NotifyEvent<HOMRoom>& GetChangedEvent() { return changed_; }
  // Released-event listeners, keyed by id; a removal while the event runs takes effect after it.
  void SetRoomListener(uint64_t id, RoomListener callback, void* userData);
  void RemoveRoomListener(uint64_t id);

  // Reads "precache/room_links*.luac", else "precache/room_links*.lua", once, naming rooms and
  // items from the tables given (the process's tables without arguments).
  void LoadRoomLinks();
  void LoadRoomLinks(const RoomData& rooms, const ItemData& items);
  const ROOM_LINK_GROUP* FindLinkGroup(const std::string& subgame) const { return linkGroups_.Find(subgame); }
  // Appends the rooms the room leads to within its subgame ("Subgame", else the main mode), as
  // told by the last file of that subgame in which the room has an exit; answers how many.
  int GetLinkedRooms(const RoomInfo* room, std::vector<std::string>& names) const;

  // Every room and link group goes, the hooks are emptied and the mode is back to the top room;
  // listeners remove themselves.
  void Reset();

 private:
  HOMGameState* OwnerOrCurrent(HOMGameState* owner) const;
  ROOM_ENTRY* FindMutableEntry(const HOMRoom* room);
  // The room to enter when the room of the entry at index leaves the top.
  HOMRoom* FindRoomToReenter(size_t index) const;
  void ReleaseDetached(HOMRoom* room);
  static std::vector<std::string> ListRoomLinkFiles();
  void AddRoomLinkFiles(const std::vector<std::string>& files, const RoomData& rooms, const ItemData& items);
  // Visits the rooms of owner, or every room when null stands for all.
  enum class NullOwner { kEveryRoom, kNoOwner };
  template <typename Visit>
  void ForEachOwned(HOMGameState* owner, NullOwner nullOwner, Visit visit) const;

  std::deque<std::unique_ptr<HOMRoom>> pool_;
  std::vector<ROOM_ENTRY> stack_;
  std::vector<std::unique_ptr<HOMRoom>> detached_;
  RoomOwnerMode ownerMode_ = RoomOwnerMode::kTopRoom;
  num::NotifyEvent<HOMRoom> acquired_;
  num::NotifyEvent<HOMRoom> loaded_;
  num::NotifyEvent<HOMRoom> released_;
  num::NotifyEvent<HOMRoom> changed_;
  num::NamedSet<ROOM_LINK_GROUP> linkGroups_;
  RoomManagerHooks hooks_;
};

}  // namespace hom
