/*
 * Connects the pause menu's buttons to their actions and refreshes its popup options and layout
 * each time it is asked to open. BindWidgets hooks up the buttons and enters them in an
 * auto-arrange group; CanOpen later shows or hides the achievements button and arranges that group
 * again. Settings, help and achievements are opened first and the menu closes after them, while
 * leaving for the main menu closes every visible popup.
 */
#include "game/mf2_pause_ui.h"

#include <strings.h>

#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/screens/achievements.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_profile.h"
#include "hom/popups/hom_help_screen.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/states/hom_game_state.h"
#include "ui/ui_autoarrange.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kPauseResumeButton = "button1";
constexpr const char* kPauseSettingsButton = "button2";
constexpr const char* kPauseMainMenuButton = "button4";
constexpr const char* kPauseAchievementsButton = "button5";
constexpr const char* kPauseMainMenuState = "mainmenu";
constexpr const char* kPauseTransition = "fade";
// The menu gives way to any other popup and never waits behind one.
constexpr int kPauseMenuLevel = -1;

// Every popup still shown closes through its own close handler.
void ClosePopupsShown() {
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  // Names are collected before anything closes, so a close that changes the shell's popup list
  // cannot upset the loop over it.
  std::vector<std::string> shown;
  for (const auto& popup : popups.GetShell().GetPopups()) {
    if (popup->IsVisible()) shown.push_back(popup->GetName());
  }
  for (const std::string& name : shown) popups.ClosePopup(name, gameflow::PopupTiming::kAnimated);
}

}  // namespace

bool MF2PauseUI::CanOpen(const std::string& /*text*/, void* /*argument*/) {
  if (gameflow::UIPopup* popup = GetPopup()) {
    popup->SetLevel(kPauseMenuLevel);
    popup->SetMode(gameflow::UIPopup::kModeDrop);
    popup->SetBackKey(gameflow::BackKey::kCloses);
  }
  if (ui::UIWidget* button = achievementsButton_.Get()) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    // Shown without a store or with a value below 1, so a stored 0 shows the button and a 1 hides
    // it.
    button->SetVisible(!store || store->GetProfileValue(profile::kAchievementsOff) < 1);
  }
  // Has to follow the visibility change, or the layout would still be that of the previous
  // opening.
  ui::UIAutoArrange::Instance().Arrange(kName);
  return true;
}

void MF2PauseUI::BindWidgets(ui::UIWidget* panel) {
  struct Binding {
    const char* name;
    void (MF2PauseUI::*press)();
  };
  // The order here is the order in which the buttons join the arrange group, which puts help
  // between settings and main menu.
  const Binding bindings[] = {{kPauseResumeButton, &MF2PauseUI::Close},
                              {kPauseSettingsButton, &MF2PauseUI::OpenSettings},
                              {kHelpButton, &MF2PauseUI::OpenHelp},
                              {kPauseMainMenuButton, &MF2PauseUI::LeaveToMainMenu},
                              {kPauseAchievementsButton, &MF2PauseUI::OpenAchievements}};
  ui::UIAutoArrange& arrange = ui::UIAutoArrange::Instance();
  arrange.AddGroup(kName, ui::UIAutoArrange::kMiddle, ui::UIAutoArrange::kVertical);
  std::vector<ui::UIWidget*> buttons;
  for (const Binding& binding : bindings) {
    ui::UIWidget* button = panel->FindWidget(binding.name);
    // A panel may lack a button; the rest are still bound and arranged.
    if (!button) continue;
    // A copy of the member pointer for the lambda to keep, since the table is gone once this
    // method returns. The lambda also holds this, so the menu must outlive the button's callbacks.
    const auto press = binding.press;
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this, press](int, ui::UIWidget*) { (this->*press)(); });
    buttons.push_back(button);
  }
  achievementsButton_ = panel->FindWidget(kPauseAchievementsButton);
  arrange.AddWidgets(kName, buttons, true);
}

void MF2PauseUI::OpenSettings() {
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  popups.OpenPopup(GameSettings::kSettingsPopup, gameflow::PopupLayer::kNormal, gameflow::PopupTiming::kAnimated);
  gameflow::UIPopup* screen = popups.GetShell().FindPopup(GameSettings::kSettingsPopup);
  GameSettings* settings = GameApp::Current ? GameApp::Current->GetSettings() : nullptr;
  // The screen is looked up after the open call and set up only when both it and the app's
  // settings exist; the pause menu closes either way.
  if (screen && settings) settings->InitSettingsScreen(screen, false);
  Close();
}

void MF2PauseUI::OpenHelp() {
  if (hom::HOMHelpScreen* help = hom::HOMHelpScreen::Instance()) help->ShowFirst();
  Close();
}

void MF2PauseUI::LeaveToMainMenu() {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* game = dynamic_cast<HOMGameState*>(flow.GetCurrentState());
  // Both the class and the state name must match, ignoring case; any other state takes the plain
  // fade below.
  if (game && strcasecmp(flow.GetCurrentStateName().c_str(), MF2GameState::kName) == 0) {
    // The game screen's own leave request saves the player's progress and lets the room go.
    game->GoToState(kPauseMainMenuState, -1.0f, HOMGameState::ClosePopups::kNo);
  } else {
    flow.SwitchState(kPauseTransition, kPauseMainMenuState, "", nullptr);
  }
  // Serves both routes, which is why the game's request is told not to close popups. This menu is
  // among those shown, so it needs no Close of its own.
  ClosePopupsShown();
}

void MF2PauseUI::OpenAchievements() {
  if (Achievements* achievements = GameApp::CurrentAchievements()) {
    achievements->ShowList();
  }
  Close();
}
