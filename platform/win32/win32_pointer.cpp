#include "platform/win32/win32_pointer.h"

#include <SDL2/SDL.h>

#include "platform/win32/win32_window.h"

namespace win32 {

bool GetCursorPos(int* x, int* y) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  // SDL 2.26 on X11 keeps the desktop position from its first query and refreshes it only after
  // its own warps or raw motion, which it does not listen to outside relative mode: a pointer
  // moved by the player reads where it was. Over one of our windows (or captured by it) the
  // position its motion events reported is current, so it is placed on the window's origin.
  if (SDL_Window* window = SDL_GetMouseFocus()) {
    int left, top;
    SDL_GetWindowPosition(window, &left, &top);
    SDL_GetMouseState(x, y);
    *x += left;
    *y += top;
    return true;
  }
  SDL_GetGlobalMouseState(x, y);
  return true;
}

// SDL places a window by its client area, so its position is the client origin.
bool ScreenToClient(const Win32Window* window, int* x, int* y) {
  if (!window) return false;
  int left, top;
  SDL_GetWindowPosition(window->GetSdlWindow(), &left, &top);
  *x -= left;
  *y -= top;
  return true;
}

}  // namespace win32
