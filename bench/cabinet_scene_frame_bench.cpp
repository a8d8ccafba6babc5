// One frame of the study's cabinet scene at 1366 x 768: the application's tick in the game screen
// with the hidden-object scene open over the study (the overlay's holder ticking the scene, the
// study and the scene's room drawn, its find list and the in-game bar over them), with the frame
// pacing's sleep taken out. The scene is opened as the cabinet opens it, by its START_MINIGAME
// action. Run it from the game folder (build/game) under a display; it plays as a player named
// "Bench" in a user folder of its own. CPU time per frame is the figure to read, beside
// room_frame_bench's figure for the study alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"

namespace {

constexpr int kSceneBenchWidth = 1366;
constexpr int kSceneBenchHeight = 768;
constexpr const char* kSceneBenchName = "cabinet_scene";

void BM_CabinetSceneFrame(benchmark::State& state) {
  std::string failure;
  std::unique_ptr<MF2App> app =
      StartInRoom("cabinet_scene_frame_bench", "study", kSceneBenchWidth, kSceneBenchHeight, &failure);
  if (!app) {
    state.SkipWithError(failure.c_str());
    return;
  }
  GameScreen()->GetRoom()->RunActions(std::string("START_MINIGAME[") + kSceneBenchName + "]", nullptr,
                                      hom::ActionTiming::kNow, std::string());
  const auto open = [] { return hom::HOMMinigameManager::Instance().FindByName(kSceneBenchName) != nullptr; };
  if (!TickUntil(*app, open, PageSkip::kNo)) {
    state.SkipWithError("the cabinet's scene did not open");
  } else {
    for (auto _ : state) benchmark::DoNotOptimize(app->Tick());
  }
  EndGame(*app);
}
BENCHMARK(BM_CabinetSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
