#pragma once

#include <memory>

#include "hom/actions/hom_action.h"

namespace hom {

// The keywords that reach the action triggers and sequences. Each does its work in Execute and is
// done at once; a missing parameter or room is a BADDATA line with the record's name. Main thread
// only.

// ADD_TRIGGER (add) and REMOVE_TRIGGER: primes or unprimes the trigger named by Var1.
class HOMActionTrigger : public HOMAction {
 public:
  // Whether the action primes or unprimes.
  enum class Mode { kAdd, kRemove };
  HOMActionTrigger(HOMItem* target, const ActionInfo* record, HOMRoom* room, Mode mode)
      : HOMAction(target, record, room), add(mode == Mode::kAdd) {}
  void Execute() override;

  bool add;
};

// FORCE_TRIGGER: a trigger pass now in the loaded room named by Var1, else the action's room.
class HOMActionForceTrigger : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// ADD_SEQUENCE: starts the sequence named by Var1 in the loaded room named by Var2, else the
// action's room; refused while a sequence step runs.
class HOMActionAddSequence : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

std::unique_ptr<HOMAction> CreateAddTriggerAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateRemoveTriggerAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateForceTriggerAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateAddSequenceAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
