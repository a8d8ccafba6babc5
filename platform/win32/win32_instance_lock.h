#pragma once

#include <string>

// The single-instance check: an advisory lock on a file that lives as long as the object.
// Another process (or another lock object on the same file) holding it means another copy of
// the program runs; the system drops the lock when its holder ends, also by a crash, so a stale
// file never blocks a start.
//
// The file may lie in a folder other users can write to (the temporary folder): it is opened
// without following a symbolic link, created readable and writable by its owner only, and taken
// only when it is a plain file of this user's.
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
  // this object is released first. A symbolic link, a file of another kind or of another user
  // in its place fails (ELOOP, EPERM).
  Result Acquire(const std::string& path);

  // Where a lock for a folder that cannot hold one goes: the runtime folder ($XDG_RUNTIME_DIR
  // when it is an absolute path, else $TMPDIR, else "/tmp"), under a name made of the file
  // name, this user's id and a hash of the folder, so that every copy started for the same
  // folder finds the same file and other folders or users never share it.
  static std::string RuntimePath(const std::string& folder, const std::string& fileName);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
