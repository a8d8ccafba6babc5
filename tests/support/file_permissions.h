#pragma once

// File permissions that also bind a process running as root, which reads and writes any file
// while it holds the capabilities CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH (tests run as root in
// containers, where "chmod 000" alone refuses nothing).

// While alive, the calling thread's effective capabilities lack those two, so a file it may not
// read by its mode is refused; they come back at the end. Other threads are not affected.
class ScopedFilePermissions {
 public:
  ScopedFilePermissions();
  ~ScopedFilePermissions();
  ScopedFilePermissions(const ScopedFilePermissions&) = delete;
  ScopedFilePermissions& operator=(const ScopedFilePermissions&) = delete;

  // False when the capabilities could not be changed: permissions may then be overridden.
  bool IsActive() const { return active_; }

 private:
  bool active_ = false;
  unsigned savedEffective_ = 0;
};

// Gives up root's power over files for the rest of this process, so that a file's or a folder's
// mode bits bind it as they bind a player: the process moves into a user namespace of its own,
// where files of the outside root are no longer its own to override. Nothing to do for another
// user. False when the system refuses user namespaces. Only in a process of one thread, such as
// a forked child (before it runs another program, or instead).
bool DropRootFileRights();
