/*
 * Builds the screen that the mini-game tests run on: a small HUD layout and five list panels are
 * composed as text and written out as UI files, then the game's screen kinds are registered with
 * the factory. A test first calls EnterAt to get a player and an entered HUD, makes a screen by
 * kind, and then lets time pass for both. The HUD, managers and factory are process-wide
 * singletons, so what one test leaves in them would reach the next; TearDown resets the stateful
 * ones.
 */
#include "tests/game/minigame_screen_fixture.h"

#include <algorithm>

#include "game/mf2_minigame_ui.h"
#include "game/mf2_profile.h"
#include "graphics/texture_loading.h"
#include "hom/items/hom_inventory.h"
#include "hom/journal/hom_journal.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/story/hom_goal_manager.h"
#include "tests/support/panel_text.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/vfx_widget_kinds.h"

namespace {

const std::string kScreensHud = PanelText(R"(
Panel = W("game_screen", 0, 0, 0, 0, { Children = {
  W("panel_topcenter", 0.25, 0.0, 0.5, 0.1),
  W("panel_bottomcenter", 0.0, 0.9, 1.0, 0.1),
  W("panel_guide", 0.9, 0.7, 0.05, 0.1),
  W("panel_inventory", 0.3, 0.85, 0.4, 0.15),
  W("minigame_panels", 0, 0, 0, 0),
  W("panel_goals", 0.0, 0.2, 0.3, 0.1),
  W("panel_globalhint", 0.0, 0.4, 0.3, 0.1),
  W("panel_instructions", 0.7, 0.2, 0.3, 0.1, { Children = {
    W("InstructionsBtn", 0, 0, 0.05, 0.05),
    W("instructions_txt", 0, 0.05, 0.3, 0.05),
  } }),
  W("panel_npchint", 0.7, 0.4, 0.3, 0.1),
} })
)");

// A list panel at the foot of the screen with its play area and the widgets given.
std::string ScreenPanel(const std::string& name, const std::string& children) {
  // Child positions are offsets from the panel, so the play area's -0.3 and -0.85 cancel the
  // panel's own 0.3 and 0.85 and put it at the screen's top left corner. The children text must be
  // empty or end with a comma, because the play area is appended straight after it.
  return PanelText("Panel = W('" + name + "', 0.3, 0.85, 0.4, 0.15, { Children = {" + children +
                   " W('active_area', -0.3, -0.85, 1.0, 0.85) } })");
}

std::string Digits() {
  std::string list = "Entries = { ";
  for (int i = 0; i < 10; ++i) list += "'ui/digit" + std::to_string(i) + ".png', ";
  return list + "}";
}

}  // namespace

void MinigameScreenTest::SetUp() {
  GameTablesTest::SetUp();
  if (IsSkipped()) return;
  ui::UIManager::Instance().Reset();
  // This flag is global and outlives the test, which is why TearDown sets it back to false.
  g_textureLoadingSuspended.dataCheck = true;
  vfx::RegisterWidgetKinds();
  HOMGoalManager::DestroyInstance();
  Write("ui/game_screen.ui", kScreensHud);
  Write("ui/panel_minigame.ui",
        ScreenPanel("panel_minigame",
                    "W('minigame_close', 0.35, 0.0, 0.05, 0.05), W('minigame_skip', 0.0, 0.0, 0.05, 0.05),"
                    " W('no_skip', 0.0, 0.0, 0.05, 0.05), W('SkipFX', 0.0, 0.0, 0.05, 0.05, { Type = 'part2d' }),"));
  Write("ui/panel_minigame_ho.ui", ScreenPanel("panel_minigame_ho", ""));
  Write("ui/panel_minigame_ho2.ui", ScreenPanel("panel_minigame_ho2", ""));
  Write("ui/panel_minigame_hopair.ui",
        ScreenPanel("panel_minigame_hopair",
                    "W('status_hopair', 0.1, 0.0, 0.1, 0.05), W('ho_leave_4', 0.0, 0.0, 0.05, 0.05),"));
  // The clue lands at x 0.3 + 0.1 = 0.4 and y 0.85 + 0.05 = 0.9 of the screen. The second roller
  // starts at 0.02, the width of the first, so the two digits stand side by side.
  Write("ui/panel_minigame_hoguess.ui",
        ScreenPanel("panel_minigame_hoguess",
                    "W('clue1', 0.1, 0.05, 0.2, 0.1, { Children = { W('clue1_text', 0, 0, 0.2, 0.1) } }),"
                    " W('pc_num1', 0.0, 0.0, 0.02, 0.05, { Type = 'roller', " + Digits() + " }),"
                    " W('pc_num2', 0.02, 0.0, 0.02, 0.05, { Type = 'roller', " + Digits() + " }),"
                    " W('ho_leave_5', 0.35, 0.0, 0.05, 0.05),"));
  MF2RegisterMinigameUIs(hom::HOMMinigameUIFactory::Instance());
  record_.Name = "probe";
  record_.Type = "probe";
}

void MinigameScreenTest::TearDown() {
  hom::HOMMinigameManager::Instance().Reset();
  MF2GameUI::ResetInstance();
  hom::HOMPopupManager::Instance().Reset();
  HOMGoalManager::DestroyInstance();
  HOMJournal::ResetProcessState();
  // The inventory counts its slot widgets once per run: the fixture's panel has none.
  hom::HOMInventory::ResetProcessState();
  ui::UIManager::Instance().Reset();
  ui::SpriteSet::Instance().Clear();
  g_textureLoadingSuspended.dataCheck = false;
}

MF2GameUI& MinigameScreenTest::EnterAt(int difficulty) {
  AddPlayer("ada");
  // The difficulty goes into the profile of the player just added, and before Enter, so the HUD is
  // entered with it already set.
  SetProfileValue(profile::kDifficulty, difficulty);
  MF2GameUI& hud = MF2GameUI::Instance();
  hud.Enter();
  return hud;
}

std::unique_ptr<hom::HOMMinigameUIBase> MinigameScreenTest::MakeScreen(const std::string& kind) {
  return hom::HOMMinigameUIFactory::Instance().Create(kind, &room_, nullptr);
}

ui::UIWidget* MinigameScreenTest::HudWidget(const char* name) const {
  ui::UIWidget* root = MF2GameUI::Instance().GetRoot();
  return root ? root->FindWidget(name) : nullptr;
}

void MinigameScreenTest::Pass(hom::HOMMinigameUIBase& screen, float seconds) {
  // A span of 0.25 runs as 0.1, 0.1 and about 0.05. The small bound keeps a rounding remainder of
  // the subtractions from causing an extra tiny update; zero or negative seconds update nothing.
  while (seconds > 1e-5f) {
    const float step = std::min(seconds, 0.1f);
    screen.Update(step);
    MF2GameUI::Instance().Update(step);
    seconds -= step;
  }
}

bool MinigameScreenTest::PanelIn(int panel) const {
  const int32_t state = MF2GameUI::Instance().GetPanelState(panel);
  // A panel still sliding in counts as in, so a test need not wait for the slide to finish.
  return state == MF2GameUI::kSlidingIn || state == MF2GameUI::kShown;
}
