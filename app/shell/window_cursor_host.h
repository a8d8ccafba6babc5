#pragma once

#include <string>

// The system cursors as the window handler sets them: cursor files loaded into handles, and the
// window's current cursor. The cursor layer, built beside the handler, implements it and
// installs it; while none is installed the handler keeps whatever cursor the system shows.
// Main thread only.
class WindowCursorHost {
 public:
  using Cursor = void*;

  virtual ~WindowCursorHost() = default;

  // The cursor of a cursor file, owned by the caller until FreeCursor; null when it cannot be
  // loaded.
  virtual Cursor LoadCursorFile(const std::string& fileName) = 0;
  virtual void FreeCursor(Cursor cursor) = 0;
  // Makes the cursor the window's; null shows the system's arrow.
  virtual void SetCursor(Cursor cursor) = 0;

  static WindowCursorHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(WindowCursorHost* host) { current_ = host; }

 private:
  inline static WindowCursorHost* current_ = nullptr;
};
