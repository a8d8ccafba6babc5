/*
 * Keeps one shared list of live actions, tells listeners of each arrival and departure, and
 * answers whether the list has reached its limit.
 */
#include "hom/actions/hom_action_registry.h"

#include <algorithm>
#include <iterator>

#include "core/log.h"
#include "hom/hom_sys_opt.h"

namespace hom {

HOMActionRegistry& HOMActionRegistry::Instance() {
  static HOMActionRegistry registry;
  return registry;
}

void HOMActionRegistry::Add(HOMAction* action) {
  actions_.push_back(action);
  OnCreated.Notify(action);
}

void HOMActionRegistry::Remove(HOMAction* action) {
  const auto last = std::find(actions_.rbegin(), actions_.rend(), action);
  // A reverse iterator's base lies one past its element, hence the step forward before erasing.
  // OnDestroyed fires even when Reset has already dropped the entry.
  if (last != actions_.rend()) actions_.erase(std::next(last).base());
  OnDestroyed.Notify(action);
}

bool HOMActionRegistry::IsFull() {
  if (!limitRead_) {
    HOMSysOpt* options = HOMSysOpt::Instance();
    // limitRead_ stays clear here, so a later call tries again.
    if (!options) return false;
    limit_ = options->GetMaxActions();
    limitRead_ = true;
  }
  if (limit_ <= 0 || static_cast<int>(actions_.size()) < limit_) return false;
  LOG_BADDATA("More than " << limit_ << " actions added! Check your data for possible recursions.");
  return true;
}

void HOMActionRegistry::Reset() {
  actions_.clear();
  limit_ = 0;
  limitRead_ = false;
}

}  // namespace hom
