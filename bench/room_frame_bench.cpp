// One frame of each of the sample game's rooms at 1366 x 768: the application's tick in the game
// screen (the room's update, its effects and ambience, and its drawing with the HUD over it, no
// overlay open) with the frame pacing's sleep taken out. Run it from the game folder (build/game)
// under a display; it plays as a player named "Bench" in a user folder of its own. CPU
// time per frame (the main thread's) is the figure to read; beside it, how many items the room
// holds. The study is the busiest: its water captures the tank and the fish each frame, the
// magnifier captures the map under its lens, and the ledger keeps its page-turn effect.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/rooms/hom_room.h"

namespace {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;

void BM_RoomFrame(benchmark::State& state, const char* room) {
  std::string failure;
  std::unique_ptr<MF2App> app = StartInRoom("room_frame_bench", room, kWidth, kHeight, &failure);
  if (!app) {
    state.SkipWithError(failure.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(app->Tick());
  const hom::HOMRoom* shown = GameScreen() ? GameScreen()->GetRoom() : nullptr;
  state.counters["items"] = shown ? static_cast<double>(shown->GetItems().size()) : 0.0;
  EndGame(*app);
}
BENCHMARK_CAPTURE(BM_RoomFrame, hall, "hall")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_RoomFrame, study, "study")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_RoomFrame, tower, "tower")->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
