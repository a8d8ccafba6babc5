#pragma once

#include "hom/hom_sys_opt.h"

// The game's system options: the framework's hooks with the game's answers. The entry point
// makes them after the window handler and before the application, and deletes them last.
class MF2SysOpt : public hom::HOMSysOpt {
 public:
  MF2SysOpt();
  ~MF2SysOpt() override;

  // The framework's first phase, then the popups' levels: a popup below the level of one already
  // shown waits for it, and the settings screens give their panels levels.
  void OnStartUp1() override;
};
