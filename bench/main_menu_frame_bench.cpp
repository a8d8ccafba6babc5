// One frame of the sample game's main menu: the application's tick (the frame's update and
// draw) with the frame pacing's sleep taken out. Run it from the game folder (build/game) under
// a display. The counter "seconds_to_menu" is the wall time from start to the settled menu when
// every boot page is skipped with a key as soon as it shows, as an impatient player does: the
// start-up's own work and its fixed fades, without the pages' stay times written in the data.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "app/shell/game_app.h"
#include "app/flow/game_flow_manager.h"
#include "app/flow/screen_transitions.h"
#include "game/mf2_app.h"

namespace {

void NoSleep(uint32_t /*milliseconds*/) {}

bool InMainMenu() {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  const gameflow::ScreenTransitions* transitions = flow.GetTransitions();
  return flow.GetCurrentStateName() == "MainMenu" && !flow.GetPendingState() &&
         !(transitions && transitions->IsRunning());
}

// A key going down and up, which skips the boot page on show.
void PressSpace() {
  SDL_Event event{};
  event.key.keysym.scancode = SDL_SCANCODE_SPACE;
  event.key.keysym.sym = SDLK_SPACE;
  for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
    event.type = type;
    SDL_PushEvent(&event);
  }
}

void BM_MainMenuFrame(benchmark::State& state) {
  char program[] = "main_menu_frame_bench";
  char* argv[] = {program, nullptr};
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<MF2App> app = StartMorrowfane(1, argv, &NoSleep);
  if (!app || !app->Init()) {
    state.SkipWithError("the game did not start: run from the game folder under a display");
    return;
  }
  while (!InMainMenu()) {
    PressSpace();
    if (!app->Tick()) {
      state.SkipWithError("the game quit before its main menu");
      return;
    }
  }
  state.counters["seconds_to_menu"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (auto _ : state) benchmark::DoNotOptimize(app->Tick());
  EndGame(*app);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
