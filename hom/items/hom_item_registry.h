#pragma once

#include <string>
#include <vector>

#include "core/notify_event.h"

namespace hom {

class HOMItem;
class HOMRoom;

// Which name of an item FindByName compares.
enum class MatchName {
  kItemName,
  // The item's data record's Name; the item's own name for an item without a record.
  kDataName,
};

// Whether ClearGlowing tells the glow-off listeners of the items it takes off the list.
enum class GlowNotify { kSilent, kNotify };

// The one place where every live scene item is known and where everything that happens to an
// item is announced; it also keeps the list of glowing items. Items register in their
// constructor and unregister in their destructor, so the live list is exactly the items made
// and not yet destroyed. Code that remembers an item listens here (or asks Contains) instead
// of holding it blindly.
//
// Every event passes the item as its sender and nothing else. Listener rules are those of
// num::NotifyEvent: callbacks run in ascending listener-key order, and listeners added or
// removed during a notification take effect when it ends. Firing sites outside the registry
// call an event's Notify themselves. Main thread only.
class HOMItemRegistry {
 public:
  using Event = num::NotifyEvent<HOMItem>;

  // Built on first use, destroyed at exit.
  static HOMItemRegistry& Instance();

  HOMItemRegistry() = default;
  HOMItemRegistry(const HOMItemRegistry&) = delete;
  HOMItemRegistry& operator=(const HOMItemRegistry&) = delete;

  // Appends the item to the live list (no duplicate check) and fires OnCreated.
  void Register(HOMItem* item);
  // Takes the item off the glowing list without OnGlowOff and off the live list (its first
  // entry), then fires OnDestroyed. Called from the item's destructor: listeners may use the
  // item's identity and its base fields only.
  void Unregister(HOMItem* item);
  // Fires OnInitialised; the end of the item's initialisation.
  void NotifyInitialised(HOMItem* item);

  // Whether the item is alive; false for null.
  bool Contains(const HOMItem* item) const;
  // False for null.
  bool IsGlowing(const HOMItem* item) const;
  // On appends an item not yet glowing and fires OnGlowOn; off removes a glowing item and fires
  // OnGlowOff (not while an item is being destroyed). Anything else, and null, does nothing.
  void SetGlowing(HOMItem* item, bool on);
  // Takes the room's glowing items (every item for a null room) off the list, newest first,
  // firing OnGlowOff for each when asked. A room calls it with itself when it unloads.
  void ClearGlowing(const HOMRoom* room, GlowNotify notify);
  // The earliest registered live item whose name equals the text, ignoring case; null if none.
  HOMItem* FindByName(const std::string& name, MatchName match) const;

  const std::vector<HOMItem*>& GetItems() const { return items_; }
  const std::vector<HOMItem*>& GetGlowingItems() const { return glowing_; }
  // Forgets the items still listed, so that items a run leaked are not reported alive in the
  // next; the listeners stay. From the system options' shutdown.
  void Reset();

  // Fired by Register, from the item's constructor.
  Event OnCreated;
  // Fired by Unregister, from the item's destructor.
  Event OnDestroyed;
  // Fired by NotifyInitialised.
  Event OnInitialised;
  // Fired by SetGlowing when an item starts glowing.
  Event OnGlowOn;
  // Fired by SetGlowing and ClearGlowing when an item stops glowing.
  Event OnGlowOff;
  // Fired by the room's and the mini-game holder's click handling for the item clicked.
  Event OnClicked;
  // Fired by the room's click handling for the item clicked with the right button.
  Event OnRightClicked;
  // Fired by an item state's dragging when the drag of its item starts.
  Event OnDragStarted;
  // Fired by an item state's dragging when its item is dropped.
  Event OnDragEnded;
  // Fired by the room's update for each item flagged for removal, before it leaves the room.
  Event OnRemoved;
  // Fired by the item after its show or hide sound.
  Event OnVisibilityChanged;
  // Fired by the combination handling for each scene item of a successful combination.
  Event OnCombined;
  // Fired by the combination handling for each scene item of a failed combination.
  Event OnCombineFailed;
  // Fired when the item's skeletal animation, video or frame stream reaches its end.
  Event OnAnimationEnded;
  // Fired by an item state after it applied a new state to its item.
  Event OnStateChanged;

 private:
  // Removes the item's first entry; false when it has none.
  static bool RemoveFirst(std::vector<HOMItem*>& list, const HOMItem* item);

  // While Unregister runs: taking a dying item off the glowing list is silent.
  bool destroying_ = false;
  // In registration order; not owned.
  std::vector<HOMItem*> items_;
  // In the order the items started glowing; not owned.
  std::vector<HOMItem*> glowing_;
};

}  // namespace hom
