// The game's settings screen: the credits only from the main menu, the language only when there
// is a choice, and the buttons left closing up.
#include "game/mf2_game_settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "core/strman.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/text/lang_manager.h"
#include "ui/ui_widget.h"

namespace {

using gameflow::UIPopup;
using ui::UIWidget;

std::string Panel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0, 0 }, Size = { 1, 1 }, Children = { " + children + " } }";
}

// A button 0.2 wide on the row at y 0.8.
std::string Button(const std::string& name, float x) {
  return "{ Name = '" + name + "', Pos = { " + std::to_string(x) + ", 0.8 }, Size = { 0.2, 0.1 } },";
}

// The settings screens over panels whose settings screen has the buttons given (of "Credits" at
// 0.1 and "Language" at 0.4, spanning 0.1 to 0.6), a fake application, and "mainmenu" and "game"
// states of the game flow.
class MF2GameSettingsTest : public WidgetTest {
 protected:
  static constexpr float kCreditsX = 0.1f;
  static constexpr float kLanguageX = 0.4f;
  static constexpr float kRowCentreX = 0.25f;  // a button alone in the middle of the span

  MF2GameSettingsTest() {
    for (const char* panel : {"language", "Profile", "CreateProfile", "Prompt", "YesNo"}) {
      dir_.Write("ui/" + Lower(panel) + ".ui", Panel(panel, ""));
    }
    dir_.Write("localization/readme.txt", "");
    flow_.AddState("mainmenu", std::make_unique<FakeGameState>(&trace_));
    flow_.AddState("game", std::make_unique<FakeGameState>(&trace_));
  }
  ~MF2GameSettingsTest() override {
    settings_.reset();
    popups_.HideAll(gameflow::PopupTiming::kImmediate, nullptr);
    // The framework's popup records point into the shell's popups: they go first.
    hom::HOMPopupManager::ResetInstance();
    app::ResetRunState();
    lang::LangManager::Rescan();
  }

  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  // The settings panel with these buttons, and the languages installed.
  void Start(const std::vector<std::string>& buttons, const std::vector<std::string>& languages) {
    std::string children;
    for (const std::string& button : buttons) children += Button(button, button == "Credits" ? kCreditsX : kLanguageX);
    dir_.Write("ui/settings.ui", Panel("Settings", children));
    for (const std::string& language : languages) {
      ASSERT_TRUE(lang::WriteStringTable("localization/" + language + ".bin", {{"GAME_TITLE", L"Manor"}}));
    }
    lang::LangManager::Rescan();
    settings_ = std::make_unique<MF2GameSettings>(popups_);
    settings_->Init();
  }

  // Opens the settings from the state of that name.
  UIPopup& OpenFrom(const std::string& state) {
    flow_.JumpToState(state);
    EXPECT_EQ(flow_.GetCurrentStateName(), state);
    settings_->ShowSettings();
    popups_.Update(0.0f);
    return *popups_.FindPopup("Settings");
  }

  // Where the button stands, or "hidden".
  static std::string Place(UIPopup& popup, const char* name) {
    UIWidget* button = popup.FindWidget(name);
    if (!button) return "missing";
    if (!button->IsVisible()) return "hidden";
    char line[16];
    std::snprintf(line, sizeof line, "%.2f", button->GetAbsolutePos().x);
    return line;
  }

  LogCapture log_;
  FakeGameApp app_{new FakeWindowHandler(1000, 500, 1000, 500)};
  gameflow::UIPopupManager& popups_ = gameflow::UIPopupManager::Instance();
  gameflow::GameFlowManager& flow_ = gameflow::GameFlowManager::Instance();
  FlowTrace trace_;
  std::unique_ptr<MF2GameSettings> settings_;
};

TEST_F(MF2GameSettingsTest, FromThePauseMenuTheCreditsAreGoneAndTheLanguageOnlyWithAChoiceClosingUp) {
  Start({"Credits", "Language"}, {"english", "german"});
  struct Case {
    const char* state;
    const char* credits;
    const char* language;
  };
  const Case cases[] = {
      {"game", "hidden", "0.25"},
      {"mainmenu", "0.10", "0.40"},
      {"game", "hidden", "0.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    UIPopup& popup = OpenFrom(c.state);
    EXPECT_EQ(Place(popup, "Credits"), c.credits);
    EXPECT_EQ(Place(popup, "Language"), c.language);
    popups_.HideAll(gameflow::PopupTiming::kImmediate, nullptr);
  }
}

TEST_F(MF2GameSettingsTest, WithOneLanguageTheLanguageButtonIsGoneAndTheCreditsCloseUp) {
  Start({"Credits", "Language"}, {"english"});
  UIPopup& fromGame = OpenFrom("game");
  EXPECT_EQ(Place(fromGame, "Credits"), "hidden");
  EXPECT_EQ(Place(fromGame, "Language"), "hidden");
  popups_.HideAll(gameflow::PopupTiming::kImmediate, nullptr);
  UIPopup& fromMenu = OpenFrom("mainmenu");
  EXPECT_EQ(Place(fromMenu, "Credits"), "0.25");
  EXPECT_EQ(Place(fromMenu, "Language"), "hidden");
}

TEST_F(MF2GameSettingsTest, APanelWithoutTheCreditsButtonArrangesTheLanguage) {
  Start({"Language"}, {"english", "german"});
  UIPopup& popup = OpenFrom("game");
  EXPECT_EQ(Place(popup, "Credits"), "missing");
  EXPECT_EQ(Place(popup, "Language"), "0.40") << "alone in its group, it spans only itself";
}

TEST_F(MF2GameSettingsTest, APanelWithoutTheLanguageButtonArrangesTheCredits) {
  Start({"Credits"}, {"english", "german"});
  UIPopup& popup = OpenFrom("mainmenu");
  EXPECT_EQ(Place(popup, "Language"), "missing");
  EXPECT_EQ(Place(popup, "Credits"), "0.10");
}

}  // namespace
