#include "game/mf2_sys_opt.h"

MF2SysOpt::MF2SysOpt() = default;

MF2SysOpt::~MF2SysOpt() = default;
