#include "core/run_state.h"

#include "core/log.h"
#include "core/strman.h"
#include "core/system_error.h"
#include "core/vfs.h"

void ResetCoreState() {
  lang::StrMan::Instance().Clear();
  lang::StrMan::Instance().ForgetReportedKeys();
  vfs::VFS::Instance().UnmountAll();
  SystemError::Instance().ClearPending();
  Log::Instance().SetTimestamp(false);
}
