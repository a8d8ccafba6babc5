/*
 * Keeps one function-local set of slots, which Reset overwrites in place, so references from
 * Instance stay valid.
 */
#include "hom/rooms/hom_room_hooks.h"

namespace hom {

RoomHooks& RoomHooks::Instance() {
  static RoomHooks hooks;
  return hooks;
}

void RoomHooks::Reset() { Instance() = RoomHooks(); }

}  // namespace hom
