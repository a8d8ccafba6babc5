/*
 * Takes lock files through Win32InstanceLock and checks who gets them, what is refused and where
 * the runtime lock lives. Forked children stand for other running programs and hand their result
 * back as an exit code, while a second lock object covers rivalry inside one process. Each test
 * works in temporary folders of its own, so the locks of one do not meet those of another.
 */
#include "platform/win32/win32_instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// What a fresh lock on the file gets in another process: its exit code is the result.
Win32InstanceLock::Result AcquireInChild(const std::string& path) {
  // The child leaves through _exit, which runs no destructors and flushes no buffers copied from
  // the parent. A lock it got ends with it, so a kAcquired answer does not block later calls. The
  // result has to fit the eight bits of an exit status.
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
    // A second object in the same process must be refused too. Locks that belong to the process as
    // a whole, such as POSIX record locks, would let it in.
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
  // A missing folder is kFailed, not kHeldElsewhere: callers can tell an error from a running
  // rival.
  EXPECT_EQ(again.Acquire(folder.File("missing/instance.lock")), Win32InstanceLock::Result::kFailed);
}

TEST(Win32InstanceLockTest, APlantedLinkOrSomeoneElsesFileIsNeverTaken) {
  TempDir folder;
  const std::string target = folder.File("victim.txt");
  {
    std::ofstream file(target);
    file << "not a lock";
  }
  const std::string link = folder.File("planted.lock");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  const std::string dangling = folder.File("dangling.lock");
  // The link's target does not exist. Creating the lock file through the link would make it, which
  // the access check after the loop would notice.
  ASSERT_EQ(symlink(folder.File("made-through-link").c_str(), dangling.c_str()), 0);
  // Opening a fifo can block until its other end is opened, so an Acquire that waited would hang
  // here.
  const std::string fifo = folder.File("fifo.lock");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string path;
    int error;
  };
  const Case cases[] = {{"a link to an existing file", link, ELOOP},
                        {"a link to a file yet to be made", dangling, ELOOP},
                        {"a file that is no plain file", fifo, EPERM},
                        {"a folder", folder.Path(), EISDIR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Win32InstanceLock lock;
    // Cleared for each case, so that an error left by the previous one cannot satisfy the check.
    errno = 0;
    EXPECT_EQ(lock.Acquire(c.path), Win32InstanceLock::Result::kFailed);
    EXPECT_EQ(errno, c.error);
    EXPECT_FALSE(lock.IsHeld());
  }
  // Nothing was made or changed through the links.
  EXPECT_NE(access(folder.File("made-through-link").c_str(), F_OK), 0);
  std::ifstream kept(target);
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "not a lock");
}

TEST(Win32InstanceLockTest, ANewLockFileIsTheOwnersAlone) {
  TempDir folder;
  const std::string path = folder.File("instance.lock");
  // With no mask the file's mode is exactly what Acquire asks for; a strict mask such as 077 would
  // turn even 0666 into 0600. The old mask is put back before the first ASSERT, because a failing
  // ASSERT returns at once and would leave later tests with mask 0.
  const mode_t before = umask(0);
  Win32InstanceLock lock;
  const Win32InstanceLock::Result result = lock.Acquire(path);
  umask(before);
  ASSERT_EQ(result, Win32InstanceLock::Result::kAcquired);
  struct stat info;
  ASSERT_EQ(lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_uid, geteuid());
}

TEST(Win32InstanceLockTest, TheRuntimePathIsOnePerFolderAndUserInTheRuntimeFolder) {
  TempDir runtime;
  TempDir other;
  const std::string user = std::to_string(geteuid());
  {
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.Path().c_str());
    ScopedEnv tmp("TMPDIR", other.Path().c_str());
    const std::string a = Win32InstanceLock::RuntimePath("/home/ada/.local/share/Kestrix/Game/", "instance.lock");
    EXPECT_EQ(a, Win32InstanceLock::RuntimePath("/home/ada/.local/share/Kestrix/Game/", "instance.lock"));
    EXPECT_NE(a, Win32InstanceLock::RuntimePath("/home/bob/.local/share/Kestrix/Game/", "instance.lock"));
    const std::string prefix = runtime.Path() + "/instance-" + user + "-";
    ASSERT_EQ(a.compare(0, prefix.size(), prefix), 0) << a;
    // Between the prefix and the five characters of ".lock" stand sixteen that depend on the
    // folder, as the two home folders above show.
    EXPECT_EQ(a.size(), prefix.size() + 16 + 5) << a;
    EXPECT_EQ(a.substr(a.size() - 5), ".lock");
    // The runtime lock works like any other: one holder at a time across processes.
    Win32InstanceLock first;
    ASSERT_EQ(first.Acquire(a), Win32InstanceLock::Result::kAcquired);
    EXPECT_EQ(AcquireInChild(a), Win32InstanceLock::Result::kHeldElsewhere);
  }
  {
    // Without a runtime folder (or with a relative one) the temporary folder holds it.
    ScopedEnv xdg("XDG_RUNTIME_DIR", "relative/run");
    ScopedEnv tmp("TMPDIR", other.Path().c_str());
    const std::string b = Win32InstanceLock::RuntimePath("/x/", "instance.lock");
    EXPECT_EQ(b.compare(0, other.Path().size() + 1, other.Path() + "/"), 0) << b;
  }
  {
    ScopedEnv xdg("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv tmp("TMPDIR", nullptr);
    const std::string c = Win32InstanceLock::RuntimePath("/x/", "instance.lock");
    EXPECT_EQ(c.compare(0, 5, "/tmp/"), 0) << c;
  }
}

}  // namespace
