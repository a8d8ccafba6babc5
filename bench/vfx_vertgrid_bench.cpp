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

#include "bench/support/bench_screen.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "platform/d3d9/d3d9_types.h"
#include "vfx/effects/vfx_vertgrid.h"

namespace {

constexpr float kGridBenchFrame = 1.0f / 60.0f;

// One frame around the draw, which alone is timed.
template <typename Draw>
void TimedDrawFrame(benchmark::State& state, Dx9Graphics& graphics, Draw draw) {
  state.PauseTiming();
  graphics.BeginScene();
  graphics.Clear(0xFF000000u, 1.0f, 0, D3DCLEAR_TARGET, false, false);
  state.ResumeTiming();
  draw();
  state.PauseTiming();
  graphics.EndScene();
  graphics.Present();
  state.ResumeTiming();
}

void BM_AlphaGridEightMovingZones50x50(benchmark::State& state) {
  BenchScreen screen(state);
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
    TimedDrawFrame(state, screen.graphics(), [&] {
      grid.Update(kGridBenchFrame);
      grid.SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
      grid.Render(Vec2(0.0f, 0.0f), 1.0f);
    });
  }
}
BENCHMARK(BM_AlphaGridEightMovingZones50x50)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SwirlGrid30x30(benchmark::State& state) {
  BenchScreen screen(state);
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
    TimedDrawFrame(state, screen.graphics(), [&] {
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
