// Frames of a room's water: a 60 × 60 ripple grid over the whole screen with one disturbance per
// frame, on the real renderer at 1366 × 768. Each iteration is one frame: the grid updates, the
// background is captured into its render target and the refracting mesh is drawn. The time
// reported is the main thread's CPU time of that work per frame; the frame around it (begin,
// clear, end, present) is not timed, and a fixed frame count keeps the untimed presents from
// stretching the run. A renderer that gives no render target skips the benchmark with a note.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/bench_screen.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/graphics.h"
#include "platform/d3d9/d3d9_types.h"
#include "vfx/effects/vfx_water.h"

namespace {

constexpr float kWaterBenchFrame = 1.0f / 60.0f;

void BM_Water60x60OneDisturbancePerFrame(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  Dx9Graphics& graphics = screen.graphics();
  vfx::VFXWater water(Vec2(0.0f, 0.0f), Vec2(1.1f, 1.1f));
  if (!water.Create(60, 60, "")) {
    state.SkipWithError("no render target for the water");
    return;
  }
  float time = 0.0f;
  for (auto _ : state) {
    time += kWaterBenchFrame;
    state.PauseTiming();
    graphics.BeginScene();
    graphics.Clear(0xFF000000u, 1.0f, 0, D3DCLEAR_TARGET, false, false);
    state.ResumeTiming();
    water.Disturb(Vec2(0.5f + 0.3f * std::cos(time), 0.5f + 0.3f * std::sin(time)), 100.0f);
    water.Update(kWaterBenchFrame, Vec2(0.0f, 0.0f));
    if (water.BeginCapture(Vec2(0.0f, 0.0f), 1.0f)) water.EndCapture();
    water.Render(Vec2(0.0f, 0.0f), 1.0f);
    state.PauseTiming();
    graphics.EndScene();
    graphics.Present();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Water60x60OneDisturbancePerFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
