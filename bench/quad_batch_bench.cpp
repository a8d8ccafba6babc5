/*
 * Measures quads at two levels: whole frames that build vertices, submit them in batches and
 * present, and the vertex building alone with no drawing. Both lay 5,000 quads on the same grid of
 * 100 columns and 50 rows and reuse one vertex buffer, so no pass allocates it again.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/bench_screen.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "platform/d3d9/d3d9_types.h"

namespace {

// One frame of 5,000 quads built with MakeQuad and drawn through DrawVertices in batches of
// 1,000 quads. Untextured: texture objects arrive with the drawing layer.
void BM_FrameOf5000Quads(benchmark::State& state) {
  BenchScreen screen(state);
  if (!screen.ready()) return;
  Dx9Graphics& graphics = screen.graphics();
  constexpr int kQuads = 5000;
  constexpr int kBatch = 1000;
  // Six vertices per quad, as two separate triangles.
  std::vector<ScreenVertex> batch(kBatch * 6);
  for (auto _ : state) {
    graphics.BeginScene();
    graphics.Clear(0xFF000000u, 1.0f, 0, D3DCLEAR_TARGET, false, false);
    // The batch size must divide the quad count, as each pass fills a whole batch; here that makes
    // five draws.
    for (int first = 0; first < kQuads; first += kBatch) {
      for (int i = 0; i < kBatch; ++i) {
        // Quad 1234 lands in column 34, row 12, at (0.34, 0.24).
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
  // No BenchScreen is made here, so the screen size is set directly.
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
