/*
 * Joins the game flow and the UI manager through one shared object. Calls from the flow are
 * forwarded to the UI manager, while the viewport is answered from the current application's
 * window handler. Installing registers the object in both roles, and uninstalling withdraws each
 * role only where it is still held.
 */
#include "app/game_ui_services.h"

#include "app/game_app.h"
#include "app/window_handler.h"
#include "ui/ui_manager.h"

GameUIServices& GameUIServices::Instance() {
  static GameUIServices services;
  return services;
}

void GameUIServices::Update(float dt) { ui::UIManager::Instance().Update(dt); }

void GameUIServices::SetLanguage(const std::string& language) { ui::UIManager::Instance().SetLanguage(language); }

void GameUIServices::ReleaseCapture() { ui::UIManager::Instance().ReleaseCapture(nullptr); }

void GameUIServices::SetInputEnabled(bool on) { ui::UIManager::Instance().SetInputEnabled(on); }

void GameUIServices::GetViewport(Vec2* min, Vec2* max) {
  // These corners stand when there is no window handler. Both output pointers are written in
  // either case, so neither may be null.
  float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
  WindowHandler* window = GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
  if (window) window->GetViewport(&left, &top, &right, &bottom);
  *min = Vec2(left, top);
  *max = Vec2(right, bottom);
}

void InstallGameUIServices() {
  GameUIServices& services = GameUIServices::Instance();
  gameflow::UIService::Install(&services);
  ui::UIHost::Install(&services);
}

void UninstallGameUIServices() {
  GameUIServices& services = GameUIServices::Instance();
  if (gameflow::UIService::Current() == &services) gameflow::UIService::Install(nullptr);
  if (ui::UIHost::Current() == &services) ui::UIHost::Install(nullptr);
}
