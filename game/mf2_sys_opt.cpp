#include "game/mf2_sys_opt.h"

#include "app/screens/ui_popup.h"
#include "game/mf2_actions.h"
#include "game/mf2_room.h"
#include "hom/journal/hom_journal.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/rooms/hom_room_manager.h"

MF2SysOpt::MF2SysOpt() = default;

MF2SysOpt::~MF2SysOpt() = default;

void MF2SysOpt::OnStartUp1() {
  HOMSysOpt::OnStartUp1();
  // Before the save store loads: each profile mode's record holds its journal only while the
  // journal is on.
  HOMJournal::SetEnabled(true);
  gameflow::UIPopupManager::SetLevelMode(true);
}

void MF2SysOpt::OnStartUp3() {
  HOMSysOpt::OnStartUp3();
  MF2RegisterActions();
  hom::HOMRoomManager::Instance().SetOwnerMode(hom::RoomOwnerMode::kPerOwner);
  hom::HOMInteractionManager::Instance().LoadCursors(hom::HOMInteractionManager::kCursorsFile);
}

std::unique_ptr<hom::HOMRoom> MF2SysOpt::CreateRoom() { return std::make_unique<MF2Room>(); }
