#include "app/shell/game_scrolling_host.h"

#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"
#include "ui/input/mouse_manager.h"

GameScrollingHost& GameScrollingHost::Instance() {
  static GameScrollingHost host;
  return host;
}

Vec2 GameScrollingHost::GetMousePosition() {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  return pointer ? pointer->position : Vec2(0.0f, 0.0f);
}

bool GameScrollingHost::IsFullScreen4x3() {
  GameApp* app = GameApp::Current;
  WindowHandler* window = app ? app->GetWindowHandler() : nullptr;
  return window && app->IsFullScreen() && !window->IsDesktopWide() && window->IsWindowWide();
}
