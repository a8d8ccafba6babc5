// A particle cutscene's frame: four groups of 250 particles with a generated spark picture,
// ticked and drawn at 1366 × 768 through the real renderer. The CPU time is the main thread's;
// the pools must stay where they were made, since spawning reuses dead particles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/bench_screen.h"
#include "cutscene/particles/particle_cutscene.h"
#include "graphics/dx9/dx9_graphics.h"
#include "platform/d3d9/d3d9_types.h"

namespace {

constexpr int kPartBenchGroups = 4;
constexpr int kPartBenchPool = 250;
constexpr float kPartBenchFrame = 1.0f / 60.0f;

// "spark.png", a 32 × 32 white disc fading to its rim, in a fresh working folder while it lives.
class PartBenchFolder : public BenchFolder {
 public:
  PartBenchFolder() : BenchFolder("cutscene_particles_bench") {
    if (!ready()) return;
    WriteFadingDisc("spark.png", 32);
  }
};

// Four additive groups spread across the screen, each pool full after a second of play.
void FillBenchEntry(cutscene::ParticleCutscene& entry) {
  for (int i = 0; i < kPartBenchGroups; ++i) {
    cutscene::ParticleGroup& group = entry.AddGroup();
    group.SetPoolSize(kPartBenchPool);
    group.SetTexture("spark.png");
    group.SetAdditive(true);
    group.SetPosition(Vec2(0.2f + 0.2f * static_cast<float>(i), 0.6f));
    group.gravity = Vec2(0.0f, 0.1f);
    group.SetFrame(0);
  }
  entry.paused = false;
  for (int frame = 0; frame < 120; ++frame) entry.Tick(kPartBenchFrame, false);
}

void BM_ParticleCutsceneFrame(benchmark::State& state) {
  BenchScreen screen(state);
  PartBenchFolder folder;
  if (!screen.ready()) return;
  if (!folder.ready()) {
    state.SkipWithError("no folder");
    return;
  }
  Dx9Graphics& graphics = screen.graphics();
  cutscene::ParticleCutscene entry;
  FillBenchEntry(entry);
  const vfx::CyclicParticle* pool = &entry.GetGroups()[0]->GetParticle(0);
  int live = 0;
  for (auto _ : state) {
    state.PauseTiming();
    graphics.BeginScene();
    graphics.Clear(0xFF000000u, 1.0f, 0, D3DCLEAR_TARGET, false, false);
    state.ResumeTiming();
    entry.Tick(kPartBenchFrame, false);
    entry.Render(Vec2(0.0f, 0.0f), 1.0f);
    state.PauseTiming();
    graphics.EndScene();
    graphics.Present();
    live = 0;
    for (const auto& group : entry.GetGroups()) live += group->GetLiveCount();
    state.ResumeTiming();
  }
  if (&entry.GetGroups()[0]->GetParticle(0) != pool) state.SkipWithError("the pool was remade while playing");
  state.counters["live_particles"] = static_cast<double>(live);
}
BENCHMARK(BM_ParticleCutsceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
