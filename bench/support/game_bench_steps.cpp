/*
 * Starts the game and ticks it frame by frame until a wanted screen shows. The starts build on one
 * another: the main menu, then a room, then a mini-game over the room, each returning null with a
 * message in failure when its stage is not reached. One waiting loop serves all three, with a
 * limit of frames and a condition tested between ticks. The user folder is shared by the whole
 * process and renewed at each start.
 */
#include "bench/support/game_bench_steps.h"

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "app/flow/game_flow_manager.h"
#include "app/flow/screen_transitions.h"
#include "app/save/game_rms.h"
#include "app/screens/ui_popup.h"
#include "app/shell/window_handler.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_main_menu.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"

namespace {

// Frames the menu and the room change are given before a bench gives up.
constexpr int kBenchSettleFrames = 20000;

// The user folder of the current start; the next start and the process's end remove it.
class BenchUserFolder {
 public:
  ~BenchUserFolder() { Remove(); }

  // False when no folder could be made; the game then plays in the environment's own.
  bool Renew() {
    Remove();
    char pattern[] = "/tmp/rvl_bench_user_XXXXXX";
    if (!mkdtemp(pattern)) return false;
    folder_ = pattern;
    // XDG_DATA_HOME names the base folder for a user's data; the 1 replaces a value already set.
    return setenv("XDG_DATA_HOME", pattern, 1) == 0;
  }

 private:
  void Remove() {
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
  }

  std::filesystem::path folder_;
};

BenchUserFolder& UserFolder() {
  static BenchUserFolder folder;
  return folder;
}

}  // namespace

void NoSleep(uint32_t /*milliseconds*/) {}

bool Settled(const char* state) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  const gameflow::ScreenTransitions* transitions = flow.GetTransitions();
  // A matching name is not enough: with another state pending or a transition running, the screen
  // is still changing. A missing transitions object counts as none running.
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

MF2GameState* GameScreen() {
  return dynamic_cast<MF2GameState*>(gameflow::GameFlowManager::Instance().Find(MF2GameState::kName));
}

bool InRoom(const char* room) {
  MF2GameState* game = GameScreen();
  // The order of the tests matters: the screen and its room are checked for null before anything
  // is read from them.
  return Settled(MF2GameState::kName) && game && !game->IsChangePending() && game->GetRoom() &&
         game->GetRoom()->GetName() == room && game->GetInputBlock() == HOMGameState::InputBlock::kFree;
}

bool TickUntil(GameApp& app, const std::function<bool()>& done, PageSkip skip) {
  // The condition is tested before each tick, so one already met costs no frame, and once more
  // after the loop; a tick returning false ends the wait as failed.
  for (int frame = 0; frame < kBenchSettleFrames && !done(); ++frame) {
    if (skip == PageSkip::kYes) PressSpace();
    if (!app.Tick()) return false;
  }
  return done();
}

void EnsurePlayer() {
  GameRMS* store = GameRMS::Instance();
  if (!store || store->GetProfileCount() > 0) return;
  store->AddProfile("Bench", "english", "");
  gameflow::UIPopupManager::Instance().HideAll(gameflow::PopupTiming::kImmediate, nullptr);
}

std::unique_ptr<MF2App> StartAtMainMenu(const char* program, int width, int height, std::string* failure) {
  // The environment must point at the new folder before the game starts; without a folder the
  // start is refused, so the bench does not play in the user's own data.
  if (!UserFolder().Renew()) {
    *failure = "no user folder of its own could be made under /tmp";
    return nullptr;
  }
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  std::unique_ptr<MF2App> app = StartMorrowfane(1, argv, &NoSleep);
  if (app && app->GetWindowHandler()) app->GetWindowHandler()->SetForcedSize(width, height);
  if (!app || !app->Init()) {
    *failure = "the game did not start: run from the game folder under a display";
    return nullptr;
  }
  if (!TickUntil(*app, [] { return Settled(MF2MainMenuState::kName); }, PageSkip::kYes)) {
    *failure = "the game never reached its main menu";
    EndGame(*app);
    return nullptr;
  }
  EnsurePlayer();
  return app;
}

std::unique_ptr<MF2App> StartInRoom(const char* program, const char* room, int width, int height,
                                    std::string* failure) {
  std::unique_ptr<MF2App> app = StartAtMainMenu(program, width, height, failure);
  if (!app) return nullptr;
  StartGame(room, nullptr, OpeningTutorial::kNo);
  if (!TickUntil(*app, [room] { return InRoom(room); }, PageSkip::kNo)) {
    *failure = std::string("the room ") + room + " was never shown";
    EndGame(*app);
    return nullptr;
  }
  return app;
}

std::unique_ptr<MF2App> StartWithMinigame(const char* program, const char* room, const char* game, int width,
                                          int height, const std::function<bool(hom::HOMMinigameBase&)>& ready,
                                          std::string* failure) {
  std::unique_ptr<MF2App> app = StartInRoom(program, room, width, height, failure);
  if (!app) return nullptr;
  // StartInRoom succeeds only after InRoom held, so the screen and its room are not null here. For
  // strongbox the action reads START_MINIGAME[strongbox].
  GameScreen()->GetRoom()->RunActions(std::string("START_MINIGAME[") + game + "]", nullptr, hom::ActionTiming::kNow,
                                      std::string());
  const auto open = [game, &ready] {
    // The mini-game is looked up anew at each test, and ready is asked only when one is found.
    hom::HOMMinigameBase* opened = hom::HOMMinigameManager::Instance().FindByName(game);
    return opened && ready(*opened);
  };
  if (!TickUntil(*app, open, PageSkip::kNo)) {
    *failure = std::string("the mini-game ") + game + " did not open";
    EndGame(*app);
    return nullptr;
  }
  return app;
}
