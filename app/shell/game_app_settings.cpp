// The application's part of the settings screens: making them and the window's display-mode keys.
#include "app/shell/game_app.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"

std::unique_ptr<GameSettings> GameApp::CreateSettings() {
  return std::make_unique<GameSettings>(gameflow::UIPopupManager::Instance());
}

GameSettings* GameApp::StartSettings() {
  settings_ = CreateSettings();
  if (settings_) settings_->Init();
  return settings_.get();
}

void GameApp::UpdateSettings() {
  if (running_ && settings_ && settings_->CanChangeDisplayMode()) settings_->ApplyFullscreenCheckBox();
}

void GameApp::ReapplyDisplayMode() {
  if (settings_) settings_->ReapplyDisplayMode();
}
