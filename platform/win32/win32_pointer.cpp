#include "platform/win32/win32_pointer.h"

#include <SDL2/SDL.h>

#include "platform/win32/win32_window.h"

namespace win32 {

bool GetCursorPos(int* x, int* y) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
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
