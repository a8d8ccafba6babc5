// The application's default screens over a menu the game registered itself, and the build
// version shown on the menu and the credits.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/flow/game_flow_manager.h"
#include "app/flow/ui_state.h"
#include "app/save/game_rms.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "graphics/abstract_camera.h"
#include "tests/support/startup_app.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The tests look these widgets up by name, so a renamed child breaks them. Welcome_txt carries the
// string key HELLO, which the fixture's English table defines.
constexpr const char* kMenuPanel =
    "Panel = { Name = 'main_menu', Children = { { Name = 'HIGHSCORE' }, { Name = 'SETTINGS' },"
    " { Name = 'CHANGE_USER' }, { Name = 'QUIT_GAME' }, { Name = 'ACHIEVEMENTS' }, { Name = 'Version', Localize = false },"
    " { Name = 'Welcome_txt', Text = 'HELLO' }, { Name = 'PlayerName', Localize = false } } }";
constexpr const char* kStatesCreditsPanel =
    "Panel = { Name = 'credits', Children = { { Name = 'Credits0' }, { Name = 'Version', Localize = false } } }";

// A game folder with the menu and credits panels; the UI manager holds no panel before or after.
class GameAppStatesTest : public GameFolderTest {
 protected:
  GameAppStatesTest() {
    AddFile("ui/main_menu.ui", kMenuPanel);
    AddFile("ui/credits.ui", kStatesCreditsPanel);
    AddLanguage("english", {{"HELLO", L"Hello"}});
    // The English table was written just above, so the language list has to be read again before
    // an application is built on it.
    RescanLanguages();
    // The UI manager is shared by the whole process. A panel left over from another test would be
    // found by name and could hide a load that did not happen.
    ui::UIManager::Instance().RemoveAllPanels();
  }
  ~GameAppStatesTest() override { ui::UIManager::Instance().RemoveAllPanels(); }

  // The text of the panel's "Version" widget; "<none>" without the panel or the widget.
  static std::string VersionOf(const char* panelName) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(panelName);
    ui::UIWidget* version = panel ? panel->FindWidget("Version") : nullptr;
    return version ? version->GetText() : "<none>";
  }
};

TEST_F(GameAppStatesTest, AMainMenuTheGameRegisteredGetsTheButtonsAndTheCreditsFollow) {
  TracedGameApp app(MakeHandler(), &trace_);
  ASSERT_TRUE(app.Init());
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // The game's own state has to be registered before CreateStates runs, because that order is the
  // case under test. The manager takes over the state, so own is only a borrowed pointer for the
  // comparisons below.
  gameflow::GameState* own = flow.AddState("MainMenu", std::make_unique<gameflow::UIState>(app.GetCamera(), "ui/main_menu.ui", "", ""));
  ASSERT_NE(own, nullptr);
  // With the log emptied here, the duplicate check further down sees only what CreateStates and
  // the steps after it wrote.
  log_.Clear();
  app.CreateStates();
  // The same pointer shows that the default menu did not replace the game's. The lower-case name
  // also shows that states are found regardless of case.
  EXPECT_EQ(flow.Find("mainmenu"), own);
  auto* menu = static_cast<gameflow::UIState*>(own);
  for (const char* button : {"SETTINGS", "CHANGE_USER", "QUIT_GAME", "ACHIEVEMENTS"}) {
    EXPECT_TRUE(menu->FindWidget(button)->HasEventCallback(ui::UIWidget::kEventLmbRelease)) << button;
  }
  EXPECT_NE(flow.Find("credits"), nullptr);
  EXPECT_FALSE(log_.Contains(MSG_ERROR, "Duplicating the same game name"));
  EXPECT_TRUE(app.Shutdown());
}

TEST_F(GameAppStatesTest, TheDefaultMenuShowsTheCurrentPlayerAsPlayersAreMadeChosenAndDeleted) {
  TracedGameApp app(MakeHandler(), &trace_);
  ASSERT_TRUE(app.Init());
  GameRMS* store = app.GetGameRMS();
  ASSERT_NE(store, nullptr);
  // The profile is made before the states, so the menu already has a current player when it is
  // entered.
  ASSERT_TRUE(store->AddProfile("Ada", "english", ""));
  app.CreateStates();
  auto* menu = dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().Find("MainMenu"));
  ASSERT_NE(menu, nullptr);
  ui::UIWidget* name = menu->FindWidget("PlayerName");
  ui::UIWidget* greeting = menu->FindWidget("Welcome_txt");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(greeting, nullptr);
  ASSERT_TRUE(menu->OnEnter());
  EXPECT_EQ(name->GetText(), "Ada") << "on entry";
  EXPECT_TRUE(greeting->IsVisible()) << "the greeting before the name";

  // One change to the store and the name the menu must show after the next update. An empty name
  // also means that the greeting must be hidden.
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* shown;
  };
  // The steps build on each other and cannot be reordered. Adding Bo makes Bo current, index 0
  // then picks Ada, and deleting Ada moves Bo down to index 0. Deleting index 0 once more leaves
  // no player.
  const Step steps[] = {
      {"a second player made", [store] { ASSERT_TRUE(store->AddProfile("Bo", "english", "")); }, "Bo"},
      {"the first chosen", [store] { store->SelectProfile(0); }, "Ada"},
      {"the chosen one deleted", [store] { store->DeleteProfile(0); store->SelectProfile(0); }, "Bo"},
      {"the last one deleted", [store] { store->DeleteProfile(0); }, ""},
  };
  for (const Step& step : steps) {
    step.change();
    // The widgets are compared only after one frame's update, which gives the menu its chance to
    // take over the change.
    menu->Update(0.016f);
    EXPECT_EQ(name->GetText(), step.shown) << step.what;
    EXPECT_EQ(greeting->IsVisible(), *step.shown != '\0') << step.what << ": a greeting only before a name";
  }
  EXPECT_TRUE(menu->OnExit());
  EXPECT_TRUE(app.Shutdown());
}

TEST_F(GameAppStatesTest, TheVersionGoesIntoTheMenuAndTheCreditsWhereTheyAreLoaded) {
  TracedGameApp app(MakeHandler(), &trace_);
  // This panel has a Version widget too, but it is neither the menu nor the credits, so its text
  // must stay empty.
  AddFile("ui/other.ui", "Panel = { Name = 'other', Children = { { Name = 'Version', Localize = false } } }");
  ui::UIManager& manager = ui::UIManager::Instance();
  ASSERT_NE(manager.LoadPanel("ui/main_menu.ui"), nullptr);
  ASSERT_NE(manager.LoadPanel("ui/other.ui"), nullptr);
  // The credits panel is not loaded yet, so the call has to cope with its absence and still fill
  // in the menu.
  app.GetVersionText(2, 14);
  EXPECT_EQ(VersionOf("main_menu"), "Build version 2.14");
  EXPECT_EQ(VersionOf("credits"), "<none>");
  EXPECT_EQ(VersionOf("other"), "");

  ASSERT_NE(manager.LoadPanel("ui/credits.ui"), nullptr);
  // The second call replaces the text the menu already had, and a zero minor number is still
  // printed: 3 and 0 give "3.0".
  app.GetVersionText(3, 0);
  EXPECT_EQ(VersionOf("main_menu"), "Build version 3.0");
  EXPECT_EQ(VersionOf("credits"), "Build version 3.0");
  EXPECT_EQ(VersionOf("other"), "");
}

}  // namespace
