// One frame of the sample game's main menu at 1366 x 768: the application's tick (the frame's
// update and draw) with the frame pacing's sleep taken out, in a user folder of its own with one
// player. Run it from the game folder (build/game) under a display. The counter "seconds_to_menu" is the wall time from start to the settled menu when
// every boot page is skipped with a key as soon as it shows, as an impatient player does: the
// start-up's own work and its fixed fades, without the pages' stay times written in the data.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "game/mf2_app.h"

namespace {

void BM_MainMenuFrame(benchmark::State& state) {
  const auto start = std::chrono::steady_clock::now();
  std::string failure;
  std::unique_ptr<MF2App> app = StartAtMainMenu("main_menu_frame_bench", 1366, 768, &failure);
  if (!app) {
    state.SkipWithError(failure.c_str());
    return;
  }
  state.counters["seconds_to_menu"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (auto _ : state) benchmark::DoNotOptimize(app->Tick());
  EndGame(*app);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
