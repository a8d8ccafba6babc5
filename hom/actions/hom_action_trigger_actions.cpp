/*
 * Carries out the keywords that prime, unprime or force action triggers and that start action
 * sequences. Parameters come from the action's record through Var, so an action without a record
 * behaves like one whose parameters are empty. Every Execute marks itself done before its checks,
 * which lets a refused action end instead of staying pending. The work is then handed to the
 * trigger singleton or to the target room, and the creators at the end build the action objects.
 */
#include "hom/actions/hom_action_trigger_actions.h"

#include <string>

#include "core/log.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/actions/hom_action_trigger.h"
#include "hom/data/action_data.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"

namespace hom {
namespace {

const std::string& RecordName(const ActionInfo* info) {
  static const std::string none;
  return info ? info->name : none;
}

// The static empty string lets callers bind the result by reference even when the record is null;
// a temporary would dangle.
const std::string& Var(const ActionInfo* info, std::string ActionInfo::*var) {
  static const std::string none;
  return info ? info->*var : none;
}

}  // namespace

void HOMActionTrigger::Execute() {
  done = true;
  const std::string& name = Var(info, &ActionInfo::value1);
  if (name.empty()) {
    LOG_BADDATA(RecordName(info) << " Action trigger needs Var1 set!");
    return;
  }
  if (add) {
    HOMActionTriggers::Instance().Prime(name);
  } else {
    HOMActionTriggers::Instance().Unprime(name);
  }
}

void HOMActionForceTrigger::Execute() {
  done = true;
  const std::string& roomName = Var(info, &ActionInfo::value1);
  HOMRoom* target = room;
  if (!roomName.empty()) {
    // A named room that is not found ends the action; it does not fall back to the action's own
    // room.
    target = HOMRoomManager::Instance().FindRoomByName(roomName);
    if (!target) {
      LOG_BADDATA(RecordName(info) << " No active room '" << roomName << "' found!!");
      return;
    }
  }
  if (!target) {
    LOG_BADDATA(RecordName(info) << " Force trigger action needs a valid room!!");
    return;
  }
  HOMActionTriggers& triggers = HOMActionTriggers::Instance();
  triggers.RequestCheck(CheckForce::kIfIdle);
  triggers.Check(target, TriggerPass::kNormal, RoomReady::kYes);
}

void HOMActionAddSequence::Execute() {
  done = true;
  const std::string& name = Var(info, &ActionInfo::value1);
  if (name.empty()) {
    LOG_BADDATA(RecordName(info) << " Add Sequencec needs at least Var1 set!");
    return;
  }
  if (HOMActionSequences::Instance().IsStepRunning()) {
    LOG_BADDATA(RecordName(info) << " Add Sequence must not be spawned from another sequence!");
    return;
  }
  const std::string& roomName = Var(info, &ActionInfo::value2);
  HOMRoom* target = room;
  if (!roomName.empty()) {
    target = HOMRoomManager::Instance().FindRoomByName(roomName);
    // A failed lookup leaves target null, so it is logged here and again by the check below, which
    // also ends the action.
    if (!target) LOG_BADDATA(RecordName(info) << " Add Sequence could not find an open room '" << roomName << "' !!");
  }
  if (!target) {
    LOG_BADDATA(RecordName(info) << " Add Sequence needs a valid room!");
    return;
  }
  target->AddActionSequence(name);
}

std::unique_ptr<HOMAction> CreateAddTriggerAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  // One class serves both keywords: the mode becomes the add flag, which picks Prime or Unprime in
  // Execute.
  return std::make_unique<HOMActionTrigger>(target, record, room, HOMActionTrigger::Mode::kAdd);
}

std::unique_ptr<HOMAction> CreateRemoveTriggerAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTrigger>(target, record, room, HOMActionTrigger::Mode::kRemove);
}

std::unique_ptr<HOMAction> CreateForceTriggerAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionForceTrigger>(target, record, room);
}

std::unique_ptr<HOMAction> CreateAddSequenceAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionAddSequence>(target, record, room);
}

}  // namespace hom
