/*
 * A short-lived connection of its own to the X server moves the pointer, apart from the one SDL
 * holds. The calls are looked up by name once, then used in the order open, warp, sync, close.
 */
#include "tests/support/x_pointer.h"

#include "tests/support/x_calls.h"

namespace {

using XPointerDisplay = void;
using XPointerId = unsigned long;

// No header checks these signatures, so they must match Xlib's by hand.
struct XPointerCalls {
  XPointerDisplay* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(XPointerDisplay*) = nullptr;
  XPointerId (*rootWindow)(XPointerDisplay*) = nullptr;
  int (*warpPointer)(XPointerDisplay*, XPointerId, XPointerId, int, int, unsigned int, unsigned int, int,
                     int) = nullptr;
  int (*sync)(XPointerDisplay*, int) = nullptr;

  bool Load() {
    void* library = OpenXLibrary();
    return library && FindXCall(library, "XOpenDisplay", &openDisplay) && FindXCall(library, "XCloseDisplay", &closeDisplay) &&
           FindXCall(library, "XDefaultRootWindow", &rootWindow) && FindXCall(library, "XWarpPointer", &warpPointer) &&
           FindXCall(library, "XSync", &sync);
  }
};

}  // namespace

bool MovePointerFromOutside(int x, int y) {
  static XPointerCalls calls;
  // Looked up on the first call only; a failure is remembered too, and later calls return false at
  // once.
  static const bool loaded = calls.Load();
  if (!loaded) return false;
  XPointerDisplay* display = calls.openDisplay(nullptr);
  if (!display) return false;
  // No source window (None): the pointer goes to the position on the root window whatever lies there.
  calls.warpPointer(display, 0, calls.rootWindow(display), 0, 0, 0, 0, x, y);
  // Sends the buffered warp and waits until the server has handled it.
  calls.sync(display, 0);
  calls.closeDisplay(display);
  return true;
}
