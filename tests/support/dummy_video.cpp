/*
 * Runs SDL video on the dummy driver within a scope and queues hand-made input events. The scope
 * shuts video down before starting it, because a system already running would keep its earlier
 * driver. The push functions fill in just the fields they are given and leave the rest zero.
 */
#include "tests/support/dummy_video.h"

#include <SDL2/SDL.h>

#include "platform/win32/win32_message.h"

namespace {

void QuitVideo() {
  // Every init of the video system counts; all of them are undone.
  for (int i = 0; i < 16 && SDL_WasInit(SDL_INIT_VIDEO); ++i) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

void DrainWindowMessages() {
  Win32Message message;
  while (Win32PeekMessage(nullptr, &message)) {
  }
}

// The variable is set before the body runs, since SDL reads it when video starts.
ScopedDummyVideo::ScopedDummyVideo() : driver_("SDL_VIDEODRIVER", "dummy") {
  QuitVideo();
  running_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  DrainWindowMessages();
}

ScopedDummyVideo::~ScopedDummyVideo() {
  // Messages are drained while video still runs; driver_ is destroyed only after this body.
  DrainWindowMessages();
  QuitVideo();
}

void PushWindowEvent(uint32_t windowId, uint8_t kind) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  event.window.windowID = windowId;
  SDL_PushEvent(&event);
}

void PushKeyEvent(uint32_t type, int scancode, int sym, uint16_t modifiers) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  event.key.keysym.sym = sym;
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

void PushMouseMove(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void PushMouseButton(uint32_t type, uint8_t button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  SDL_PushEvent(&event);
}

void PushTextInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // Longer text is cut to fit the event's fixed buffer, terminator included.
  SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
  SDL_PushEvent(&event);
}
