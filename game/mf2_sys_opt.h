#pragma once

#include "hom/hom_sys_opt.h"

// The game's system options: the framework's hooks with the game's answers. The entry point
// makes them after the window handler and before the application, and deletes them last.
class MF2SysOpt : public hom::HOMSysOpt {
 public:
  MF2SysOpt();
  ~MF2SysOpt() override;
};
