#pragma once

#include <functional>

#include "core/vec.h"

namespace hom {

class HOMRoom;

// What a room reaches in parts built over it, or in services not yet offered below it. Each part
// fills its own slot at start-up (the application the camera's bounds, the game state the touch
// scroller); the system options' shutdown empties them. An empty slot
// answers no bounds and does nothing. Main thread only.
struct RoomHooks {
  // The camera's bounds; false without a camera.
  std::function<bool(Vec2* min, Vec2* max)> cameraBounds;
  // Puts the touch scroller back to rest for a newly loaded room.
  std::function<void()> resetTouchScroll;

  // The process's slots.
  static RoomHooks& Instance();
  // Empties every slot.
  static void Reset();
};

}  // namespace hom
