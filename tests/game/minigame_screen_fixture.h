#pragma once

#include <memory>
#include <string>

#include "game/mf2_game_ui.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "tests/game/game_tables_fixture.h"

namespace ui {
class UIWidget;
}

// The game's HUD (the process's one, MF2GameUI::Instance) over a small "ui/game_screen.ui" of its
// own with the thirteen panels and the instructions button, and its five mini-game list panels,
// each holding the widgets its screens look for:
//   panel_minigame (4): minigame_close, minigame_skip, no_skip, SkipFX, and the play area
//     "active_area" over x 0–1, y 0–0.85 of the screen;
//   panel_minigame_ho (5), panel_minigame_ho2 (6): the play area only;
//   panel_minigame_hopair (7): status_hopair, ho_leave_4;
//   panel_minigame_hoguess (8): clue1 (x 0.4–0.6, y 0.9–1.0) with clue1_text, the rollers pc_num1
//     and pc_num2 of ten digits, ho_leave_5.
// The game's screen kinds are in the UI factory; a player of the difficulty asked is current.
class MinigameScreenTest : public GameTablesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The player of that difficulty, and the HUD entered for them.
  MF2GameUI& EnterAt(int difficulty);
  // The screen of the kind over the fixture's room, its panel loaded.
  std::unique_ptr<hom::HOMMinigameUIBase> MakeScreen(const std::string& kind);
  ui::UIWidget* HudWidget(const char* name) const;
  // The screen's update and the HUD's, in steps of at most a tenth of a second.
  void Pass(hom::HOMMinigameUIBase& screen, float seconds);
  bool PanelIn(int panel) const;

  hom::HOMSysOpt options_;
  hom::HOMRoom room_;
  hom::MinigameInfo record_;
};
