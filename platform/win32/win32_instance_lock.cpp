#include "platform/win32/win32_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

Win32InstanceLock::~Win32InstanceLock() { Release(); }

Win32InstanceLock::Result Win32InstanceLock::Acquire(const std::string& path) {
  Release();
  // Not inherited by programs the game starts (a browser opened on an address), which would
  // otherwise keep the lock after the game ended.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return Result::kFailed;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return error == EWOULDBLOCK ? Result::kHeldElsewhere : Result::kFailed;
  }
  fd_ = fd;
  return Result::kAcquired;
}

void Win32InstanceLock::Release() {
  if (fd_ < 0) return;
  // Closing the last descriptor drops the lock; the file stays for the next start.
  close(fd_);
  fd_ = -1;
}
