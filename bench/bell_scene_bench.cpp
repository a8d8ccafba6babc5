// One frame of the tower while its bell scene plays, at 1366 x 768: the application's tick in the
// game screen (the room's update and drawing with its effects, the scene's four items over it —
// the video with its masked glow and sparks, the embers, the snow and the bats — and the HUD)
// with the frame pacing's sleep taken out. The scene is shown by the bell's own actions and kept
// between its strokes, so that it never reaches the end that would begin chapter two. Run it from
// the game folder (build/game) under a display; it plays as a player named "Bench"
// in a user folder of its own. CPU time per frame is the figure to read, beside room_frame_bench's tower.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "cutscene/vfx_entry.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "hom/rooms/hom_room.h"

namespace {

constexpr int kBellWidth = 1366;
constexpr int kBellHeight = 768;
// The stretch of the scene the frames are drawn in: from just after the bell starts swinging to
// before its last stroke has died away (the scene ends at 6 s).
constexpr float kBellLoopFrom = 0.5f;
constexpr float kBellLoopTo = 5.0f;

cutscene::VFXEntry* BellSceneVideo() {
  hom::HOMRoom* room = GameScreen() ? GameScreen()->GetRoom() : nullptr;
  auto* item = room ? dynamic_cast<hom::HOMItemVFXEntry*>(room->FindItem("bell_scene", hom::NeighbourSearch::kThisRoom))
                    : nullptr;
  return item && item->IsVisible() ? item->GetEntry() : nullptr;
}

void BM_BellSceneFrame(benchmark::State& state) {
  std::string failure;
  std::unique_ptr<MF2App> app = StartInRoom("bell_scene_bench", "tower", kBellWidth, kBellHeight, &failure);
  if (!app) {
    state.SkipWithError(failure.c_str());
    return;
  }
  GameScreen()->GetRoom()->RunActions("bell_scene_start", nullptr, hom::ActionTiming::kNow, std::string());
  if (!TickUntil(*app, [] { return BellSceneVideo() && BellSceneVideo()->GetTime() > kBellLoopFrom; }, PageSkip::kNo)) {
    state.SkipWithError("the bell scene never played in the sample tower");
    EndGame(*app);
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    cutscene::VFXEntry* video = BellSceneVideo();
    if (!video) {
      state.SkipWithError("the bell scene ended before the bench did");
      break;
    }
    if (video->GetTime() > kBellLoopTo) video->SetTime(kBellLoopFrom);
    state.ResumeTiming();
    benchmark::DoNotOptimize(app->Tick());
  }
  EndGame(*app);
}
BENCHMARK(BM_BellSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
