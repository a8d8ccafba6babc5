#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/vec.h"

namespace hom {

class HOMItem;
class HOMRoom;

// What a room reaches in parts built over it, or in services not yet offered below it. Each part
// fills its own slot at start-up (the game state its camera's bounds and the touch scroller, the
// item-state logic the pieces its pointers carry, the developer editors what they edit); the
// system options' shutdown empties them. An empty slot answers no bounds, no piece and no idle
// count, and does nothing. Main thread only.
struct RoomHooks {
  // The bounds of the current game state's camera; false without either.
  std::function<bool(Vec2* min, Vec2* max)> cameraBounds;
  // Puts the touch scroller back to rest for a newly loaded room.
  std::function<void()> resetTouchScroll;
  // The item-state piece the pointer (0 to 10) carries; null when it carries none.
  std::function<HOMItem*(int pointer)> pointerPiece;
  // The current game state lets the idle counter run.
  std::function<bool()> idleMayCount;
  // The idle counter ran out: the current game state's idle operation (a random sparkle).
  std::function<void()> onIdle;
  // A current game state exists that is neither busy nor changing rooms.
  std::function<bool()> gameStateSettled;
  // The current game state's room; null for none.
  std::function<HOMRoom*()> gameStateRoom;
  // The current game state is changing rooms.
  std::function<bool()> gameStateChangingRooms;
  // A gems mini-game runs in the room and has found everything on its find list.
  std::function<bool(const HOMRoom* room)> findListDone;
  // Draws the item-state piece the pointer carries when it asks to be drawn over everything.
  std::function<void(int pointer, const Vec2& origin, float scale)> drawPieceOnTop;
  // The name of the background the developer background editor edits in the room; empty when
  // it edits none.
  std::function<std::string(const HOMRoom* room)> editedBackground;
  // The background precache takes a room's precache list, and whether the room is the game
  // state's own.
  std::function<void(const std::vector<std::string>& names, bool ownRoom)> precache;

  // The process's slots.
  static RoomHooks& Instance();
  // Empties every slot.
  static void Reset();
};

}  // namespace hom
