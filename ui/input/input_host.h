#pragma once

#include "core/vec.h"

class Win32Window;

namespace input {

// What the input managers read of the application's window handler, which is built on the UI
// layer: whether the game sleeps in the background, whether its window is the active foreground
// window, and how client pixels map to normalised coordinates. The window handler installs
// itself; while none is installed there is no window (never active, never sleeping).
class InputHost {
 public:
  virtual ~InputHost() = default;

  // The frame pacing slept because the window is in the background.
  virtual bool IsSleepingInBackground() = 0;
  // The window exists, has the focus and is neither minimised nor closing.
  virtual bool IsWindowActive() = 0;
  // The window pointer positions are measured in; null when there is none.
  virtual const Win32Window* GetWindow() = 0;
  // Client-area pixels to normalised 0..1 units of the game area, not yet clamped.
  virtual Vec2 ClientToNormalised(int x, int y) = 0;

  // The installed host, or null.
  static InputHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(InputHost* host) { current_ = host; }

 private:
  inline static InputHost* current_ = nullptr;
};

}  // namespace input
