/*
 * Answers questions about SDL's display 0 and converts its modes to the Windows shape. Both
 * queries need InitVideo to succeed first and report false or an empty list otherwise, while the
 * change and restore calls touch neither SDL nor the monitor.
 */
#include "platform/win32/win32_display.h"

#include <SDL2/SDL.h>

#include "platform/win32/win32_window.h"

namespace {

Win32DisplayMode FromSdl(const SDL_DisplayMode& sdl) {
  Win32DisplayMode mode;
  mode.width = sdl.w;
  mode.height = sdl.h;
  // SDL counts the padding byte of 24-bit colour in a 32-bit pixel as 24 bits; Windows says 32.
  const int bits = SDL_BITSPERPIXEL(sdl.format);
  mode.bitsPerPixel = bits == 24 ? 32 : bits;
  mode.refreshRate = sdl.refresh_rate;
  return mode;
}

}  // namespace

bool Win32GetDesktopMode(Win32DisplayMode* mode) {
  SDL_DisplayMode sdl;
  if (!Win32Window::InitVideo() || SDL_GetDesktopDisplayMode(0, &sdl) != 0) return false;
  *mode = FromSdl(sdl);
  return true;
}

std::vector<Win32DisplayMode> Win32GetDisplayModes() {
  std::vector<Win32DisplayMode> modes;
  if (!Win32Window::InitVideo()) return modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode sdl;
    // A mode that SDL fails to describe is left out, so the list can be shorter than count.
    if (SDL_GetDisplayMode(0, i, &sdl) == 0) modes.push_back(FromSdl(sdl));
  }
  return modes;
}

bool Win32ChangeDisplayMode(int width, int height, int bitsPerPixel) {
  return width > 0 && height > 0 && (bitsPerPixel == 16 || bitsPerPixel == 32);
}

bool Win32RestoreDisplayMode() { return true; }
