// A* on a 256 × 256 grid with walls, and nearest-point queries on a spline's sample cache.
// The allocation counter shows that a finder's later searches take no memory per expanded node.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/path_finder.h"
#include "core/spline2d.h"

namespace {

// Counts calls, not bytes, for the whole program, so only the difference between two readings
// describes a stretch of code.
std::atomic<uint64_t> g_allocations{0};

// Out of line, so that the compiler does not pair the replaced new and delete with malloc/free.
__attribute__((noinline)) void ReleaseBlock(void* p) { std::free(p); }

}  // namespace

void* operator new(size_t size) {
  // Relaxed order is enough, as the counter is only a total and guards no other data.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // A request for zero bytes asks for one, because malloc(0) may return null and that would be
  // thrown as a failure.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the form above, so an array allocation is counted once.
void* operator new[](size_t size) { return operator new(size); }
// The replaced deletes must all end in free, since the blocks come from malloc; free needs no
// size, so the sized forms drop it.
void operator delete(void* p) noexcept { ReleaseBlock(p); }
void operator delete[](void* p) noexcept { ReleaseBlock(p); }
void operator delete(void* p, size_t) noexcept { ReleaseBlock(p); }
void operator delete[](void* p, size_t) noexcept { ReleaseBlock(p); }

namespace {

// 4-connected cells; walls are vertical bars with alternating gaps, so the path snakes across.
class GridGraph : public PathGraph {
 public:
  static constexpr int kSide = 256;

  GridGraph() : cells_(kSide * kSide, 0) {
    for (int x = 16; x < kSide; x += 16) {
      // The bar at x = 16 gives 1, odd, and opens at rows 248 to 255; the bar at x = 32 opens at
      // rows 0 to 7.
      const bool gapAtTop = (x / 16) % 2 == 0;
      for (int y = 0; y < kSide; ++y) {
        const bool gap = gapAtTop ? y < 8 : y >= kSide - 8;
        if (!gap) cells_[y * kSide + x] = 1;
      }
    }
    // Scattered single blocks between the bars.
    uint32_t seed = 99;
    for (int i = 0; i < 4000; ++i) {
      // The fixed seed and wrapping unsigned arithmetic give the same blocks on each run, so
      // timings compare over one grid.
      seed = seed * 1664525u + 1013904223u;
      const int cell = static_cast<int>((seed >> 8) % (kSide * kSide));
      // Columns divisible by 16 are skipped so that no block plugs a bar's gap; this and the
      // second test also keep the first and last columns open.
      if (cell % kSide % 16 != 0 && cell % kSide < kSide - 1) cells_[cell] = 1;
    }
    cells_[0] = cells_[kSide * kSide - 1] = 0;
  }

  // A state is the address of its cell, which Index turns back into a number, so cells_ must not
  // be resized while a search holds states. The caller keeps x and y in range.
  void* At(int x, int y) { return &cells_[y * kSide + x]; }

  // Manhattan distance: with four directions and a cost of 1 per step it never exceeds the real
  // cost, which A* needs for a shortest path. Corner to corner it gives 255 + 255 = 510, walls
  // ignored.
  float EstimateCost(void* state, void* goal) override {
    const int a = Index(state), b = Index(goal);
    return static_cast<float>(std::abs(a % kSide - b % kSide) + std::abs(a / kSide - b / kSide));
  }
  void GetNeighbours(void* state, std::vector<PathEdge>& edges) override {
    const int i = Index(state);
    const int x = i % kSide, y = i / kSide;
    auto add = [&](int nx, int ny) {
      // The range tests must come before the cell read: x = 256 would otherwise read the first
      // cell of the next row.
      if (nx < 0 || ny < 0 || nx >= kSide || ny >= kSide || cells_[ny * kSide + nx]) return;
      edges.push_back({At(nx, ny), 1.0f});
    };
    add(x + 1, y);
    add(x - 1, y);
    add(x, y + 1);
    add(x, y - 1);
  }

 private:
  int Index(void* state) const {
    return static_cast<int>(static_cast<unsigned char*>(state) - cells_.data());
  }
  std::vector<unsigned char> cells_;
};

void BM_PathFinderGrid(benchmark::State& state) {
  GridGraph graph;
  PathFinder finder(&graph, 4096);
  std::vector<void*> path;
  float cost = 0.0f;
  void* start = graph.At(0, 0);
  void* goal = graph.At(GridGraph::kSide - 1, GridGraph::kSide - 1);
  // This untimed search proves that a path exists and lets the finder take its memory before the
  // counter is read.
  if (finder.Solve(start, goal, path, cost) != PathFinder::FOUND) {
    state.SkipWithError("no path through the grid");
    return;
  }
  // Read after the first search, so that the difference covers the timed loop alone.
  const uint64_t before = g_allocations.load();
  uint64_t searches = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(finder.Solve(start, goal, path, cost));
    ++searches;
  }
  const uint64_t allocations = g_allocations.load() - before;
  state.counters["path_length"] = static_cast<double>(path.size());
  state.counters["cost"] = cost;
  state.counters["allocs_per_search"] =
      searches ? static_cast<double>(allocations) / static_cast<double>(searches) : 0.0;
  state.counters["blocks"] = static_cast<double>(finder.GetBlockCount());
}
BENCHMARK(BM_PathFinderGrid)->Unit(benchmark::kMillisecond);

// A fresh finder per search: the first search's cost, allocations included.
void BM_PathFinderGridFirstSearch(benchmark::State& state) {
  GridGraph graph;
  std::vector<void*> path;
  float cost = 0.0f;
  for (auto _ : state) {
    // Made inside the loop, so building and destroying the finder are timed too; the graph is
    // built once outside.
    PathFinder finder(&graph, 4096);
    benchmark::DoNotOptimize(finder.Solve(graph.At(0, 0),
                                          graph.At(GridGraph::kSide - 1, GridGraph::kSide - 1),
                                          path, cost));
  }
}
BENCHMARK(BM_PathFinderGridFirstSearch)->Unit(benchmark::kMillisecond);

// A wavy path about one screen unit long: about 1,000 samples at the usual spacing.
void MakeWave(math::SplineCache2D& spline) {
  // Nine nodes from x = 0.1 to 0.82, with y alternating between 0.46 and 0.54.
  for (int i = 0; i <= 8; ++i) {
    const float x = 0.1f + 0.1f * static_cast<float>(i) * 0.9f;
    spline.AddNode(Vec2(x, 0.5f + ((i % 2) ? 0.04f : -0.04f)));
  }
}

void BM_SplineClosestSample(benchmark::State& state) {
  math::SplineCache2D spline(0.001f);
  MakeWave(spline);
  const int samples = spline.GetSampleCount();
  float x = 0.0f;
  for (auto _ : state) {
    x += 0.0137f;
    // Keeps x between 0 and 1, so some queries fall beyond the wave's ends at 0.1 and 0.82.
    if (x > 1.0f) x -= 1.0f;
    benchmark::DoNotOptimize(spline.ClosestSample(Vec2(x, 0.52f), Vec2(1, 1), 0, -1));
  }
  state.counters["samples"] = samples;
}
BENCHMARK(BM_SplineClosestSample);

void BM_SplineFindClosest(benchmark::State& state) {
  math::SplineCache2D spline(0.001f);
  MakeWave(spline);
  float x = 0.1f;
  for (auto _ : state) {
    x += 0.0137f;
    // Stepping back by 0.7 keeps x between 0.1 and 0.8, within the wave's span.
    if (x > 0.8f) x -= 0.7f;
    float distance = 0.0f;
    benchmark::DoNotOptimize(spline.FindClosest(Vec2(x, 0.5f), &distance, 0.02f));
  }
}
BENCHMARK(BM_SplineFindClosest);

void BM_SplineBuildCache(benchmark::State& state) {
  math::SplineCache2D spline(0.001f);
  MakeWave(spline);
  for (auto _ : state) {
    // Without this the samples of the previous pass could be reused, and the loop would time a
    // mere count.
    spline.ClearCache();
    benchmark::DoNotOptimize(spline.GetSampleCount());
  }
}
BENCHMARK(BM_SplineBuildCache)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
