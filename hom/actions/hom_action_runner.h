#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/vec.h"

namespace hom {

class HOMAction;

// Whether a new action starts as soon as it is ready or waits for the next update.
enum class ActionStart { kNow, kOnUpdate };
// Whether the room the actions run in is being left (from the moment it is left until it is
// loaded or entered again); actions run meanwhile are completed at once.
enum class RoomPresence { kStaying, kLeaving };

// What the started pending actions of an item make of it; a channel no action provides is
// empty and leaves the item's own value alone.
struct ActionChannels {
  // The product of the alpha factors, clamped to 0..1.
  std::optional<float> alpha;
  // The product of the scale factors.
  std::optional<float> scale;
  // The sum of the rotations in degrees, wrapped into [0, 360).
  std::optional<float> rotation;
  std::optional<Vec2> offset;
};

// The pending actions of a scene item or a room and the contract by which they run, held by
// both so that they run alike: an action starts when ready (not started, not done, its delay
// over), is ticked every frame until it is done, then stopped and deleted. Owns its pending
// actions and deletes them with itself. Main thread only.
class HOMActionRunner {
 public:
  // The outcome of an item's update.
  struct ItemUpdate {
    ActionChannels channels;
    // A player-blocking action ended in this update and none still pending blocks the player;
    // an inventory item then has the inventory rebuilt.
    bool blockingEnded = false;
  };

  HOMActionRunner();
  ~HOMActionRunner();
  HOMActionRunner(const HOMActionRunner&) = delete;
  HOMActionRunner& operator=(const HOMActionRunner&) = delete;

  // Takes a new action. Asked to start now and ready, it starts; done then, it is stopped and
  // deleted at once. Otherwise, while the room is being left, it is completed at once (started
  // when still ready, ticked with 0 s, stopped, deleted); else it joins the pending list, and
  // Run answers true.
  bool Run(std::unique_ptr<HOMAction> action, ActionStart start, RoomPresence presence);
  // An item's frame: each pending action in order is ticked, started when ready, and stopped
  // when done; then the stopped ones are deleted, last to first.
  ItemUpdate UpdateItemActions(float seconds);
  // A room's frame: the same, without channels.
  void UpdateRoomActions(float seconds);
  // An item whose room is left: each pending action is ticked with 0 s, started when ready and
  // polled to complete; then the done ones are deleted.
  void CompleteItemActions();
  // A room that is left: each pending action is polled to stop.
  void StopRoomActions();
  // Stops and deletes the pending actions that match, last to first.
  void DropActions(bool (*matches)(const HOMAction& action));

  // The channels of the started pending actions.
  ActionChannels GetChannels() const;
  bool HasBlockingActions() const;
  // Pending actions other than persistent ones.
  bool HasRunningWork() const;
  const std::vector<std::unique_ptr<HOMAction>>& GetPending() const { return pending_; }

 private:
  // Ticks each action, starts the ready ones and stops the done ones, noting whether a stopped
  // one blocked the player; answers the stopped ones. An action finished from outside after its
  // turn waits for the next update, so none is deleted without being stopped.
  std::vector<const HOMAction*> StepPending(float seconds, bool* stoppedBlocking);
  // Deletes the pending actions listed, last to first.
  void Delete(const std::vector<const HOMAction*>& finished);

  std::vector<std::unique_ptr<HOMAction>> pending_;
};

}  // namespace hom
