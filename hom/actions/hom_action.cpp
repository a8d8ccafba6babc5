/*
 * Carries out the shared life of scene actions: registration from constructor to destructor, a
 * start that the registry can refuse, and two timers run one after the other.
 */
#include "hom/actions/hom_action.h"

#include <utility>

#include "hom/actions/hom_action_registry.h"
#include "hom/data/action_data.h"

namespace hom {

HOMAction::HOMAction(HOMItem* target, const ActionInfo* record, HOMRoom* actionRoom)
    : item(target), room(actionRoom), info(record) {
  HOMActionRegistry::Instance().Add(this);
}

HOMAction::~HOMAction() { HOMActionRegistry::Instance().Remove(this); }

void HOMAction::Start() {
  started = true;
  if (HOMActionRegistry::Instance().IsFull()) {
    done = true;
    return;
  }
  Execute();
}

void HOMAction::Stop() { OnStop(); }

void HOMAction::Poll(bool /*complete*/) {
  if (!IsDone()) Stop();
}

void HOMAction::Tick(float seconds) {
  if (!delayTimer.IsDone()) {
    delayTimer.Update(seconds);
  } else {
    runTimer.Update(seconds);
  }
}

void HOMAction::AdoptInfo(std::unique_ptr<ActionInfo> record) {
  // The plain pointer is taken first, because the move below leaves record empty.
  info = record.get();
  ownedInfo_ = std::move(record);
}

}  // namespace hom
