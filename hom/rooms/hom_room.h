#pragma once

#include <string>
#include <vector>

#include "hom/actions/hom_action_runner.h"

namespace hom {

class HOMItem;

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
  HOMActionRunner& GetActionRunner() { return actions_; }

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
  std::vector<Request> requests_;
  HOMActionRunner actions_;
};

}  // namespace hom
