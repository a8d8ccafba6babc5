// One frame of each of the sample game's rooms at 1366 x 768: the application's tick in the game
// screen (the room's update, its effects and ambience, and its drawing with the HUD over it, no
// overlay open) with the frame pacing's sleep taken out. Run it from the game folder (build/game)
// under a display; it plays as a player named "Bench" in the user folder, made when missing. CPU
// time per frame is the figure to read.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"
#include "bench/support/game_bench_steps.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/rooms/hom_room.h"

namespace {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
// Frames the menu and the room change are given before the bench gives up.
constexpr int kSettleFrames = 20000;

MF2GameState* GameScreen() {
  return dynamic_cast<MF2GameState*>(gameflow::GameFlowManager::Instance().Find(MF2GameState::kName));
}

// The room is on show and takes input: its fade-in and the state's switch are over.
bool InRoom(const char* room) {
  MF2GameState* game = GameScreen();
  return Settled(MF2GameState::kName) && game && !game->IsChangePending() && game->GetRoom() &&
         game->GetRoom()->GetName() == room && game->GetInputBlock() == HOMGameState::InputBlock::kFree;
}

template <typename Done>
bool TickUntil(GameApp& app, Done done, bool skipPages) {
  for (int frame = 0; frame < kSettleFrames && !done(); ++frame) {
    if (skipPages) PressSpace();
    if (!app.Tick()) return false;
  }
  return done();
}

// A player to play as: the first start asks for one, and its question is put away.
void EnsurePlayer() {
  GameRMS* store = GameRMS::Instance();
  if (!store || store->GetProfileCount() > 0) return;
  store->AddProfile("Bench", "english", "");
  gameflow::UIPopupManager::Instance().HideAll(gameflow::PopupTiming::kImmediate, nullptr);
}

void BM_RoomFrame(benchmark::State& state, const char* room) {
  char program[] = "room_frame_bench";
  char* argv[] = {program, nullptr};
  std::unique_ptr<MF2App> app = StartMorrowfane(1, argv, &NoSleep);
  if (app && app->GetWindowHandler()) app->GetWindowHandler()->SetForcedSize(kWidth, kHeight);
  if (!app || !app->Init()) {
    state.SkipWithError("the game did not start: run from the game folder under a display");
    return;
  }
  if (!TickUntil(*app, [] { return Settled("MainMenu"); }, true)) {
    state.SkipWithError("the game never reached its main menu");
    return;
  }
  EnsurePlayer();
  StartGame(room, nullptr);
  if (!TickUntil(*app, [room] { return InRoom(room); }, false)) {
    state.SkipWithError("the room was never shown");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(app->Tick());
  EndGame(*app);
}
BENCHMARK_CAPTURE(BM_RoomFrame, hall, "hall")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_RoomFrame, study, "study")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_RoomFrame, tower, "tower")->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
