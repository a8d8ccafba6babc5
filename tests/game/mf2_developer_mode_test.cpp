// Developer mode: off for every player; the command line's "developer" switch turns it on for the
// run, and with it the debug menus, the editors, the console and its commands.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_sys_opt.h"
#include "tests/game/dev_player.h"
#include "tests/game/room_player.h"
#include "tests/support/app_fakes.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "ui/dev/console.h"
#include "ui/dev/debug_menu.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

// Checks the developer switch at two levels: a table of command lines is parsed into fresh options
// with a fake window, then the whole sample game is started with and without developer mode and
// driven by key presses, clicks and ticks. The helpers between the tests read the debug menu and
// the running mini-games through their singletons, so they answer for the app that runs at that
// moment. Changes of scene take frames, which is why the tests tick or wait between an action and
// its check.
constexpr const char* kDeveloperLine = "Developer mode is on (command line)";

TEST(MF2DeveloperModeTest, OnlyTheDeveloperSwitchOfTheCommandLineTurnsDeveloperModeOn) {
  // The last two rows part two kinds of bad input: a misspelt switch only warns, while an unknown
  // word after a good switch warns and still leaves developer mode on.
  const struct {
    const char* line;
    bool developer;
    int width, height;  // forced; 0 x 0 for none
    bool warned;
  } cases[] = {
      {"", false, 0, 0, false},
      {"-developer", true, 0, 0, false},
      {"/DEVELOPER", true, 0, 0, false},
      {"--developer", true, 0, 0, false},
      {"-size 800 600", false, 800, 600, false},
      {"-developer -size 800 600", true, 800, 600, false},
      {"-developr", false, 0, 0, true},
      {"-developer extra", true, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The capture, the options and the window are new for each row, so a log line, a switch or a
    // forced size of one row cannot count in the next.
    LogCapture log;
    MF2SysOpt options;
    EXPECT_FALSE(options.IsDeveloperMode()) << "off until the switch is read";
    FakeWindowHandler window(1366, 768, 1920, 1080);
    ApplyCommandLine(c.line, window, &options);
    EXPECT_EQ(options.IsDeveloperMode(), c.developer);
    EXPECT_EQ(options.ShowsDebugMenus(), c.developer);
    EXPECT_EQ(options.AllowsEditors(), c.developer);
    EXPECT_EQ(options.UsesDeveloperKeys(), c.developer);
    EXPECT_EQ(window.GetForcedWidth(), c.width);
    EXPECT_EQ(window.GetForcedHeight(), c.height);
    // An exact count, so the line logged twice for one switch fails as well.
    EXPECT_EQ(log.Count(MSG_INIT, kDeveloperLine), c.developer ? 1 : 0);
    EXPECT_EQ(log.Contains(MSG_WARNING, "Invalid command line parameters!!"), c.warned);
  }
  // Without options to switch, the line sets the window alone.
  FakeWindowHandler window(1366, 768, 1920, 1080);
  ApplyCommandLine("-developer -size 1024 700", window);
  EXPECT_EQ(window.GetForcedWidth(), 1024);
}

// The labels come in the menu's own order, which the comparison with the full list relies on.
// Without entries of the category the result is empty.
std::vector<std::string> DataTests() {
  std::vector<std::string> labels;
  for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
    if (item->category == "Data Tests" && item->label != dd::DebugMenu::kExitLabel) labels.push_back(item->label);
  }
  return labels;
}

// Adds nothing to its base; googletest wants one fixture class per suite, so the tests of a whole
// run cannot share the suite of the plain TEST above.
class MF2DeveloperModeGameTest : public SampleGameFixture {};

TEST_F(MF2DeveloperModeGameTest, APlayersRunKeepsTheConsoleAndTheDebugMenuShut) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  PressKey(*app, SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);
  EXPECT_FALSE(console::Console::Instance().IsOpen());
  PressKey(*app, SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL);
  EXPECT_FALSE(dd::DebugMenu::Instance().IsOpen());
  // Looks past the shut menu: the entries themselves must be absent, not just hidden.
  EXPECT_TRUE(DataTests().empty());
  EXPECT_FALSE(log.Contains(MSG_INIT, kDeveloperLine));
  LeaveAndQuit(*app);
}

