#pragma once
// The window and renderer a drawing benchmark runs on: an application whose window handler
// reports a 1366 × 768 window on a 1920 × 1080 desktop, and the real renderer over that window.
#include <memory>

#include "graphics/dx9/dx9_graphics.h"
#include "platform/win32/win32_window.h"

namespace benchmark {
class State;
}
class GameApp;

// The real renderer, the process's renderer (Graphics::Instance) while it lives: sprites and
// effects draw through the instance, and would draw nothing without it.
class BenchRenderer : public Dx9Graphics {
 public:
  BenchRenderer() { SetInstance(this); }
};

class BenchScreen {
 public:
  // Skips the benchmark (ready() false) without a display or device.
  explicit BenchScreen(benchmark::State& state);
  ~BenchScreen();
  BenchScreen(const BenchScreen&) = delete;
  BenchScreen& operator=(const BenchScreen&) = delete;

  bool ready() const { return ready_; }
  Dx9Graphics& graphics() { return graphics_; }

 private:
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<Win32Window> window_;
  BenchRenderer graphics_;
  bool ready_ = false;
};
