#pragma once

#include <string>

#include "tests/game/game_tables_fixture.h"

namespace ui {
class UIWidget;
}

// The game's code over the sample's tables with the popup managers and the UI manager emptied
// before and after, and textures not read. Panels the test writes replace the sample's.
class GamePopupTest : public GameTablesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The popups' requests taken up, without their animations.
  static void Settle();
  static bool Shown(const char* popup);
  static ui::UIWidget* Find(const char* popup, const char* widget);
  static void Release(ui::UIWidget* widget);
  // Pointer 0 over the middle of the widget (off the screen for none).
  static void PointAt(const ui::UIWidget* widget);
};
