#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/weak_ref.h"
#include "hom/scene_refs.h"

class HOMGameState;

namespace hom {

class HOMInventory;
class HOMItem;
class HOMMinigameBase;
class HOMRoom;
struct ItemInfo;
struct PrerequisiteInfo;

// What changed since the last dispatch, and what an item's prerequisites depend on.
enum PrerequisiteChange : int {
  kPrerequisiteInventory = 1,
  // Recorded for "MouseItem", but nothing raises it: a change of the held item alone does not
  // make the items that need it be checked again.
  kPrerequisiteMouseItem = 2,
  kPrerequisiteKeyword = 4,
  kPrerequisiteVisibility = 8,
  kPrerequisiteState = 16,
  kPrerequisiteDragEnd = 32,
};

// An item whose prerequisites are watched, with the last answer of their check.
struct HOMWatchedItem {
  ItemRef item;
  const PrerequisiteInfo* rule = nullptr;
  int mask = 0;
  bool result = false;
};

// The watched items of one room, and the mini-game running in it.
struct HOMPrerequisiteWatch {
  RoomRef room;
  HOMMinigameBase* minigame = nullptr;
  int mask = 0;
  std::vector<HOMWatchedItem> items;
};

// Checks item prerequisites again when something they depend on changes, once per frame, and
// tells the room (and the mini-game running in it) whose items became usable or unusable, so
// that a mini-game can rebuild its interface. It works while a hidden-object game state is
// bound to it. Main thread only.
class HOMPrerequisiteWatcher {
 public:
  static HOMPrerequisiteWatcher& Instance();

  HOMPrerequisiteWatcher() = default;
  ~HOMPrerequisiteWatcher();
  HOMPrerequisiteWatcher(const HOMPrerequisiteWatcher&) = delete;
  HOMPrerequisiteWatcher& operator=(const HOMPrerequisiteWatcher&) = delete;

  // Binds to the game state (entered), first leaving another one; listens while bound to one.
  void Attach(HOMGameState* state);
  // Only for the bound state (exiting): stops listening and forgets every room.
  void Detach(HOMGameState* state);
  // Every frame: re-checks the watched items that depend on what changed.
  void Dispatch();
  // Watches the room's items that have prerequisites; nothing for a room already watched or
  // without such items.
  void WatchRoom(HOMRoom* room);

  // The changes that the rule's fields depend on.
  static int MaskOf(const PrerequisiteInfo& rule);
  const HOMPrerequisiteWatch* FindWatch(const HOMRoom* room) const;
  HOMGameState* GetState() const { return state_; }
  int GetPendingChanges() const { return pending_; }

 private:
  HOMPrerequisiteWatch* FindWatchOf(const HOMRoom* room);
  void Subscribe();
  void Unsubscribe();
  static void OnRoomLoaded(HOMRoom* room, void* listener, void* userData);
  static void OnRoomReleased(HOMRoom* room, void* listener, void* userData);
  static void OnItemGone(HOMItem* item, void* listener, void* userData);
  // userData carries the change bit.
  static void OnItemChanged(HOMItem* item, void* listener, void* userData);
  static void OnMinigameStarted(HOMMinigameBase* minigame, void* listener, void* userData);
  static void OnMinigameGone(HOMMinigameBase* minigame, void* listener, void* userData);
  static void OnKeywordsChanged(void* listener, const char* text, void* userData);
  static void OnInventoryChanged(const ItemInfo* item, void* listener, void* userData);

  std::vector<std::unique_ptr<HOMPrerequisiteWatch>> watches_;
  HOMGameState* state_ = nullptr;
  int pending_ = 0;
  bool subscribed_ = false;
  // The inventory listened to, so that the same one is left; it may have gone since (a reset
  // profile's).
  num::WeakRef<HOMInventory> inventory_;
};

}  // namespace hom
