// One frame of the game's end puzzle and of the hall with the in-game bar at 1366 x 768: the
// tower bell's clockwork open over the tower (its dials and levers at rest, its panel and
// instructions and the in-game bar over them), and the hall with the bar's thirteen panels, the
// hint meter's four orbs and the companion idling in the hint button. The application's tick in
// the game screen, the frame pacing's sleep taken out. The clockwork is opened as the tower's
// clockwork opens it, by its START_MINIGAME action. Run it from the game folder (build/game)
// under a display; it plays as a player named "Bench" in a user folder of its own. CPU
// time per frame is the figure to read, beside room_frame_bench's for the rooms alone and
// sample_puzzles_frame_bench's for the other puzzles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_pella.h"
#include "hom/minigame/hom_minigame_base.h"

namespace {

constexpr int kLayerBenchWidth = 1366;
constexpr int kLayerBenchHeight = 768;
constexpr int kLayerBenchFrames = 600;
constexpr const char* kLayerBenchProgram = "game_layer_frame_bench";

void BM_ClockworkOverTowerFrame(benchmark::State& state) {
  std::string failure;
  std::unique_ptr<MF2App> app =
      StartWithMinigame(kLayerBenchProgram, "tower", "bell_clockwork", kLayerBenchWidth, kLayerBenchHeight,
                        [](hom::HOMMinigameBase& game) { return game.IsEffectIdle(); }, &failure);
  if (!app) {
    state.SkipWithError(failure.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(app->Tick());
  EndGame(*app);
}
BENCHMARK(BM_ClockworkOverTowerFrame)->Unit(benchmark::kMillisecond)->Iterations(kLayerBenchFrames);

// The companion stands in the hint button and the bar's panels are at rest.
bool CompanionInTheBar() {
  MF2GameUI& hud = MF2GameUI::Instance();
  const MF2PellaWidget* companion = hud.GetPellaWidget();
  return companion && companion->GetPet() && !hud.IsAnyPanelMoving();
}

void BM_HallWithCompanionFrame(benchmark::State& state) {
  std::string failure;
  std::unique_ptr<MF2App> app = StartInRoom(kLayerBenchProgram, "hall", kLayerBenchWidth, kLayerBenchHeight, &failure);
  if (!app) {
    state.SkipWithError(failure.c_str());
    return;
  }
  if (!TickUntil(*app, &CompanionInTheBar, PageSkip::kNo)) {
    state.SkipWithError("the companion never joined the hall's bar");
    EndGame(*app);
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(app->Tick());
  EndGame(*app);
}
BENCHMARK(BM_HallWithCompanionFrame)->Unit(benchmark::kMillisecond)->Iterations(kLayerBenchFrames);

}  // namespace

BENCHMARK_MAIN();
