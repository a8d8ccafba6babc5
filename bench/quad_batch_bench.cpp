#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "platform/d3d9/d3d9_types.h"
#include "platform/win32/win32_window.h"

namespace {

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

class BenchApp : public GameApp {
 public:
  BenchApp() : GameApp(std::make_unique<BenchWindowHandler>()) {}
  int GetConfigInt(const char*, int defaultValue) const override { return defaultValue; }
  std::string GetConfigString(const char*, const std::string& defaultValue) const override {
    return defaultValue;
  }
};

// One frame of 5,000 quads built with MakeQuad and drawn through DrawVertices in batches of
// 1,000 quads. Untextured: texture objects arrive with the drawing layer.
void BM_FrameOf5000Quads(benchmark::State& state) {
  if (!Win32Window::InitVideo()) {
    state.SkipWithError("no display");
    return;
  }
  BenchApp app;
  std::unique_ptr<Win32Window> window(Win32Window::Create("bench", 1366, 768));
  Dx9Graphics graphics;
  graphics.SetWindowHandle(window.get());
  if (!graphics.Init() || !graphics.InitWindow(1366, 768, true)) {
    state.SkipWithError("no device");
    return;
  }
  constexpr int kQuads = 5000;
  constexpr int kBatch = 1000;
  std::vector<ScreenVertex> batch(kBatch * 6);
  for (auto _ : state) {
    graphics.BeginScene();
    graphics.Clear(0xFF000000u, 1.0f, 0, D3DCLEAR_TARGET, false, false);
    for (int first = 0; first < kQuads; first += kBatch) {
      for (int i = 0; i < kBatch; ++i) {
        const float x = static_cast<float>((first + i) % 100) * 0.01f;
        const float y = static_cast<float>((first + i) / 100) * 0.02f;
        MakeQuad({x, y}, {0.02f, 0.03f}, {0, 0}, {1, 1}, 0x80FFFFFFu, &batch[i * 6]);
      }
      graphics.DrawVertices(batch.data(), kBatch * 6, kPrimitiveTriangles);
    }
    graphics.EndScene();
    graphics.Present();
  }
  state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_FrameOf5000Quads)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_MakeQuad5000(benchmark::State& state) {
  UpdateScreenGlobals(1366, 768);
  std::vector<ScreenVertex> vertices(5000 * 6);
  for (auto _ : state) {
    for (int i = 0; i < 5000; ++i) {
      MakeQuad({(i % 100) * 0.01f, (i / 100) * 0.02f}, {0.02f, 0.03f}, {0, 0}, {1, 1}, 0xFFFFFFFFu,
               &vertices[i * 6]);
    }
    benchmark::DoNotOptimize(vertices.data());
  }
}
BENCHMARK(BM_MakeQuad5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
