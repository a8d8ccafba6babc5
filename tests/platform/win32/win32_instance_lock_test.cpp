#include "platform/win32/win32_instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

// What a fresh lock on the file gets in another process: its exit code is the result.
Win32InstanceLock::Result AcquireInChild(const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    Win32InstanceLock lock;
    _exit(static_cast<int>(lock.Acquire(path)));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return static_cast<Win32InstanceLock::Result>(WEXITSTATUS(status));
}

TEST(Win32InstanceLockTest, OneHolderAtATimeAcrossProcessesAndLockObjects) {
  TempDir folder;
  const std::string path = folder.File("instance.lock");
  {
    Win32InstanceLock first;
    ASSERT_EQ(first.Acquire(path), Win32InstanceLock::Result::kAcquired);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(AcquireInChild(path), Win32InstanceLock::Result::kHeldElsewhere);
    Win32InstanceLock second;
    EXPECT_EQ(second.Acquire(path), Win32InstanceLock::Result::kHeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
  }
  // The file stays behind, and a stale file blocks nobody.
  EXPECT_EQ(AcquireInChild(path), Win32InstanceLock::Result::kAcquired);
  Win32InstanceLock again;
  EXPECT_EQ(again.Acquire(path), Win32InstanceLock::Result::kAcquired);
  again.Release();
  EXPECT_FALSE(again.IsHeld());
  EXPECT_EQ(again.Acquire(folder.File("missing/instance.lock")), Win32InstanceLock::Result::kFailed);
}

}  // namespace
