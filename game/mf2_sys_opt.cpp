#include "game/mf2_sys_opt.h"

#include "app/screens/ui_popup.h"
#include "game/mf2_room.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/story/hom_chapter.h"

MF2SysOpt::MF2SysOpt() = default;

MF2SysOpt::~MF2SysOpt() = default;

void MF2SysOpt::OnStartUp1() {
  HOMSysOpt::OnStartUp1();
  gameflow::UIPopupManager::SetLevelMode(true);
}

void MF2SysOpt::OnStartUp3() {
  HOMSysOpt::OnStartUp3();
  hom::HOMRoomManager::Instance().SetOwnerMode(hom::RoomOwnerMode::kPerOwner);
  hom::HOMInteractionManager::Instance().LoadCursors(hom::HOMInteractionManager::kCursorsFile);
  // The chapter card fades in from black, its text with it and in step with its picture.
  hom::HOMChapter& chapters = hom::HOMChapter::Instance();
  chapters.fadeTextWithCard = chapters.syncFades = chapters.fadeInFromBlack = true;
}

std::unique_ptr<hom::HOMRoom> MF2SysOpt::CreateRoom() { return std::make_unique<MF2Room>(); }
