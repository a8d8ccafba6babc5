#pragma once

#include <cstdint>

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

// Events as the system queues them: a window event for the window of that id, and a key going
// down or up (SDL_KEYDOWN, SDL_KEYUP) with the modifiers held at the time.
void PushWindowEvent(uint32_t windowId, uint8_t kind);
void PushKeyEvent(uint32_t type, int scancode, int sym, uint16_t modifiers);
// The pointer moving to client pixels (x, y), a mouse button going down or up (SDL_MOUSEBUTTONDOWN,
// SDL_MOUSEBUTTONUP; SDL_BUTTON_LEFT ...), and typed text (UTF-8, at most 31 bytes).
void PushMouseMove(int x, int y);
void PushMouseButton(uint32_t type, uint8_t button);
void PushTextInput(const char* text);
