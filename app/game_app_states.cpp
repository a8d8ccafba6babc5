/*
 * Starts the settings and, where the application uses the default menu, registers the main menu
 * and credits screens and binds the menu's buttons. A menu state that is already registered is
 * reused and just receives the bindings. The callbacks capture the application and look up its
 * settings when they run, so they must not outlive it.
 */
#include <functional>
#include <memory>
#include <utility>

#include "app/achievements.h"
#include "app/credit_state.h"
#include "app/game_app.h"
#include "app/game_flow_manager.h"
#include "app/game_settings.h"
#include "app/ui_state.h"
#include "graphics/abstract_camera.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kMainMenuState = "MainMenu";
constexpr const char* kMainMenuPanel = "ui/main_menu.ui";
constexpr const char* kCreditsState = "credits";

// The default credits open from the settings screen: their return button goes back to the menu
// through a random transition and shows the settings again.
class DefaultCreditState : public CreditState {
 public:
  DefaultCreditState(camera::AbstractCamera* camera, std::function<void()> showSettings)
      : CreditState(camera), showSettings_(std::move(showSettings)) {}
  void OnReturnClicked() override {
    // The completion captures this state, which therefore has to live until the transition has run
    // it.
    gameflow::GameFlowManager::Instance().SwitchState(
        "", kMainMenuState, "", [this](gameflow::GameTransition*) { showSettings_(); });
  }

 private:
  std::function<void()> showSettings_;
};

}  // namespace

void GameApp::CreateStates() {
  StartSettings();
  if (!UsesDefaultMenu()) return;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* menu = dynamic_cast<gameflow::UIState*>(flow.Find(kMainMenuState));
  // The cast gives null both when no state has the name and when that state is not a UIState; in
  // either case a default menu is added.
  if (!menu) {
    menu = static_cast<gameflow::UIState*>(flow.AddState(
        kMainMenuState, std::make_unique<gameflow::UIState>(camera_.get(), kMainMenuPanel, "", "")));
  }
  if (menu) BindMainMenu(*menu);
  flow.AddState(kCreditsState, std::make_unique<DefaultCreditState>(camera_.get(), [this] {
                  if (settings_) settings_->ShowSettings();
                }));
}

void GameApp::BindMainMenu(gameflow::UIState& menu) {
  const int release = ui::UIWidget::kEventLmbRelease;
  menu.AttachPopup("HIGHSCORE", GameSettings::kCreateProfilePopup, nullptr, nullptr);
  menu.SetWidgetCallback("SETTINGS", [this](int, ui::UIWidget*) { if (settings_) settings_->ShowSettings(); }, release);
  menu.SetWidgetCallback("CHANGE_USER", [this](int, ui::UIWidget*) { if (settings_) settings_->ShowProfiles(); }, release);
  menu.SetWidgetCallback(
      "QUIT_GAME",
      [this](int, ui::UIWidget*) {
        // HandleQuitButton is asked first, and the confirmation appears only when it returns
        // false.
        if (!HandleQuitButton() && settings_) settings_->ConfirmQuit();
      },
      release);
  // Tested while binding, not on the click: achievements created later get no button callback, and
  // the object bound here must live as long as the button can be clicked.
  if (achievements_) {
    menu.SetWidgetCallback("ACHIEVEMENTS", [this](int, ui::UIWidget*) { achievements_->ShowList(); }, release);
  }
}
