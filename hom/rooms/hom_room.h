#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/actions/hom_action_runner.h"

namespace hom {

class HOMItem;
class HOMItemTransition;
class HOMPlayTimeGroups;
struct ItemInfo;
struct ItemListInfo;
struct RoomInfo;

// Whether FindItem also searches the neighbour rooms.
enum class NeighbourSearch { kThisRoom, kWithNeighbours };
// Whether RunActions runs an action string now or queues it for the room's next update.
enum class ActionTiming { kNow, kDeferred };

// A room of the game: its scene items, backgrounds and effects, and the actions running in it.
// The room manager fills its pool from the system options' CreateRoom. Main thread only.
class HOMRoom {
 public:
  HOMRoom();
  virtual ~HOMRoom();
  HOMRoom(const HOMRoom&) = delete;
  HOMRoom& operator=(const HOMRoom&) = delete;

  std::string GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // The rooms beside this one in a scrolling scene, not owned; null for none.
  void SetNeighbours(HOMRoom* left, HOMRoom* right);

  // The room's latest item of that name (case ignored); else, when asked, one found leftwards
  // from the left neighbour and then rightwards from the right neighbour, never turning back
  // and never visiting a room twice. Null when none.
  HOMItem* FindItem(const std::string& name, NeighbourSearch search) const;

  // Runs an action string in the room, token by token: actions with a target item go to that
  // item's pending actions, the others to the room's. The target is the item named (when the
  // name is not empty), else the one given. Deferred, the request waits for the next
  // UpdateActions.
  void RunActions(const std::string& actions, HOMItem* target, ActionTiming timing,
                  const std::string& targetName);
  // The room's frame for its actions: the requests queued until now run, then the pending
  // actions are updated.
  void UpdateActions(float seconds);
  // Whether the room is being left: set when it is left, cleared when it is loaded or entered.
  void SetPresence(RoomPresence presence) { presence_ = presence; }
  RoomPresence GetPresence() const { return presence_; }
  // The item under the room's pointer (not owned; null for none).
  void SetPointerItem(const HOMItem* item) { pointerItem_ = item; }
  bool IsPointerItem(const HOMItem* item) const { return item && item == pointerItem_; }
  HOMActionRunner& GetActionRunner() { return actions_; }

  // The room's record, not owned; null for a room without one.
  const RoomInfo* GetInfo() const { return info_; }
  void SetInfo(const RoomInfo* info) { info_ = info; }
  // The room's own size in pixels; items placed in it are laid out in these pixels.
  int GetPixelWidth() const { return pixelWidth_; }
  int GetPixelHeight() const { return pixelHeight_; }
  void SetPixelSize(int width, int height);
  // Set while the room loads its layers and items.
  bool IsLoading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }
  // The folder of the room's images.
  const std::string& GetBasePath() const { return basePath_; }
  void SetBasePath(const std::string& path) { basePath_ = path; }
  // Whether the view scrolls over a room larger than the screen.
  bool CanScroll() const { return scrolls_; }
  void SetScrolls(bool scrolls) { scrolls_ = scrolls; }
  // The view: its zoom and the room point at the screen's top left.
  float GetZoom() const { return zoom_; }
  void SetZoom(float zoom) { zoom_ = zoom; }
  const Vec2& GetViewPosition() const { return viewPosition_; }
  void SetViewPosition(const Vec2& position) { viewPosition_ = position; }
  // Set when an item's visibility or activity may have changed; the room then refreshes them.
  void MarkVisibilityDirty() { visibilityDirty_ = true; }
  bool IsVisibilityDirty() const { return visibilityDirty_; }
  // Set when an item changed its layer: the room sorts its items before it draws them again.
  void MarkDrawOrderStale() { drawOrderStale_ = true; }
  bool IsDrawOrderStale() const { return drawOrderStale_; }
  // Set when an item's visibility or activity changed in this frame.
  void MarkChanged() { changed_ = true; }
  bool HasChanged() const { return changed_; }
  // Adds the item to the play-time group of that name (see HOMPlayTimeGroups).
  void AddToPlayTimeGroup(HOMItem* item, const std::string& group);
  // The item list whose items the room leaves out (not owned; null for none), and whether one of
  // its entries covers the item name.
  void SelectItemList(const ItemListInfo* list) { itemList_ = list; }
  bool IsInItemList(const std::string& itemName) const;
  // Null until an item joined a group.
  HOMPlayTimeGroups* GetPlayTimeGroups() const { return playTimeGroups_.get(); }

  // ---- item transitions ----

  // The named transition ("key[params]") for the item, started from this room; null for no item
  // or when none is made.
  HOMItemTransition* StartItemTransition(HOMItem* item, const std::string& name);
  // The same for an item record, delivering count copies.
  HOMItemTransition* StartItemInfoTransition(const ItemInfo* info, const std::string& name, int count);
  // A transition has delivered a copy of the inventory item to its slot.
  virtual void OnInventoryItemArrived(const std::string& /*itemName*/) {}

  // ---- life under the room manager; the room's loading and entering fill the hooks ----

  // Entered again when the room above it left.
  virtual void OnEnter() {}
  // Lets go of what loading made, before the room returns to the pool.
  virtual void Unload() {}
  // A frame of the room; the room manager updates rooms kept underneath with no time.
  virtual void Update(float /*seconds*/) {}
  virtual void OnLanguageChanged() {}
  // A room of the same owner finished loading above this one.
  virtual void OnRoomLoadedAbove(HOMRoom* /*room*/) {}
  // Shown by its caller alone, off the room manager's stack.
  bool IsDetached() const { return detached_; }
  void SetDetached(bool detached) { detached_ = detached; }
  // Set when the room was updated in this frame.
  bool IsUpdated() const { return updated_; }
  void SetUpdated(bool updated) { updated_ = updated; }
  // A room opened from this one, not owned; null for none.
  HOMRoom* GetChildRoom() const { return childRoom_; }
  void SetChildRoom(HOMRoom* room) { childRoom_ = room; }

 private:
  struct Request {
    std::string actions;
    std::string targetName;
  };

  HOMItem* FindOwnItem(const std::string& name) const;

  std::string name_;
  HOMRoom* left_ = nullptr;
  HOMRoom* right_ = nullptr;
  RoomPresence presence_ = RoomPresence::kStaying;
  const HOMItem* pointerItem_ = nullptr;
  std::vector<Request> requests_;
  HOMActionRunner actions_;
  const RoomInfo* info_ = nullptr;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  bool loading_ = false;
  std::string basePath_;
  bool scrolls_ = false;
  float zoom_ = 1.0f;
  Vec2 viewPosition_;
  bool visibilityDirty_ = false;
  bool changed_ = false;
  bool drawOrderStale_ = false;
  std::unique_ptr<HOMPlayTimeGroups> playTimeGroups_;
  const ItemListInfo* itemList_ = nullptr;
  bool detached_ = false;
  bool updated_ = false;
  HOMRoom* childRoom_ = nullptr;
};

}  // namespace hom
