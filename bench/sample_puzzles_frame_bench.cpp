// One frame of each of the sample game's strongbox, chimes and letter rack open over its room at
// 1366 x 768: the application's tick in the game screen with the game's overlay ticking it, the
// room and the game's room drawn with its panel and the in-game bar over them, the frame pacing's
// sleep taken out. The strongbox is measured while its dial is turned a number every few frames
// (its picture and the first digit window changing), the chimes during their demonstration (the
// tune played again whenever it has ended, a chime glowing) and the rack while a letter is carried
// across the desk (its item moved every frame, as a drag moves it). Each game is opened as its
// opener opens it, by its START_MINIGAME action. Run it from the game folder (build/game) under a
// display; it plays as a player named "Bench" in a user folder of its own. CPU time per
// frame is the figure to read, beside cabinet_scene_frame_bench's figure for the cabinet's scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "bench/support/game_bench_steps.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"
#include "minigames/locks/hom_minigame_combi.h"
#include "minigames/sequences/hom_minigame_simonsays.h"

namespace {

constexpr int kSampleBenchWidth = 1366;
constexpr int kSampleBenchHeight = 768;
constexpr int kSampleBenchFrames = 600;
// The dial is turned once in this many frames.
constexpr int kDialTurnFrames = 6;
// The carried letter's path: a slow sweep across the desk and back, in fractions of the screen.
constexpr float kLetterSpeed = 0.02f;
constexpr float kLetterLeft = 0.1f;
constexpr float kLetterSweep = 0.7f;
constexpr float kLetterHeight = 0.7f;

hom::HOMMinigameBase* SampleGame(const char* name) { return hom::HOMMinigameManager::Instance().FindByName(name); }

// The game started in the room with the mini-game opened over it; null, with the benchmark
// skipped, when either never shows.
std::unique_ptr<MF2App> OpenGameOver(benchmark::State& state, const char* room, const char* game) {
  std::string failure;
  std::unique_ptr<MF2App> app =
      StartWithMinigame("sample_puzzles_frame_bench", room, game, kSampleBenchWidth, kSampleBenchHeight,
                        [](hom::HOMMinigameBase&) { return true; }, &failure);
  if (!app) state.SkipWithError(failure.c_str());
  return app;
}

void BM_StrongboxDialFrame(benchmark::State& state) {
  std::unique_ptr<MF2App> app = OpenGameOver(state, "study", "strongbox");
  if (!app) return;
  int frame = 0;
  for (auto _ : state) {
    auto* lock = dynamic_cast<hom::HOMMinigameCombi*>(SampleGame("strongbox"));
    // Turned up and never back, the dial never opens the lock.
    if (lock && !lock->GetDials().empty() && ++frame % kDialTurnFrames == 0) {
      lock->OnItemClicked(lock->GetDials().front()->item.Get());
    }
    benchmark::DoNotOptimize(app->Tick());
  }
  EndGame(*app);
}
BENCHMARK(BM_StrongboxDialFrame)->Unit(benchmark::kMillisecond)->Iterations(kSampleBenchFrames);

void BM_ChimesTuneFrame(benchmark::State& state) {
  std::unique_ptr<MF2App> app = OpenGameOver(state, "tower", "chimes");
  if (!app) return;
  for (auto _ : state) {
    auto* chimes = dynamic_cast<hom::HOMMinigameSimonSays*>(SampleGame("chimes"));
    if (chimes && !chimes->IsDemoRunning() && !chimes->IsDemoPending()) chimes->StartDemo();
    benchmark::DoNotOptimize(app->Tick());
  }
  EndGame(*app);
}
BENCHMARK(BM_ChimesTuneFrame)->Unit(benchmark::kMillisecond)->Iterations(kSampleBenchFrames);

void BM_LetterRackDragFrame(benchmark::State& state) {
  std::unique_ptr<MF2App> app = OpenGameOver(state, "hall", "letter_sort");
  if (!app) return;
  float travelled = 0.0f;
  for (auto _ : state) {
    auto* rack = dynamic_cast<hom::HOMMinigameJigsaw*>(SampleGame("letter_sort"));
    hom::HOMItem* carried = rack && !rack->GetPieces().empty() ? rack->GetPieces().front()->item.Get() : nullptr;
    if (carried) {
      travelled += kLetterSpeed;
      const float sweep = std::fabs(std::fmod(travelled, 2.0f * kLetterSweep) - kLetterSweep);
      carried->SetPosition(Vec2(kLetterLeft + sweep, kLetterHeight), hom::Placement::kAbsolute);
    }
    benchmark::DoNotOptimize(app->Tick());
  }
  EndGame(*app);
}
BENCHMARK(BM_LetterRackDragFrame)->Unit(benchmark::kMillisecond)->Iterations(kSampleBenchFrames);

}  // namespace

BENCHMARK_MAIN();
