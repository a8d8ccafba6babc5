/*
 * Gives the base answers of the window interface: a device reset that also takes the font textures
 * through it, the recorded desktop mode, a viewport of the whole game area and a title kept as
 * UTF-8.
 */
#include "app/shell/window_handler.h"

#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "ui/fonts/font_manager.h"

bool WindowHandler::ResetDevice() {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return false;
  FontManager& fonts = FontManager::Instance();
  fonts.ReleaseAllTextures();
  graphics->ReleaseBeforeReset();
  // A failed reset leaves the font textures released; they are rebuilt only on a device that
  // works.
  if (!graphics->ResetDevice(backBufferWidth_, backBufferHeight_, fullScreen_)) return false;
  fonts.RebuildAll();
  graphics->AfterReset();
  return true;
}

bool WindowHandler::GetFullscreenMode(int* width, int* height, int* bitsPerPixel) {
  *width = desktopWidth_;
  *height = desktopHeight_;
  *bitsPerPixel = desktopBpp_;
  return true;
}

void WindowHandler::GetViewport(float* left, float* top, float* right, float* bottom) {
  *left = *top = 0.0f;
  *right = *bottom = 1.0f;
}

void WindowHandler::SetTitleWide(const std::wstring& title) { title_ = WideToUtf8(title); }

void WindowHandler::SetTitle(const std::string& utf8) { SetTitleWide(Utf8ToWide(utf8)); }
