// Frames of the two vertex grids the game runs every frame while they show: a 50 × 50 alpha
// grid whose eight zones move every frame (so its alphas are recomputed every frame, as the
// light scene's do) and the 30 × 30 swirl of the screen transition over a captured screen.
// Each iteration is one frame on the real renderer at 1366 × 768: begin, clear, update and draw
// the grid, end, present. The time reported is the main thread's CPU time of the grid's update
// and draw per frame; the frame around it (clear, present) is not timed, and a fixed frame count
// keeps the untimed presents from stretching the run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "platform/d3d9/d3d9_types.h"
#include "platform/win32/win32_window.h"
#include "vfx/effects/vfx_vertgrid.h"

namespace {

constexpr float kGridBenchFrame = 1.0f / 60.0f;

class GridBenchWindowHandler : public WindowHandler {
 public:
  GridBenchWindowHandler() {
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

class GridBenchApp : public GameApp {
 public:
  GridBenchApp() : GameApp(std::make_unique<GridBenchWindowHandler>()) {}
  int GetConfigInt(const char*, int defaultValue) const override { return defaultValue; }
  std::string GetConfigString(const char*, const std::string& defaultValue) const override {
    return defaultValue;
  }
};

// The window and renderer one benchmark draws with; ready() is false (and the benchmark skipped)
// without a display or device.
class GridBenchScreen {
 public:
  explicit GridBenchScreen(benchmark::State& state) {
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
  bool ready() const { return ready_; }
  Dx9Graphics& graphics() { return graphics_; }

  // One frame around the draw, which alone is timed.
  template <typename Draw>
  void Frame(benchmark::State& state, Draw draw) {
    state.PauseTiming();
    graphics_.BeginScene();
    graphics_.Clear(0xFF000000u, 1.0f, 0, D3DCLEAR_TARGET, false, false);
    state.ResumeTiming();
    draw();
    state.PauseTiming();
    graphics_.EndScene();
    graphics_.Present();
    state.ResumeTiming();
  }

 private:
  GridBenchApp app_;
  std::unique_ptr<Win32Window> window_;
  Dx9Graphics graphics_;
  bool ready_ = false;
};

void BM_AlphaGridEightMovingZones50x50(benchmark::State& state) {
  GridBenchScreen screen(state);
  if (!screen.ready()) return;
  vfx::VFXAlphaGrid grid;
  grid.SetGridSize(50, 50);
  grid.SetColour(Vec4(0.0f, 0.0f, 0.0f, 0.8f));
  vfx::VFXAlphaGrid::ALPHA_ZONE* zones[8];
  for (int i = 0; i < 8; ++i) zones[i] = grid.AddZone(Vec2(0.5f, 0.5f), 0.08f, 0.5f);
  float time = 0.0f;
  for (auto _ : state) {
    time += kGridBenchFrame;
    for (int i = 0; i < 8; ++i) {
      const float angle = time + static_cast<float>(i) * 0.785f;
      zones[i]->position = Vec2(0.5f + 0.3f * std::cos(angle), 0.5f + 0.3f * std::sin(angle));
    }
    grid.SetDirty();
    screen.Frame(state, [&] {
      grid.Update(kGridBenchFrame);
      grid.SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
      grid.Render(Vec2(0.0f, 0.0f), 1.0f);
    });
  }
}
BENCHMARK(BM_AlphaGridEightMovingZones50x50)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SwirlGrid30x30(benchmark::State& state) {
  GridBenchScreen screen(state);
  if (!screen.ready()) return;
  ImageCache* capture = AcquireImageCache(2048, 1024, 32, "vfx_vertgrid_bench", "BM_SwirlGrid30x30", __LINE__);
  vfx::VFXSwirlGrid grid;
  grid.SetGridSize(30, 30);
  grid.SetMaxAngle(540.0f);
  grid.Update(0.0f);
  const Vec2 used(1366.0f / 2048.0f, 768.0f / 1024.0f);
  for (auto _ : state) {
    // The swirl runs its second over and over.
    if (grid.GetCounter().IsDone()) grid.GetCounter() = math::Counter(1.0f);
    screen.Frame(state, [&] {
      grid.Update(kGridBenchFrame);
      grid.SetImageCache(capture, Vec2(0.0f, 0.0f), used);
      grid.Render(Vec2(0.0f, 0.0f), 1.0f);
    });
  }
  if (capture) ReleaseImageCache(capture);
}
BENCHMARK(BM_SwirlGrid30x30)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
