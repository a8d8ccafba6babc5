#include "platform/win32/win32_clipboard.h"

#include <SDL2/SDL.h>

namespace win32 {

// SDL's clipboard belongs to its video subsystem: without it there is no clipboard to open.
ClipboardRead GetClipboardUtf8(std::string* text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return ClipboardRead::kUnavailable;
  if (!SDL_HasClipboardText()) return ClipboardRead::kNoText;
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return ClipboardRead::kUnavailable;
  const ClipboardRead result = utf8[0] ? ClipboardRead::kText : ClipboardRead::kNoText;
  if (utf8[0]) *text = utf8;
  SDL_free(utf8);
  return result;
}

bool SetClipboardUtf8(const std::string& text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace win32
