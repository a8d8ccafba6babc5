#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/mf2_game_ui.h"
#include "hom/hom_sys_opt.h"
#include "tests/game/game_tables_fixture.h"
#include "tutorial/tutorial_data.h"

namespace ui {
class UIWidget;
}

// System options whose tutorials write the step each was started at into `started`.
class HUDTextsOptions : public hom::HOMSysOpt {
 public:
  std::unique_ptr<hom::HOMTutorial> CreateTutorial(HOMGameState* state) override;

  std::vector<std::string> started;
  tutorial::TutorialData data;
};

// The game's HUD over a small "ui/game_screen.ui" of its own, for its texts and tutorials: the
// message line ("panel_tooltip" in the top bar), the map and locket buttons in the bottom bar,
// the inventory with one slot ("inv_slot1" at x 0.40–0.48 of the screen), the inventory tip
// "panel_invtip" (0.3 wide at y 0.7), the instructions panel with its button and text, and the
// NPC panel with its text and portrait. The achievements are the process's tables' own.
class HUDTextsTest : public GameTablesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A player of that difficulty, and the HUD made and entered for them.
  MF2GameUI& EnterAt(int difficulty);
  // Time passes for the HUD in steps of at most a tenth of a second.
  void Pass(float seconds);
  ui::UIWidget* Widget(const char* name) const;
  void Click(const char* name) const;
  // A popup is open (the HUD's timers stand) or none is.
  static void HoldPopup(bool held);

  HUDTextsOptions options_;
  std::unique_ptr<MF2GameUI> hud_;
};
