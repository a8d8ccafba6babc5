/*
 * Reports a text to the optional log writer and stderr, then shows a blocking SDL box unless the
 * quiet flag, the environment or a missing display rules it out.
 */
#include "platform/win32/win32_message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
Win32MessageLog g_messageLog = nullptr;
bool g_quiet = false;

// Unattended runs of the whole program (scripts, automated tests) set the variable.
bool QuietByEnvironment() {
  const char* value = std::getenv(kQuietMessageBoxVariable);
  return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace

void Win32SetMessageBoxQuiet(bool quiet) { g_quiet = quiet; }

void Win32SetMessageBoxLog(Win32MessageLog log) { g_messageLog = log; }

void Win32MessageBox(const std::string& text, const std::string& title) {
  if (g_messageLog) g_messageLog(title.c_str(), text.c_str());
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  // The variable is read again for every box. SDL_WasInit comes before the display count, which
  // needs the video subsystem running.
  if (!g_quiet && !QuietByEnvironment() && SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumVideoDisplays() > 0) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
  }
}
