/*
 * Turns Win32 arrow key codes into moves with y growing downwards and tells arrow keys from
 * others; for example, VK_UP with step 0.5 gives (0, -0.5).
 */
#include "editor/minigames/minigame_editor_keys.h"

#include "platform/win32/win32_keyboard.h"

namespace hom {

Vec2 ArrowKeyStep(int key, float step) {
  switch (key) {
    case VK_LEFT:
      return Vec2(-step, 0.0f);
    case VK_RIGHT:
      return Vec2(step, 0.0f);
    case VK_UP:
      return Vec2(0.0f, -step);
    case VK_DOWN:
      return Vec2(0.0f, step);
    default:
      return Vec2(0.0f, 0.0f);
  }
}

bool IsArrowKey(int key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

}  // namespace hom
