/*
 * Brings up the video system, a window and the device in that order, and stops at the first
 * failure with ready_ still false and the benchmark skipped. The application is made before them,
 * with a window handler that answers with fixed sizes and settings that keep their defaults.
 */
#include "bench/support/bench_screen.h"

#include <benchmark/benchmark.h>

#include <string>

#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"

namespace {

// Mode changes report success without touching the display, so the machine's desktop stays as it
// was.
class BenchWindowHandler : public WindowHandler {
 public:
  BenchWindowHandler() {
    windowWidth_ = backBufferWidth_ = 1366;
    windowHeight_ = backBufferHeight_ = 768;
    desktopWidth_ = 1920;
    desktopHeight_ = 1080;
  }
  bool GetDesktopMode(int* width, int* height, int* bitsPerPixel) override {
    return GetFullscreenMode(width, height, bitsPerPixel);
  }
  bool ChangeResolution(int, int, int) override { return true; }
  bool RestoreResolution() override { return true; }
  bool DestroyAppWindow() override { return true; }
};

// Every setting at its default: a benchmark measures the code, not a player's choices.
class BenchApp : public GameApp {
 public:
  BenchApp() : GameApp(std::make_unique<BenchWindowHandler>()) {}
  int GetConfigInt(const char*, int defaultValue) const override { return defaultValue; }
  std::string GetConfigString(const char*, const std::string& defaultValue) const override {
    return defaultValue;
  }
};

}  // namespace

BenchScreen::BenchScreen(benchmark::State& state) : app_(std::make_unique<BenchApp>()) {
  if (!Win32Window::InitVideo()) {
    state.SkipWithError("no display");
    return;
  }
  window_.reset(Win32Window::Create("bench", 1366, 768));
  graphics_.SetWindowHandle(window_.get());
  if (!graphics_.Init() || !graphics_.InitWindow(1366, 768, true)) {
    state.SkipWithError("no device");
    return;
  }
  ready_ = true;
}

// Defined here because the header only declares GameApp, and unique_ptr needs the whole type to
// delete it.
BenchScreen::~BenchScreen() = default;
