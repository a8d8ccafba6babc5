#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"

class RecordingGraphics;

// A window handler with the sizes given and flags set by the test; display changes succeed.
// The window's operations are recorded in `calls`, in order: "show", "full screen", "windowed",
// "restore resolution", "prepare shutdown", "tick", "pace", "destroy" and
// "box <caption>|<text>" (UTF-8).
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
  void SetResolutionChanged(bool on) { resolutionChanged_ = on; }
  void SetMouseInside(bool on) { mouseInside_ = on; }
  // The desktop is portrait now.
  void SetPortrait(bool on) { portraitNow_ = on; }

  // Makes a RecordingGraphics of the back-buffer size with the answers below (the renderer's
  // shutdown deletes it), unless graphicsStarts is off.
  bool InitGraphics() override;
  bool DestroyAppWindow() override;
  bool Tick(float dt) override;
  bool PaceFrame() override;
  bool PrepareShutdown() override;
  void GetFrameSize(int* width, int* height) override;
  bool Show() override;
  void SetFullscreen(int, int) override;
  void SetWindowed(int, int) override;
  std::string GetSystemLanguage() override { return systemLanguage; }
  std::string GetUserFolder() override { return userFolder; }
  bool GetDesktopMode(int* width, int* height, int* bitsPerPixel) override {
    return GetFullscreenMode(width, height, bitsPerPixel);
  }
  bool ChangeResolution(int, int, int) override { return true; }
  bool RestoreResolution() override;
  void ShowMessageBox(const std::wstring& caption, const std::wstring& text) override;

  int frameWidth = 0;
  int frameHeight = 0;
  std::string systemLanguage = "english";
  std::string userFolder;
  // Above 0: the window closes (DestroyAppWindow) during that tick.
  int closeAfterTicks = 0;
  bool graphicsStarts = true;
  std::vector<bool> initWindowAnswers;
  bool largeRenderTargets = false;
  // The renderer InitGraphics made; null before.
  RecordingGraphics* graphics = nullptr;
  std::vector<std::string> calls;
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
  using GameApp::AdoptAchievements;
  void UpdateDrawOffsets(bool fullScreen) override;

  std::map<std::string, int> config;
  std::map<std::string, std::string> textConfig;
  int drawOffsetUpdates = 0;
};
