#include "platform/win32/win32_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

// A lock file planted by someone else (another user's file, a device, a folder) must not be
// taken: holding it would let them decide whether the game starts.
bool IsOwnPlainFile(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0) return false;
  if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    errno = EPERM;
    return false;
  }
  return true;
}

std::string AbsoluteEnvFolder(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return "";
  std::string folder = value;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// 64-bit FNV-1a: stable across runs and builds, which std::hash need not be.
uint64_t FolderHash(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

Win32InstanceLock::~Win32InstanceLock() { Release(); }

Win32InstanceLock::Result Win32InstanceLock::Acquire(const std::string& path) {
  Release();
  // Not inherited by programs the game starts (a browser opened on an address), which would
  // otherwise keep the lock after the game ended.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  if (fd < 0) return Result::kFailed;
  if (!IsOwnPlainFile(fd)) {
    const int error = errno;
    close(fd);
    errno = error;
    return Result::kFailed;
  }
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

std::string Win32InstanceLock::RuntimePath(const std::string& folder, const std::string& fileName) {
  std::string runtime = AbsoluteEnvFolder("XDG_RUNTIME_DIR");
  if (runtime.empty()) runtime = AbsoluteEnvFolder("TMPDIR");
  if (runtime.empty()) runtime = "/tmp";
  if (runtime != "/") runtime += '/';
  char tag[64];
  std::snprintf(tag, sizeof(tag), "-%lu-%016llx", static_cast<unsigned long>(geteuid()),
                static_cast<unsigned long long>(FolderHash(folder)));
  const size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || dot == 0) return runtime + fileName + tag;
  return runtime + fileName.substr(0, dot) + tag + fileName.substr(dot);
}
