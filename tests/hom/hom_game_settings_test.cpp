// The framework's settings screens: a change of the system-cursor setting shows at once.
#include "hom/hom_game_settings.h"

#include <gtest/gtest.h>

#include "app/screens/ui_popup.h"
#include "app/shell/window_cursor.h"

namespace {

// A cursor manager that counts the cursors it applies.
class CountingCursors : public WindowCursorManager {
 public:
  using WindowCursorManager::WindowCursorManager;
  void OnCursorChosen(const WindowCursorMap*) override { ++chosen; }
  int chosen = 0;
};

TEST(HOMGameSettingsTest, TheCursorSettingShowsAtOnce) {
  gameflow::UIPopupAnimations noAnimations("infos/none.lua");
  gameflow::UIPopupManager popups(&noAnimations);
  hom::HOMGameSettings settings(popups);
  // Without a cursor manager nothing is asked of one.
  settings.OnSystemCursorChanged(true);
  WindowCursor cursor;
  CountingCursors cursors(cursor);
  cursors.AddCursorMap("default", "arrow", 0, "arrow", 0);
  cursors.Update(true);
  cursors.chosen = 0;
  // Nothing was requested, and the cursor is the one applied already: only a forced pick
  // applies it again.
  for (bool systemCursor : {true, false}) settings.OnSystemCursorChanged(systemCursor);
  EXPECT_EQ(cursors.chosen, 2);
}

TEST(HOMGameSettingsTest, TheNameBoxOffersTheDefaultNameAndTakesLettersAndDigits) {
  gameflow::UIPopupAnimations noAnimations("infos/none.lua");
  gameflow::UIPopupManager popups(&noAnimations);
  hom::HOMGameSettings settings(popups);
  EXPECT_TRUE(settings.PrefillsProfileName());
  EXPECT_TRUE(settings.FiltersProfileName());
  EXPECT_EQ(settings.GetDefaultProfileName(), "DEFAULT_NAME");
}

}  // namespace
