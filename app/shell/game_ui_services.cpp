#include "app/shell/game_ui_services.h"

#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_progress.h"
#include "ui/ui_widget.h"

namespace {

// The loading panel's progress bar.
constexpr const char* kLoadingProgress = "LoadingProgress";

}  // namespace

GameUIServices& GameUIServices::Instance() {
  static GameUIServices services;
  return services;
}

void GameUIServices::LoadLoadingPanel(const std::string& file) {
  ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel(file);
  loadingPanelName_ = panel ? panel->GetName() : "";
}

ui::UIWidget* GameUIServices::LoadingPanel() const {
  return loadingPanelName_.empty() ? nullptr : ui::UIManager::Instance().FindPanel(loadingPanelName_);
}

void GameUIServices::HideLoadingPanel() {
  if (ui::UIWidget* panel = LoadingPanel()) panel->SetVisible(false);
}

void GameUIServices::DrawLoadingPanel(float progress) {
  ui::UIWidget* panel = LoadingPanel();
  if (!panel) return;
  if (auto* bar = dynamic_cast<ui::UIProgress*>(panel->FindProgress(kLoadingProgress))) bar->SetProgress(progress, true);
  panel->Render(true);
}

void GameUIServices::DeletePanels() {
  ui::UIManager::Instance().RemoveAllPanels();
  loadingPanelName_.clear();
}

void GameUIServices::GetViewport(Vec2* min, Vec2* max) {
  float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
  WindowHandler* window = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  if (window) window->GetViewport(&left, &top, &right, &bottom);
  *min = Vec2(left, top);
  *max = Vec2(right, bottom);
}

void GameUIServices::AddShutdownCallback(ShutdownCallback callback) {
  if (GameApp::Current) GameApp::Current->AddShutdownCallback(callback, true);
}

void GameUIServices::RemoveShutdownCallback(ShutdownCallback callback) {
  if (GameApp::Current) GameApp::Current->RemoveShutdownCallback(callback);
}

void InstallGameUIServices() {
  GameUIServices& services = GameUIServices::Instance();
  ui::UIHost::Install(&services);
  UINotifyAppHost::Install(&services);
}

void UninstallGameUIServices() {
  GameUIServices& services = GameUIServices::Instance();
  if (ui::UIHost::Current() == &services) ui::UIHost::Install(nullptr);
  if (UINotifyAppHost::Current() == &services) UINotifyAppHost::Install(nullptr);
}
