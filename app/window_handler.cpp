/*
 * Resets the renderer's device between its before and after steps; a failed reset skips the
 * latter.
 */
#include "app/window_handler.h"

#include "graphics/graphics.h"

bool WindowHandler::ResetDevice() {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return false;
  graphics->ReleaseBeforeReset();
  if (!graphics->ResetDevice(backBufferWidth_, backBufferHeight_, fullScreen_)) return false;
  graphics->AfterReset();
  return true;
}
