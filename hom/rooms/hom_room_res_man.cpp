#include "hom/rooms/hom_room_res_man.h"

namespace hom {

namespace {

HOMRoomResMan* installedResMan = nullptr;

}  // namespace

void HOMRoomResMan::Install(HOMRoomResMan* manager) { installedResMan = manager; }

HOMRoomResMan* HOMRoomResMan::Instance() { return installedResMan; }

}  // namespace hom