TEST_F(MF2DeveloperModeGameTest, ADevelopersRunOpensTheConsoleForCommandsAndTheDebugMenu) {
  // Capturing starts before the app does, since the line counted below is logged while the app
  // starts.
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall", {"-developer"});
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(log.Count(MSG_INIT, kDeveloperLine), 1);
  MF2GameState* game = GameScreen();
  ASSERT_NE(game, nullptr);
  // The command flips the display, so the test compares with the state before it instead of
  // expecting a fixed one.
  const bool showedFrameRate = game->ShowsFrameRate();

  PressKey(*app, SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);
  ASSERT_TRUE(console::Console::Instance().IsOpen()) << "F11 opens the console";
  PushTextInput(":debug fps");
  // The typed text needs frames to reach the console before Return runs it.
  TickFrames(*app, 2);
  PressKey(*app, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE);
  EXPECT_NE(game->ShowsFrameRate(), showedFrameRate) << "the command line typed runs";
  PressKey(*app, SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);
  EXPECT_FALSE(console::Console::Instance().IsOpen());

  EXPECT_EQ(DataTests(), (std::vector<std::string>{"Test data", "Test assets", "Test keywords", "Run all rooms"}));
  PressKey(*app, SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL);
  EXPECT_TRUE(dd::DebugMenu::Instance().IsOpen()) << "Ctrl+D opens the debug menu";
  PressKey(*app, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
  LeaveAndQuit(*app);
}

// Runs the debug menu's entry of that label in that category; false without one.
bool RunMenuEntry(const std::string& category, const std::string& label) {
  for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
    if (item->category == category && item->label == label) {
      // Calls the entry's action directly, with no need for the menu to be open. Returning right
      // after it runs one entry at most and ends the walk over a list that the action may change.
      item->action(item->argument1, item->argument2);
      return true;
    }
  }
  return false;
}

// Frames until the mini-game of that name runs, or until none does.
bool FramesUntilRunning(GameApp& app, const char* minigame, bool running) {
  for (int frame = 0; frame < 600; ++frame) {
    // Looked at before each tick, so a state already reached costs no frame. With running false, a
    // name not found gives false == false and returns true. The wait fails after 600 frames or as
    // soon as the app stops ticking.
    if ((hom::HOMMinigameManager::Instance().FindByName(minigame) != nullptr) == running) return true;
    if (!app.Tick()) return false;
  }
  return false;
}

// The texts of the list's cells that hold one.
int FilledCells(ui::UIListWidget& list) {
  int filled = 0;
  for (int row = 0; row < list.GetRowCount(); ++row) {
    for (int column = 0; column < list.GetColumnCount(); ++column) {
      const ui::UIListWidget::Cell* cell = list.GetCell(row, column);
      // A missing cell and a cell with empty text both add 0, so the count does not depend on how
      // the rows and columns are laid out.
      filled += cell && !cell->text.empty() ? 1 : 0;
    }
  }
  return filled;
}

// The running scene's item of that name; null when none runs or it has no such item.
hom::HOMItem* SceneItem(const char* scene, const char* name) {
  hom::HOMMinigameBase* game = hom::HOMMinigameManager::Instance().FindByName(scene);
  hom::HOMRoom* room = game ? game->GetRoom() : nullptr;
  if (!room) return nullptr;
  for (hom::HOMItem* item : room->GetItems()) {
    if (item->GetName() == name) return item;
  }
  return nullptr;
}

// Whether the scene is back with the hourglass still found.
void ExpectTheSceneBackWithItsFind() {
  // Looked up anew, because the scene left the manager while the copy ran and an item pointer from
  // before may no longer hold. A failed assertion here leaves only this helper, so callers wrap it
  // in ASSERT_NO_FATAL_FAILURE.
  hom::HOMItem* hourglass = SceneItem("cabinet_scene", "cabinet_hourglass");
  ASSERT_NE(hourglass, nullptr);
  EXPECT_FALSE(hourglass->IsVisible()) << "the find made before the cheat stays found";
  hom::HOMItem* shell = SceneItem("cabinet_scene", "cabinet_shell");
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(shell->IsVisible()) << "what was not found is still to find";
}

