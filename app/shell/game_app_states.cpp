#include <functional>
#include <memory>
#include <utility>

#include "app/screens/achievements.h"
#include "app/screens/credit_state.h"
#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/screens/game_settings.h"
#include "app/flow/ui_state.h"
#include "app/save/game_rms.h"
#include "graphics/abstract_camera.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kMainMenuState = "MainMenu";
constexpr const char* kMainMenuPanel = "ui/main_menu.ui";
constexpr const char* kCreditsState = "credits";
constexpr const char* kPlayerNameWidget = "PlayerName";
// The greeting before the name: it shows only while there is a name to follow it.
constexpr const char* kGreetingWidget = "Welcome_txt";
// The panels that show the build version, and their widget for it.
constexpr const char* kVersionPanels[] = {"main_menu", "credits"};
constexpr const char* kVersionWidget = "Version";

// The default credits open from the settings screen: their return button goes back to the menu
// through a random transition, and the settings open again there.
class DefaultCreditState : public CreditState {
 public:
  DefaultCreditState(camera::AbstractCamera* camera, std::function<void()> onReturn)
      : CreditState(camera), onReturn_(std::move(onReturn)) {}
  void OnReturnClicked() override { onReturn_(); }

 private:
  std::function<void()> onReturn_;
};

// The default main menu greets the current player by name, and greets no one before a player
// exists. The player is created, chosen or deleted on screens over the menu, so the name is
// compared each frame and set when it changed.
class DefaultMainMenuState : public gameflow::UIState {
 public:
  explicit DefaultMainMenuState(camera::AbstractCamera* camera) : UIState(camera, kMainMenuPanel, "", "") {}

  bool OnEntered() override {
    shown_ = false;
    ShowPlayerName();
    return UIState::OnEntered();
  }
  bool Update(float dt) override {
    ShowPlayerName();
    return UIState::Update(dt);
  }

 private:
  void ShowPlayerName() {
    GameRMS* store = GameRMS::Instance();
    const std::string name = store ? store->GetCurrentProfileName() : std::string();
    if (shown_ && name == shownName_) return;
    ui::UIWidget* widget = nullptr;
    ui::UIWidget* greeting = nullptr;
    for (ui::UIWidget* panel : GetPanels()) {
      if (panel && (widget = panel->FindWidget(kPlayerNameWidget))) {
        greeting = panel->FindWidget(kGreetingWidget);
        break;
      }
    }
    if (!widget) return;
    widget->SetText(name);
    if (greeting) greeting->SetVisible(!name.empty());
    shownName_ = name;
    shown_ = true;
  }

  std::string shownName_;
  bool shown_ = false;
};

}  // namespace

void GameApp::CreateStates() {
  StartSettings();
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (UsesDefaultMenu()) {
    // The game may have registered a menu of its own under the name; it gets the bindings.
    if (!flow.Find(kMainMenuState)) {
      flow.AddState(kMainMenuState, std::make_unique<DefaultMainMenuState>(camera_.get()));
    }
    if (auto* menu = dynamic_cast<gameflow::UIState*>(flow.Find(kMainMenuState))) BindMainMenu(*menu);
  }
  if (flow.Find(kCreditsState)) return;
  // A game with a menu of its own registers it under the same name, after these screens: the
  // credits look it up when they return.
  flow.AddState(kCreditsState, std::make_unique<DefaultCreditState>(camera_.get(), [this] {
                  gameflow::GameFlowManager& states = gameflow::GameFlowManager::Instance();
                  if (auto* menu = dynamic_cast<gameflow::UIState*>(states.Find(kMainMenuState))) {
                    menu->RunOnNextEntry([this] {
                      if (settings_) settings_->ShowSettings();
                    });
                  }
                  states.SwitchState("", kMainMenuState, "", nullptr);
                }));
}

void GameApp::GetVersionText(int major, int minor) {
  for (const char* name : kVersionPanels) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(name);
    ui::UIWidget* version = panel ? panel->FindWidget(kVersionWidget) : nullptr;
    if (version) version->SetTextF("Build version %i.%i", major, minor);
  }
}

void GameApp::BindMainMenu(gameflow::UIState& menu) {
  const int release = ui::UIWidget::kEventLmbRelease;
  menu.AttachPopup("HIGHSCORE", GameSettings::kCreateProfilePopup, nullptr, nullptr);
  menu.SetWidgetCallback("SETTINGS", [this](int, ui::UIWidget*) { if (settings_) settings_->ShowSettings(); }, release);
  menu.SetWidgetCallback("CHANGE_USER", [this](int, ui::UIWidget*) { if (settings_) settings_->ShowProfiles(); }, release);
  menu.SetWidgetCallback(
      "QUIT_GAME",
      [this](int, ui::UIWidget*) {
        if (!HandleQuitButton() && settings_) settings_->ConfirmQuit();
      },
      release);
  if (achievements_) {
    menu.SetWidgetCallback("ACHIEVEMENTS", [this](int, ui::UIWidget*) { achievements_->ShowList(); }, release);
  }
}
