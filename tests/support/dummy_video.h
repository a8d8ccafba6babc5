#pragma once

#include "tests/support/scoped_env.h"

// SDL's video on its dummy driver for the length of a scope: no display is needed, the desktop
// is 1024 x 768, windows have no OpenGL, and tests push the events the window would get. The
// video system is restarted on the way in and out, so no window may live across either; the
// system's event queue and the message pump's pending messages start empty.
class ScopedDummyVideo {
 public:
  ScopedDummyVideo();
  ~ScopedDummyVideo();
  ScopedDummyVideo(const ScopedDummyVideo&) = delete;
  ScopedDummyVideo& operator=(const ScopedDummyVideo&) = delete;

  // The dummy driver runs.
  bool IsRunning() const { return running_; }

 private:
  ScopedEnv driver_;
  bool running_ = false;
};

// Takes every message the pump has waiting and drops it.
void DrainWindowMessages();
