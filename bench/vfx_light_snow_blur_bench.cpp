// Frames of the screen effects a room shows over its picture, on the real renderer at 1366 × 768:
// the light map with four flickering lights (the lights drawn into the map, then the map laid
// over the screen), snow of three layers of 200 flakes (update and draw), and one blur capture
// of the whole screen at a quarter of its size with a 5 × 5 kernel (the capture and the
// processor's pass). Each iteration is one frame: begin, clear, the effect's work, end, present;
// only the effect's work is timed (CPU time per frame is the figure to read). The light and
// flake pictures are written to a temporary folder, the working folder while the bench runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/bench_frame.h"
#include "bench/support/bench_screen.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "platform/d3d9/d3d9_types.h"
#include "vfx/effects/vfx_blur.h"
#include "vfx/effects/vfx_lighting.h"
#include "vfx/effects/vfx_snow.h"

namespace {

constexpr float kEffectsBenchFrame = 1.0f / 60.0f;

// "glow.png" (256 × 256) and "flake.png" (16 × 16) in a fresh folder, the working folder while it
// lives.
class EffectsBenchFolder : public BenchFolder {
 public:
  EffectsBenchFolder() : BenchFolder("vfx_effects_bench") {
    if (!ready()) return;
    WriteFadingDisc("glow.png", 256);
    WriteFadingDisc("flake.png", 16);
  }
};

void BM_LightingFourFlickeringLights(benchmark::State& state) {
  BenchScreen screen(state);
  EffectsBenchFolder folder;
  if (!screen.ready() || !folder.ready()) return;
  vfx::LightingScene scene;
  scene.Init(2048, 1024, 16);
  if (!scene.GetTarget()) {
    state.SkipWithError("no render target for the light map");
    return;
  }
  for (int i = 0; i < 4; ++i) {
    vfx::LightingScene::LIGHT* light =
        scene.AddLight("glow.png", Vec2(0.2f + 0.2f * static_cast<float>(i), 0.5f), 0xFFFFE0C0u);
    light->flicker = true;
    light->flickerSpeed = 3.0f;
    light->flickerAmount = 0.2f;
  }
  for (auto _ : state) {
    TimedFrame(state, screen.graphics(), 0xFF405060u, [&] {
      scene.RenderLights(Vec2(0.0f, 0.0f), 1.0f);
      scene.Composite();
    });
  }
  state.counters["lit"] = scene.GetLights().front()->size.x > 0.0f ? 1 : 0;
}
BENCHMARK(BM_LightingFourFlickeringLights)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SnowThreeLayersOf200(benchmark::State& state) {
  BenchScreen screen(state);
  EffectsBenchFolder folder;
  if (!screen.ready() || !folder.ready()) return;
  vfx::VFXSnow snow;
  snow.SetWind(Vec2(0.2f, 0.05f));
  for (int i = 0; i < 3; ++i) snow.AddLayer("flake.png", 200, 0.5f, 1.0f);
  for (auto _ : state) {
    TimedFrame(state, screen.graphics(), 0xFF405060u, [&] {
      snow.Update(kEffectsBenchFrame);
      snow.Render(Vec2(0.0f, 0.0f), 1.0f);
    });
  }
  int live = 0;
  for (const auto& layer : snow.GetLayers()) live += layer->GetLiveCount();
  state.counters["flakes"] = live;
}
BENCHMARK(BM_SnowThreeLayersOf200)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_BlurCaptureQuarterScreenKernel5(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  vfx::InstallBlurRoutine();
  vfx::VFXBlur blur;
  blur.Init(static_cast<int>(g_screen.width), static_cast<int>(g_screen.height), 32, 0.25f, 5);
  if (!blur.GetTarget()) {
    state.SkipWithError("no render target for the blur");
    return;
  }
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeGradientQuad(Vec2(0.0f, 0.0f), Vec2(blur.GetScale(), blur.GetScale()), Vec2(0.0f, 0.0f),
                                     Vec2(1.0f, 1.0f), 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, vertices);
  for (auto _ : state) {
    TimedFrame(state, screen.graphics(), 0xFF405060u, [&] {
      if (blur.BeginCapture(0u)) {
        screen.graphics().SetTexture(0, nullptr);
        screen.graphics().DrawVertices(vertices, count, kPrimitiveTriangles);
        blur.EndCapture();
      }
    });
  }
  state.counters["valid"] = blur.IsStale() ? 0 : 1;
}
BENCHMARK(BM_BlurCaptureQuarterScreenKernel5)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
