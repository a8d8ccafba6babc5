#include <memory>

#include "app/credit_state.h"
#include "app/game_app.h"
#include "app/game_flow_manager.h"
#include "app/ui_state.h"
#include "graphics/abstract_camera.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kMainMenuState = "MainMenu";
constexpr const char* kMainMenuPanel = "ui/main_menu.ui";
constexpr const char* kCreditsState = "credits";

// The default credits go back to the menu through a fade.
class DefaultCreditState : public CreditState {
 public:
  using CreditState::CreditState;
  void OnReturnClicked() override {
    gameflow::GameFlowManager::Instance().SwitchState("fade", kMainMenuState, "", nullptr);
  }
};

}  // namespace

void GameApp::CreateStates() {
  if (!UsesDefaultMenu()) return;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* menu = dynamic_cast<gameflow::UIState*>(flow.Find(kMainMenuState));
  if (!menu) {
    menu = static_cast<gameflow::UIState*>(flow.AddState(
        kMainMenuState, std::make_unique<gameflow::UIState>(camera_.get(), kMainMenuPanel, "", "")));
  }
  if (menu) {
    menu->AttachPopup("HIGHSCORE", "createprofile", nullptr, nullptr);
    menu->SetWidgetCallback(
        "QUIT_GAME", [this](int, ui::UIWidget*) { if (!HandleQuitButton()) Quit(); }, ui::UIWidget::kEventLmbRelease);
  }
  flow.AddState(kCreditsState, std::make_unique<DefaultCreditState>(camera_.get()));
}
