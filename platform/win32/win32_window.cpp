#include "platform/win32/win32_window.h"

#include <SDL2/SDL.h>

#include "platform/win32/win32_display_loss.h"

bool Win32Window::InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // SDL follows the close of the last window with a quit event of its own, so one click on the
  // close box would arrive as two closes; the quit event stays for the signals and log-out.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Without a display SDL falls back to drivers that show nothing; only a user who asked for one
  // by name gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("No display was found to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    return false;
  }
  return true;
}

Win32Window* Win32Window::Create(const std::string& title, int width, int height) {
  if (!InitVideo()) return nullptr;
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width, height, SDL_WINDOW_HIDDEN);
  }
  if (!window) return nullptr;
  Win32Window* created = new Win32Window(window);
  Win32WatchDisplayLoss(window);
  const uint32_t flags = SDL_GetWindowFlags(window);
  created->foreground_ = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
  created->iconic_ = (flags & SDL_WINDOW_MINIMIZED) != 0;
  return created;
}

std::string Win32Window::LastErrorText() { return SDL_GetError(); }

Win32Window::~Win32Window() {
  if (captured_) SDL_CaptureMouse(SDL_FALSE);
  Win32UnwatchDisplayLoss(window_);
  SDL_DestroyWindow(window_);
}

void Win32Window::SetCaption(bool on) {
  caption_ = on;
  SDL_SetWindowBordered(window_, on ? SDL_TRUE : SDL_FALSE);
}

void Win32Window::GetBorders(int* left, int* top, int* right, int* bottom) const {
  *left = *top = *right = *bottom = 0;
  // Without a window manager there are no decorations and SDL reports failure.
  if (caption_ && SDL_GetWindowBordersSize(window_, top, left, bottom, right) != 0) {
    *left = *top = *right = *bottom = 0;
  }
}

Win32Window::FrameMetrics Win32Window::GetFrameMetrics() const {
  int left, top, right, bottom;
  GetBorders(&left, &top, &right, &bottom);
  FrameMetrics metrics;
  metrics.borderWidth = (left + right) / 2;
  metrics.borderHeight = bottom;
  metrics.captionHeight = top - bottom;
  return metrics;
}

bool Win32Window::SetOuterRect(int x, int y, int width, int height) {
  int left, top, right, bottom;
  GetBorders(&left, &top, &right, &bottom);
  const int clientWidth = width - left - right;
  const int clientHeight = height - top - bottom;
  if (clientWidth <= 0 || clientHeight <= 0) return false;
  SDL_SetWindowSize(window_, clientWidth, clientHeight);
  SDL_SetWindowPosition(window_, x + left, y + top);
  return true;
}

void Win32Window::GetOuterRect(int* x, int* y, int* width, int* height) const {
  int left, top, right, bottom;
  GetBorders(&left, &top, &right, &bottom);
  int clientX, clientY, clientWidth, clientHeight;
  SDL_GetWindowPosition(window_, &clientX, &clientY);
  SDL_GetWindowSize(window_, &clientWidth, &clientHeight);
  *x = clientX - left;
  *y = clientY - top;
  *width = clientWidth + left + right;
  *height = clientHeight + top + bottom;
}

void Win32Window::GetClientSize(int* width, int* height) const {
  SDL_GetWindowSize(window_, width, height);
}

void Win32Window::SetTopmost(bool on) { SDL_SetWindowAlwaysOnTop(window_, on ? SDL_TRUE : SDL_FALSE); }

void Win32Window::Show() { SDL_ShowWindow(window_); }

void Win32Window::Hide() { SDL_HideWindow(window_); }

void Win32Window::Activate() { SDL_RaiseWindow(window_); }

void Win32Window::Minimize() { SDL_MinimizeWindow(window_); }

void Win32Window::Restore() { SDL_RestoreWindow(window_); }

void Win32Window::SetTitle(const std::string& utf8) { SDL_SetWindowTitle(window_, utf8.c_str()); }

void Win32Window::SetIcon(const Win32Icon& icon) {
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.pixels.size() != static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height)) {
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

uint32_t Win32Window::GetId() const { return SDL_GetWindowID(window_); }

// Some drivers cannot capture (SDL's dummy driver); the window then keeps the mouse only while
// it is over it, and the handler's button bookkeeping is the same either way.
void Win32Window::SetCapture(bool on) {
  captured_ = on;
  SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

bool Win32Window::IsShown() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }

bool Win32Window::SetDesktopFullscreen(bool on) {
  return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Win32Window::IsDesktopFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

Win32FitRect Win32FitAspect(int outerWidth, int outerHeight, int innerWidth, int innerHeight) {
  Win32FitRect rect;
  if (innerWidth <= 0 || innerHeight <= 0) return rect;
  rect.width = outerWidth;
  rect.height = static_cast<int>(static_cast<int64_t>(outerWidth) * innerHeight / innerWidth);
  if (rect.height > outerHeight) {
    rect.height = outerHeight;
    rect.width = static_cast<int>(static_cast<int64_t>(outerHeight) * innerWidth / innerHeight);
  }
  rect.x = (outerWidth - rect.width) / 2;
  rect.y = (outerHeight - rect.height) / 2;
  return rect;
}
