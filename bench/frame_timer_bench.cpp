#include <benchmark/benchmark.h>

#include "core/frame_timer.h"
#include "core/profile_run.h"

// Every profiling stamp reads the clock twice, so a read must cost next to nothing.
static void BM_GetTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FrameTimer::GetTime());
}
BENCHMARK(BM_GetTime);

static void BM_ProfileScopeCollecting(benchmark::State& state) {
  util::ProfilingGroupSet& groups = util::ProfilingGroup::Instance();
  groups.SetEnabled(true);
  for (auto _ : state) {
    util::ProfileScope scope("Render");
  }
  groups.SetEnabled(false);
}
BENCHMARK(BM_ProfileScopeCollecting);

static void BM_FrameTimerUpdate(benchmark::State& state) {
  for (auto _ : state) FrameTimer::Instance().Update();
}
BENCHMARK(BM_FrameTimerUpdate);

BENCHMARK_MAIN();
