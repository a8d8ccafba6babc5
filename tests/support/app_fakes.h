#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/window_handler.h"

// A window handler with the sizes given and flags set by the test; display changes succeed.
class FakeWindowHandler : public WindowHandler {
 public:
  FakeWindowHandler(int windowWidth, int windowHeight, int desktopWidth, int desktopHeight);

  void SetActive(bool active, bool minimised) {
    active_ = active;
    minimised_ = minimised;
  }
  void SetSleepingInBackground(bool on) { backgroundSleep_ = on; }
  void SetWide(bool desktopWide, bool windowWide) {
    desktopWide_ = desktopWide;
    windowWide_ = windowWide;
  }

  bool GetDesktopMode(int* width, int* height, int* bitsPerPixel) override {
    return GetFullscreenMode(width, height, bitsPerPixel);
  }
  bool ChangeResolution(int, int, int) override { return true; }
  bool RestoreResolution() override { return true; }
  bool DestroyAppWindow() override { return true; }
};

// An application with a configuration map; counts draw-offset updates.
class FakeGameApp : public GameApp {
 public:
  // Takes ownership of the handler.
  explicit FakeGameApp(FakeWindowHandler* handler) : GameApp(std::unique_ptr<WindowHandler>(handler)) {}
  FakeWindowHandler* Handler() const { return static_cast<FakeWindowHandler*>(GetWindowHandler()); }
  int GetConfigInt(const char* key, int defaultValue) const override;
  std::string GetConfigString(const char* key, const std::string& defaultValue) const override;
  void SetGameRMS(std::unique_ptr<GameRMS> store);
  void UpdateDrawOffsets(bool fullScreen) override;

  std::map<std::string, int> config;
  std::map<std::string, std::string> textConfig;
  int drawOffsetUpdates = 0;
};
