/*
 * Forwards each question to its slot in one process-wide object; Reset assigns fresh contents to
 * that object, so references obtained from Instance stay valid.
 */
#include "hom/data/map_task_hooks.h"

namespace hom {

MapTaskHooks& MapTaskHooks::Instance() {
  static MapTaskHooks hooks;
  return hooks;
}

void MapTaskHooks::Reset() { Instance() = MapTaskHooks(); }

bool MapTaskHooks::IsCheckpointOpen(const std::string& checkpoint) const {
  return isCheckpointOpen ? isCheckpointOpen(checkpoint) : false;
}

bool MapTaskHooks::IsCurrentGlobalHint(const std::string& hint) const {
  return isCurrentGlobalHint ? isCurrentGlobalHint(hint) : false;
}

}  // namespace hom
