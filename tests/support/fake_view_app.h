#pragma once

#include <memory>

#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "core/vec.h"
#include "tests/support/app_fakes.h"

// A window whose visible part of the game area is the viewport the test sets.
class ViewportWindowHandler : public FakeWindowHandler {
 public:
  using FakeWindowHandler::FakeWindowHandler;
  void GetViewport(float* left, float* top, float* right, float* bottom) override {
    *left = viewMin.x;
    *top = viewMin.y;
    *right = viewMax.x;
    *bottom = viewMax.y;
  }

  Vec2 viewMin{0.0f, 0.0f};
  Vec2 viewMax{1.0f, 1.0f};
};

// Settings screens that register no panels: only their display-mode event is wanted.
class EventOnlySettings : public GameSettings {
 public:
  using GameSettings::GameSettings;
  void Init() override {}
};

// The application while it lives, over a ViewportWindowHandler, with its settings started.
// ChangeViewport stands for a new window size: the viewport changes and the settings apply the
// display mode again, which announces the change.
class ViewportApp : public FakeGameApp {
 public:
  ViewportApp() : FakeGameApp(new ViewportWindowHandler(1024, 512, 1920, 1080)) { StartSettings(); }
  std::unique_ptr<GameSettings> CreateSettings() override {
    return std::make_unique<EventOnlySettings>(gameflow::UIPopupManager::Instance());
  }
  ViewportWindowHandler& Window() const { return *static_cast<ViewportWindowHandler*>(GetWindowHandler()); }
  void ChangeViewport(const Vec2& min, const Vec2& max) {
    Window().viewMin = min;
    Window().viewMax = max;
    GetSettings()->ReapplyDisplayMode();
  }
};
