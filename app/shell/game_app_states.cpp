#include <functional>
#include <memory>
#include <utility>

#include "app/screens/achievements.h"
#include "app/screens/credit_state.h"
#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/screens/game_settings.h"
#include "app/flow/ui_state.h"
#include "graphics/abstract_camera.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kMainMenuState = "MainMenu";
constexpr const char* kMainMenuPanel = "ui/main_menu.ui";
constexpr const char* kCreditsState = "credits";

// The default main menu. It can be asked to run a step the next time it is entered: a popup
// cannot open while the screens are being switched, so a screen that returns to the menu with a
// popup open asks for it here.
class DefaultMainMenuState : public gameflow::UIState {
 public:
  using UIState::UIState;
  void RunOnNextEntry(std::function<void()> step) { onEntry_ = std::move(step); }
  bool OnEntered() override {
    if (onEntry_) std::exchange(onEntry_, nullptr)();
    return UIState::OnEntered();
  }

 private:
  std::function<void()> onEntry_;
};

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

}  // namespace

void GameApp::CreateStates() {
  StartSettings();
  if (!UsesDefaultMenu()) return;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* menu = dynamic_cast<DefaultMainMenuState*>(flow.Find(kMainMenuState));
  if (!menu) {
    menu = static_cast<DefaultMainMenuState*>(flow.AddState(
        kMainMenuState, std::make_unique<DefaultMainMenuState>(camera_.get(), kMainMenuPanel, "", "")));
  }
  if (!menu) return;
  BindMainMenu(*menu);
  flow.AddState(kCreditsState, std::make_unique<DefaultCreditState>(camera_.get(), [this, menu] {
                  menu->RunOnNextEntry([this] {
                    if (settings_) settings_->ShowSettings();
                  });
                  gameflow::GameFlowManager::Instance().SwitchState("", kMainMenuState, "", nullptr);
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
        if (!HandleQuitButton() && settings_) settings_->ConfirmQuit();
      },
      release);
  if (achievements_) {
    menu.SetWidgetCallback("ACHIEVEMENTS", [this](int, ui::UIWidget*) { achievements_->ShowList(); }, release);
  }
}
