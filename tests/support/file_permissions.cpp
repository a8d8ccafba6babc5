#include "tests/support/file_permissions.h"

#include <sched.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The calling thread's capabilities (pid 0), in the two 32-bit words of version 3.
bool GetCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ScopedFilePermissions::ScopedFilePermissions() {
  __user_cap_data_struct data[2] = {};
  if (!GetCapabilities(data)) return;
  savedEffective_ = data[0].effective;
  data[0].effective &= ~kOverrides;
  active_ = SetCapabilities(data);
}

ScopedFilePermissions::~ScopedFilePermissions() {
  if (!active_) return;
  __user_cap_data_struct data[2] = {};
  if (!GetCapabilities(data)) return;
  data[0].effective = savedEffective_;
  SetCapabilities(data);
}

bool DropRootFileRights() { return geteuid() != 0 || unshare(CLONE_NEWUSER) == 0; }
