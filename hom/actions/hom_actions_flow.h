#pragma once

#include <cstdint>
#include <memory>

#include "hom/actions/hom_action.h"

namespace hom {

// The keywords that steer the game rather than one item: changing rooms, opening and closing
// mini-games, running action strings in another room or at random, driving scroll items and item states, starting chapters and
// reaching checkpoints. Each does its work in Execute and is done at once, whatever happened;
// its complaints are BADDATA lines beginning with the record's name. Main thread only.

// GO_ROOM: the room asks the game state for the room named by Var1.
class HOMActionGoRoom : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// ROOM_ACTION: runs Var2 in the loaded room named by Var1 on the record's item (deferred with a
// Var3 not beginning with 0); for a room not loaded the request waits for its load.
class HOMActionRoomAction : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// RANDOM_ACTION: runs one of Var1, Var2 and (when given) Var3, picked at random.
class HOMActionRandom : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// START_SCROLL (mode 0), STOP_SCROLL (1) and RESET_SCROLL (2) on a scroll item.
class HOMActionScroll : public HOMAction {
 public:
  static constexpr int32_t kStart = 0;
  static constexpr int32_t kStop = 1;
  static constexpr int32_t kReset = 2;
  HOMActionScroll(HOMItem* target, const ActionInfo* record, HOMRoom* room, int32_t scrollMode)
      : HOMAction(target, record, room), mode(scrollMode) {}
  void Execute() override;

  int32_t mode;
};

// SET_STATE: the target item switches to the state named by Var1.
class HOMActionSetState : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// SEND_STATE_SIGNAL: the target item's state receives the signal named by Var1.
class HOMActionStateSignal : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// START_CHAPTER: the chapter named by Var1 starts.
class HOMActionStartChapter : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// SET_CHECKPOINT: the checkpoint named by Var1 is reached for the current profile.
class HOMActionSetCheckpoint : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// START_MINIGAME: opens the mini-game named by Var1 in an overlay over the room and queues it in
// front. The mini-game transition table's record for the mini-game queued already and the new
// one decides the animations and whether the queued one is made to close; without a record
// Var2 is the new one's opening animation, and a Var3 closes the queued one with that animation.
class HOMActionStartMinigame : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// CLOSE_MINIGAME: the mini-game queued as Var1 (else the one running in the item's or the
// action's room) is asked to skip and its popup to close, while it is idle or with a non-zero
// Var2 in any case.
class HOMActionCloseMinigame : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

std::unique_ptr<HOMAction> CreateStartMinigameAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateCloseMinigameAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateGoRoomAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateRoomActionAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateRandomAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartScrollAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStopScrollAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateResetScrollAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSetStateAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStateSignalAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartChapterAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSetCheckpointAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
