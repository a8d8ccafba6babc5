// Draws sit on per-frame paths (particles, snow, critters); these keep an eye on their cost.
#include <benchmark/benchmark.h>

#include "core/random.h"

namespace {

void BM_RandomNext(benchmark::State& state) {
  Random random(1234);
  for (auto _ : state) benchmark::DoNotOptimize(random.Next());
}
BENCHMARK(BM_RandomNext);

void BM_RandomRangeFloat(benchmark::State& state) {
  Random random(1234);
  for (auto _ : state) benchmark::DoNotOptimize(random.RangeFloat(-1.0f, 1.0f));
}
BENCHMARK(BM_RandomRangeFloat);

void BM_CRand(benchmark::State& state) {
  CRandSeed(1234);
  for (auto _ : state) benchmark::DoNotOptimize(CRand());
}
BENCHMARK(BM_CRand);

}  // namespace

BENCHMARK_MAIN();
