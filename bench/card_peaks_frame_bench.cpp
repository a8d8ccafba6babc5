// One frame of the sample game's tri-peaks card game open over the hall at 1366 x 768, after the
// deal has come to rest: the application's tick in the game screen with the game's overlay
// ticking the board, the hall and the card room drawn with the cards, their shadows, the pile,
// the game's panel and the in-game bar over them, the frame pacing's sleep taken out. The game is
// opened as the hall's deck opens it, by its START_MINIGAME action. Run it from the game folder
// (build/game) under a display; it plays as a player named "Bench" in a user folder of its own.
// CPU time per frame is the figure to read, beside cabinet_scene_frame_bench's figure for
// the cabinet's scene and room_frame_bench's for the hall alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "game/mf2_app.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "minigames/tabletop/tripeaks_board.h"

namespace {

constexpr int kPeaksBenchWidth = 1366;
constexpr int kPeaksBenchHeight = 768;
constexpr int kPeaksBenchFrames = 600;

// The deal is over: every card lies in its place and nothing moves.
bool DealtAndResting(hom::HOMMinigameBase& game) {
  auto* peaks = dynamic_cast<hom::HOMMinigameTripeaks*>(&game);
  TripeaksBoard* board = peaks ? peaks->GetBoard() : nullptr;
  return board && board->IsIdle() && board->GetMoving().empty();
}

void BM_CardPeaksFrame(benchmark::State& state) {
  std::string failure;
  std::unique_ptr<MF2App> app = StartWithMinigame("card_peaks_frame_bench", "hall", "card_peaks", kPeaksBenchWidth,
                                                  kPeaksBenchHeight, &DealtAndResting, &failure);
  if (!app) {
    state.SkipWithError(failure.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(app->Tick());
  EndGame(*app);
}
BENCHMARK(BM_CardPeaksFrame)->Unit(benchmark::kMillisecond)->Iterations(kPeaksBenchFrames);

}  // namespace

BENCHMARK_MAIN();