TEST_F(MF2DeveloperModeGameTest, TheCheatSceneListsEveryItemToFindAndStoppingGivesTheSceneBack) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartDeveloping("Ada", "hall");
  ASSERT_NE(app, nullptr);
  console::Console::Instance().Execute(":game cabinet_scene");
  ASSERT_TRUE(FramesUntilRunning(*app, "cabinet_scene", true)) << "the console opens the scene";
  TickFrames(*app, 30);
  // One find before the cheat, which the scene keeps through it.
  hom::HOMItem* hourglass = SceneItem("cabinet_scene", "cabinet_hourglass");
  ASSERT_NE(hourglass, nullptr);
  // Aims at the item's middle: a position of (0.4, 0.5) with a size of (0.1, 0.2) gives a click at
  // (0.45, 0.6).
  ClickAt(*app, hourglass->GetPosition(hom::Placement::kAbsolute) + hourglass->GetSize() * 0.5f);
  // The find is checked only after the flights have ended and a few more frames have passed.
  ASSERT_TRUE(WaitForFlights(*app));
  TickFrames(*app, 3);
  ASSERT_FALSE(hourglass->IsVisible()) << "the hourglass is found";
  ASSERT_TRUE(RunMenuEntry("cabinet_scene", "Start cheat ho"));
  ASSERT_TRUE(FramesUntilRunning(*app, "CHEAT_cabinet_scene", true)) << "the copy replaces the scene";
  EXPECT_EQ(hom::HOMMinigameManager::Instance().FindByName("cabinet_scene"), nullptr);
  const hom::MinigameInfo* copy = hom::MinigameData::Instance().Find("CHEAT_cabinet_scene");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ItemC, 999);
  EXPECT_EQ(copy->UIType, "cheat_ho");
  TickFrames(*app, 10);
  // The same pointer is read again after both stops, so the panel has to outlive the copy and
  // merely be hidden.
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("__cheat_ho_panel_");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsVisible());
  // The cast gives null for a missing child and for one of another type, and the assertion below
  // catches both.
  auto* list = dynamic_cast<ui::UIListWidget*>(panel->FindChild("ho_list"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(FilledCells(*list), 6) << "the cabinet's six items at once";

  ASSERT_TRUE(RunMenuEntry("CHEAT_cabinet_scene", "Stop cheat ho")) << "the entry reads Stop once the copy runs";
  // Two waits in this order: the copy must be gone first, then the scene must run, with room for
  // frames in which neither does.
  ASSERT_TRUE(FramesUntilRunning(*app, "CHEAT_cabinet_scene", false));
  ASSERT_TRUE(FramesUntilRunning(*app, "cabinet_scene", true)) << "the scene comes back";
  TickFrames(*app, 10);
  EXPECT_FALSE(panel->IsVisible());
  ASSERT_NO_FATAL_FAILURE(ExpectTheSceneBackWithItsFind());

  // Started again, Ctrl+A closes the copy and the scene opens again as it was.
  ASSERT_TRUE(RunMenuEntry("cabinet_scene", "Start cheat ho"));
  ASSERT_TRUE(FramesUntilRunning(*app, "CHEAT_cabinet_scene", true)) << "the copy replaces the scene again";
  TickFrames(*app, 10);
  // The second round ends the copy by key instead of by the menu entry, and must lead to the same
  // state.
  PressKey(*app, SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL);
  ASSERT_TRUE(FramesUntilRunning(*app, "CHEAT_cabinet_scene", false)) << "Ctrl+A closes the copy";
  ASSERT_TRUE(FramesUntilRunning(*app, "cabinet_scene", true)) << "the scene comes back";
  TickFrames(*app, 10);
  EXPECT_FALSE(panel->IsVisible());
  ASSERT_NO_FATAL_FAILURE(ExpectTheSceneBackWithItsFind());
  EXPECT_FALSE(log.Contains(MSG_ERROR, "Cheat hidden-object scene is not built yet"));
  LeaveAndQuit(*app);
}

}  // namespace
