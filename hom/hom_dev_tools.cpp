/*
 * Keeps the developer tools and the room-test hook in two function-local slots that own their
 * objects. Install replaces the tools, Reset empties both slots, and the hook is made when first
 * asked for.
 */
#include "hom/hom_dev_tools.h"

#include <utility>

#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room_test_hook.h"
#include "hom/states/hom_game_state.h"

namespace hom {

namespace {

std::unique_ptr<HOMDevTools>& Slot() {
  static std::unique_ptr<HOMDevTools> tools;
  return tools;
}

std::unique_ptr<HOMRoomTestHook>& RoomTestHookSlot() {
  static std::unique_ptr<HOMRoomTestHook> hook;
  return hook;
}

}  // namespace

HOMDevTools* HOMDevTools::Instance() { return Slot().get(); }

void HOMDevTools::Install(std::unique_ptr<HOMDevTools> tools) { Slot() = std::move(tools); }

HOMRoomTestHook* HOMDevTools::GetRoomTestHook() {
  std::unique_ptr<HOMRoomTestHook>& hook = RoomTestHookSlot();
  // While there are no options, or creation yields null, the slot stays empty and the next call
  // tries again.
  if (!hook && HOMSysOpt::Instance()) hook = HOMSysOpt::Instance()->CreateRoomTestHook();
  return hook.get();
}

void HOMDevTools::Reset() {
  Slot().reset();
  RoomTestHookSlot().reset();
}

bool CanRunAllRooms() {
  HOMGameState* state = HOMGameState::GetCurrent();
  return state && state->SupportsRoomRun();
}

}  // namespace hom
