#include "bench/support/game_bench_steps.h"

#include <SDL2/SDL.h>

#include "app/flow/game_flow_manager.h"
#include "app/flow/screen_transitions.h"

void NoSleep(uint32_t /*milliseconds*/) {}

bool Settled(const char* state) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  const gameflow::ScreenTransitions* transitions = flow.GetTransitions();
  return flow.GetCurrentStateName() == state && !flow.GetPendingState() && !(transitions && transitions->IsRunning());
}

void PressSpace() {
  SDL_Event event{};
  event.key.keysym.scancode = SDL_SCANCODE_SPACE;
  event.key.keysym.sym = SDLK_SPACE;
  for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
    event.type = type;
    SDL_PushEvent(&event);
  }
}
