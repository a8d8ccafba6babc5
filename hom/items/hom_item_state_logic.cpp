/*
 * Keeps one process-wide pointer to the installed state logic, null until Install is called.
 */
#include "hom/items/hom_item_state_logic.h"

namespace hom {

namespace {

HOMItemStateLogic* installed = nullptr;

}  // namespace

HOMItemStateLogic* HOMItemStateLogic::Instance() { return installed; }

void HOMItemStateLogic::Install(HOMItemStateLogic* logic) { installed = logic; }

}  // namespace hom
