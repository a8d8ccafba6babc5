#include "platform/win32/win32_display_loss.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <vector>

namespace {

// The X library is loaded with SDL; its handler setters are looked up rather than linked, so
// that the program needs no X library of its own.
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IOErrorHandler = int (*)(Display*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);

// Main thread only: the window and its display are the main thread's, and the X library calls
// its handlers on the thread whose call failed.
Win32DisplayLossHandler g_handler = nullptr;
struct WatchedWindow {
  SDL_Window* window;
  unsigned long id;
};
std::vector<WatchedWindow> g_windows;
bool g_installed = false;
ErrorHandler g_previousError = nullptr;
IOErrorHandler g_previousIOError = nullptr;

void ReportLoss(const char* reason) {
  if (g_handler) g_handler(reason);
}

int OnError(Display* display, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  const bool ours = std::any_of(g_windows.begin(), g_windows.end(),
                                [error](const WatchedWindow& watched) { return watched.id == error->resourceid; });
  if (gone && ours) ReportLoss(kWindowDestroyedReason);
  return g_previousError ? g_previousError(display, error) : 0;
}

int OnIOError(Display* display) {
  if (!g_windows.empty()) ReportLoss(kDisplayLostReason);
  return g_previousIOError ? g_previousIOError(display) : 0;
}

void InstallHandlers() {
  if (g_installed) return;
  auto setError = reinterpret_cast<SetErrorHandler>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"));
  auto setIOError = reinterpret_cast<SetIOErrorHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
  if (!setError || !setIOError) return;
  g_previousError = setError(&OnError);
  g_previousIOError = setIOError(&OnIOError);
  g_installed = true;
}

}  // namespace

void Win32SetDisplayLossHandler(Win32DisplayLossHandler handler) { g_handler = handler; }

void Win32WatchDisplayLoss(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  InstallHandlers();
  g_windows.push_back({window, info.info.x11.window});
}

void Win32UnwatchDisplayLoss(SDL_Window* window) {
  g_windows.erase(std::remove_if(g_windows.begin(), g_windows.end(),
                                 [window](const WatchedWindow& watched) { return watched.window == window; }),
                  g_windows.end());
}
