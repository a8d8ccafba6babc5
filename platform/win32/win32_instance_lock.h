#pragma once

#include <string>

// The single-instance check: an advisory lock on a file that lives as long as the object.
// Another process (or another lock object on the same file) holding it means another copy of
// the program runs; the system drops the lock when its holder ends, also by a crash, so a stale
// file never blocks a start.
class Win32InstanceLock {
 public:
  enum class Result {
    kAcquired,
    kHeldElsewhere,
    // The file cannot be opened or locked; Win32GetLastError says why.
    kFailed,
  };

  Win32InstanceLock() = default;
  ~Win32InstanceLock();
  Win32InstanceLock(const Win32InstanceLock&) = delete;
  Win32InstanceLock& operator=(const Win32InstanceLock&) = delete;

  // Creates the file when missing and takes its lock without waiting. A lock already held by
  // this object is released first.
  Result Acquire(const std::string& path);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
