#pragma once

#include "core/vec.h"

namespace math {

// What edge scrolling reads of the input and the application, which are built on the core: the
// mouse position and whether the full-screen view shows only the middle 4:3 part of a wide
// layout. The application installs its own host at start-up; while none is installed there is
// no mouse to scroll with. Main thread only.
class ScrollingHost {
 public:
  virtual ~ScrollingHost() = default;

  // Pointer 0's current position in screen units 0..1.
  virtual Vec2 GetMousePosition() = 0;
  // The game runs full screen in the 4:3 display mode: the desktop is not wide but the layout is.
  virtual bool IsFullScreen4x3() = 0;

  // The installed host, or null.
  static ScrollingHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(ScrollingHost* host) { current_ = host; }

 private:
  inline static ScrollingHost* current_ = nullptr;
};

}  // namespace math
