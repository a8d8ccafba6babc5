/*
 * Keeps the installed triggers in one file-local pointer, so Install replaces whatever was there
 * before.
 */
#include "hom/actions/hom_action_triggers.h"

namespace hom {

namespace {

HOMActionTriggers* installedTriggers = nullptr;

}  // namespace

void HOMActionTriggers::Install(HOMActionTriggers* triggers) { installedTriggers = triggers; }

HOMActionTriggers* HOMActionTriggers::Instance() { return installedTriggers; }

}  // namespace hom
