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

// For a forked child before it runs another program: the two capabilities leave the bounding
// set, so the program keeps file permissions even as root. Async-signal-safe; false when a
// process running as root could not drop them.
bool KeepFilePermissionsAcrossExec();
