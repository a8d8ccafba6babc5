/*
 * Passes a change of the system-cursor setting to the current cursor manager, if any.
 */
#include "hom/hom_game_settings.h"

#include "app/shell/window_cursor.h"

namespace hom {

void HOMGameSettings::OnSystemCursorChanged(bool /*on*/) {
  if (WindowCursorManager* cursors = WindowCursorManager::Current()) cursors->Update(true);
}

}  // namespace hom
