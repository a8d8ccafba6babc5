/*
 * Builds the keyword families' log lines on top of ActionRecord, whose static empty record lets
 * Complain work for an action without one.
 */
#include "hom/actions/hom_actions.h"

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/data/action_data.h"

namespace hom {

void LogActionMessage(int level, const std::string& text) { LOG_MSG(level, text); }

const ActionInfo& ActionRecord(const HOMAction& action) {
  static const ActionInfo empty;
  return action.info ? *action.info : empty;
}

void Complain(const HOMAction& action, const std::string& text) {
  LogActionMessage(MSG_BADDATA, ActionRecord(action).name + text);
}

}  // namespace hom
