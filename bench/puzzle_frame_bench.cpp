// One frame of each of the sample game's three puzzles open over its room at 1366 x 768: the
// application's tick in the game screen with the puzzle's overlay ticking the game, the room and
// the puzzle's room drawn with its panel and the in-game bar over them, the frame pacing's sleep
// taken out. The tapestry is measured while two squares fly to each other's places (a new
// exchange starts whenever the last has landed), the pane while a piece is carried across the
// floor (its item moved every frame, as a drag moves it) and the bead board while a lever's flood
// spreads with the thread drawn between beads of one colour (the board set back and the lever
// pulled again whenever the flood has ended). Each puzzle is opened as its opener opens it, by
// its START_MINIGAME action. Run it from the game folder (build/game) under a display; it plays
// as a player named "Bench" in a user folder of its own. CPU time per frame is the
// figure to read, beside room_frame_bench's figures for the hall, the study and the tower alone.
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
#include "minigames/nodepath/hom_minigame_nodeinfect.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"

namespace {

constexpr int kPuzzleBenchWidth = 1366;
constexpr int kPuzzleBenchHeight = 768;
constexpr int kPuzzleBenchFrames = 600;
// The carried piece's path: a slow sweep across the floor and back, in fractions of the screen.
constexpr float kCarrySpeed = 0.02f;
constexpr float kCarryLeft = 0.1f;
constexpr float kCarryWidth = 0.7f;
constexpr float kCarryHeight = 0.7f;
// The lever whose flood is measured: the first, which floods four beads outward from its node.
constexpr const char* kFloodLever = "bead_lever1";

hom::HOMMinigameBase* Puzzle(const char* name) { return hom::HOMMinigameManager::Instance().FindByName(name); }

// The game started in the room with the puzzle opened over it and taking input; null, with the
// benchmark skipped, when either never shows.
std::unique_ptr<MF2App> OpenOver(benchmark::State& state, const char* room, const char* puzzle) {
  std::string failure;
  std::unique_ptr<MF2App> app = StartWithMinigame(
      "puzzle_frame_bench", room, puzzle, kPuzzleBenchWidth, kPuzzleBenchHeight,
      [](hom::HOMMinigameBase& game) { return game.CanInteract() && !game.IsBusy(); }, &failure);
  if (!app) state.SkipWithError(failure.c_str());
  return app;
}

void BM_TapestrySwapFrame(benchmark::State& state) {
  std::unique_ptr<MF2App> app = OpenOver(state, "hall", "tapestry_swap");
  if (!app) return;
  auto* tapestry = dynamic_cast<hom::HOMMinigamePictureSwap*>(Puzzle("tapestry_swap"));
  for (auto _ : state) {
    if (tapestry && !tapestry->IsBusy() && tapestry->GetPieces().size() > 4) {
      tapestry->SwapPairWithEffects(tapestry->GetPieces()[0].get(), tapestry->GetPieces()[4].get());
    }
    benchmark::DoNotOptimize(app->Tick());
    tapestry = dynamic_cast<hom::HOMMinigamePictureSwap*>(Puzzle("tapestry_swap"));
  }
  EndGame(*app);
}
BENCHMARK(BM_TapestrySwapFrame)->Unit(benchmark::kMillisecond)->Iterations(kPuzzleBenchFrames);

void BM_PaneDragFrame(benchmark::State& state) {
  std::unique_ptr<MF2App> app = OpenOver(state, "tower", "pane_jigsaw");
  if (!app) return;
  float travelled = 0.0f;
  for (auto _ : state) {
    auto* pane = dynamic_cast<hom::HOMMinigameJigsaw*>(Puzzle("pane_jigsaw"));
    hom::HOMItem* carried = pane && !pane->GetPieces().empty() ? pane->GetPieces().front()->item.Get() : nullptr;
    if (carried) {
      travelled += kCarrySpeed;
      const float sweep = std::fabs(std::fmod(travelled, 2.0f * kCarryWidth) - kCarryWidth);
      carried->SetPosition(Vec2(kCarryLeft + sweep, kCarryHeight), hom::Placement::kAbsolute);
    }
    benchmark::DoNotOptimize(app->Tick());
  }
  EndGame(*app);
}
BENCHMARK(BM_PaneDragFrame)->Unit(benchmark::kMillisecond)->Iterations(kPuzzleBenchFrames);

void BM_BeadFloodFrame(benchmark::State& state) {
  std::unique_ptr<MF2App> app = OpenOver(state, "study", "bead_board");
  if (!app) return;
  for (auto _ : state) {
    auto* board = dynamic_cast<hom::HOMMinigameNodeInfect*>(Puzzle("bead_board"));
    if (board && board->GetInfectionValue() < 0) {
      board->ResetGame(0);
      board->OnItemClicked(board->GetRoom()->FindItem(kFloodLever, hom::NeighbourSearch::kThisRoom));
    }
    benchmark::DoNotOptimize(app->Tick());
  }
  EndGame(*app);
}
BENCHMARK(BM_BeadFloodFrame)->Unit(benchmark::kMillisecond)->Iterations(kPuzzleBenchFrames);

}  // namespace

BENCHMARK_MAIN();
