#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "core/safe_list.h"
#include "core/vec.h"

namespace hom {

class HOMItem;
class HOMItemTransition;
class HOMRoom;
struct FindListEntry;
struct ItemInfo;

// Whether IsEntryInFlight also matches transitions by the entry's name.
enum class EntryNameMatch { kTargetOnly, kByName };

// Runs the item transitions: starts them by name (the factory makes them), ticks and draws them
// each frame for the game state, and deletes each at the end of the update in which it
// finished. It answers whether transitions run, block input, or carry an item, a record or a
// group (the room refuses to hand out an item still flying; the find lists wait for their
// entries). While popups are open only the transitions that keep running advance and show; while
// the cutscene bars hold a non-interactive scene all advance but only those show.
//
// Transitions started from inside an update (a completion callback) are ticked in the same
// update. A finished transition is never ticked again. Callers keeping a pointer to a transition
// check it with Contains after a frame has passed. Main thread only; the two events defer
// listener changes made while they notify.
class HOMItemTransitionManager {
 public:
  static constexpr size_t kInitialCapacity = 100;

  // Built on first use, destroyed at exit.
  static HOMItemTransitionManager& Instance();

  HOMItemTransitionManager();
  // Deletes every transition still running, without arrival.
  ~HOMItemTransitionManager();
  HOMItemTransitionManager(const HOMItemTransitionManager&) = delete;
  HOMItemTransitionManager& operator=(const HOMItemTransitionManager&) = delete;

  // "key[params]": the factory's transition for the scene item, with the parameter text and the
  // user value, started and kept; null when the factory makes none (a null item is a
  // programming error, logged).
  HOMItemTransition* StartForItem(const std::string& name, HOMItem* item, HOMRoom* room, uintptr_t userValue);
  // The same for an item record, delivering count copies.
  HOMItemTransition* StartForInfo(const std::string& name, const ItemInfo* info, HOMRoom* room, uintptr_t userValue,
                                  int count);

  // One frame: ticks what may run (the finished event for each that finishes), then deletes the
  // finished transitions.
  void Update(float dt);
  // Draws what may be drawn, paused ones too.
  void Render(const Vec2& offset, float scale);
  // Delivers at once every unfinished transition of the room and of the item (any for null),
  // without their completion callbacks, and deletes them unless an update is under way, which
  // deletes them at its end.
  void FinishAll(HOMRoom* room, HOMItem* item);
  // Deletes every transition without arrival; for the system options' shutdown.
  void Reset();

  bool HasActive() const { return transitions_.Count() > 0; }
  bool HasBlocking() const;
  // Whether a transition is under way that a popup would hold still: one not finished, not
  // paused and not kept running under popups (an item flying to the inventory, say).
  bool HasHeldByPopups() const;
  bool Contains(const HOMItemTransition* transition) const;
  // The transitions that carry the item (or its record), else the record (or an item alias of
  // it), else a member of the group (case ignored); the first of these keys given decides.
  // Without out, true at the first match; with it, every match appended in list order. False at
  // once without any key.
  bool FindTransitions(const HOMItem* item, const ItemInfo* info, const std::string& group,
                       std::vector<HOMItemTransition*>* out) const;
  // Whether a find-list entry's item or group is still flying to the list: by the entry's name
  // (with kByName), else by its target. False for an entry without a target.
  bool IsEntryInFlight(const FindListEntry& entry, EntryNameMatch match) const;

  const std::vector<HOMItemTransition*>& GetTransitions() const { return transitions_.Items(); }

  num::NotifyEvent<HOMItemTransition> started;
  num::NotifyEvent<HOMItemTransition> finished;

 private:
  // Takes the transition: parameter text, user value and count in place, started, listed and
  // announced. Null for null.
  HOMItemTransition* Launch(std::unique_ptr<HOMItemTransition> transition, const std::string& params,
                            uintptr_t userValue, int count);
  // Deletes the finished transitions; additions made meanwhile wait until the walk ends.
  void Purge();

  num::SafeList<HOMItemTransition> transitions_;
  bool updating_ = false;
};

}  // namespace hom
