#include "game/mf2_sys_opt.h"

#include "app/screens/ui_popup.h"

MF2SysOpt::MF2SysOpt() = default;

MF2SysOpt::~MF2SysOpt() = default;

void MF2SysOpt::OnStartUp1() {
  HOMSysOpt::OnStartUp1();
  gameflow::UIPopupManager::SetLevelMode(true);
}
