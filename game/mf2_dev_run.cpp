/*
 * Runs one developer task unattended, either the data tests or a soak, and quits the game with a
 * status. Each Tick takes one step of a phase machine: reach the main menu, start a game, wait for
 * a settled room, then run the task. A soak plays rounds until no travelled room and no listed
 * mini-game is missing, or until time or rounds run out; what Note collects adds up over the
 * rounds. AppGame carries out the steps in the real program. Errors arrive through a log listener,
 * beside the ticks, and fail the soak.
 */
#include "game/mf2_dev_run.h"

#include <strings.h>

#include <cstdio>
#include <utility>

#include "app/flow/game_flow_manager.h"
#include "app/flow/screen_transitions.h"
#include "app/save/game_rms.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "app/shell/window_handler.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/random.h"
#include "game/mf2_game_state.h"
#include "game/mf2_main_menu.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"

namespace {

// A fresh user folder's first start logs it: the save is made then, nothing went wrong.
constexpr const char* kFirstStartError = "Savegame doesn't exist. Recreating!";

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined.empty() ? "none" : joined;
}

// A log line as the listener gets it, without its level tag and line break.
std::string Untagged(const char* line) {
  std::string text = line ? line : "";
  // The cut is at the last tag in the line, and everything from there on goes; a line without a
  // tag is only trimmed.
  const size_t tag = text.rfind("  [MSG_");
  if (tag != std::string::npos) text.erase(tag);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The game as the program runs it.
class AppGame : public MF2DevRun::Game {
 public:
  // The manager keeps this object's address, so the destructor must take the listeners off again.
  // A name that arrives through both events does no harm, as the soak asks only whether it came at
  // least once.
  explicit AppGame(GameApp& app) : app_(app) {
    for (auto event : {hom::HOMMinigameManager::kEnded, hom::HOMMinigameManager::kWon}) {
      hom::HOMMinigameManager::Instance().GetEvent(event).SetListener(this, &AppGame::OnMinigameEnded, nullptr);
    }
  }
  ~AppGame() override {
    for (auto event : {hom::HOMMinigameManager::kEnded, hom::HOMMinigameManager::kWon}) {
      hom::HOMMinigameManager::Instance().GetEvent(event).RemoveListener(this);
    }
  }
  AppGame(const AppGame&) = delete;
  AppGame& operator=(const AppGame&) = delete;

  bool AtMainMenu() override { return Settled(MF2MainMenuState::kName); }

  bool SelectPlayer(const std::string& name) override {
    GameRMS* store = app_.GetGameRMS();
    if (!store) return false;
    int index = -1;
    for (int i = 0; i < store->GetProfileCount() && index < 0; ++i) {
      if (strcasecmp(store->GetProfileName(i).c_str(), name.c_str()) == 0) index = i;
    }
    if (index >= 0) {
      store->SelectProfile(index);
    } else if (!store->AddProfile(name, store->GetLanguage(), "")) {
      return false;
    }
    // A first start opened the new-player box on the menu; the player is there now.
    gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    popups.HidePopup(GameSettings::kCreateProfilePopup, nullptr, gameflow::PopupTiming::kImmediate);
    popups.HidePopup(GameSettings::kProfilePopup, nullptr, gameflow::PopupTiming::kImmediate);
    if (MF2MainMenuState* menu = MF2MainMenuState::Find()) menu->Refresh();
    return strcasecmp(store->GetCurrentProfileName().c_str(), name.c_str()) == 0;
  }

  // Past the intro video and the difficulty question, as a developer would be.
  void Play() override { PlayMainGame(AfterVideo::kYes); }

  std::string GetRoom() override {
    MF2GameState* game = GameScreen();
    hom::HOMRoom* room = game ? game->GetRoom() : nullptr;
    return room ? room->GetName() : std::string();
  }

  bool IsRoomSettled() override {
    MF2GameState* game = GameScreen();
    // A room can exist while it is about to be left, so a pending room change counts as unsettled,
    // just as a screen switch does.
    return game && Settled(MF2GameState::kName) && game->GetRoom() && !game->IsChangePending();
  }

  bool InOtherScreen() override {
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    const std::string current = flow.GetCurrentStateName();
    if (current == MF2MainMenuState::kName || current == MF2GameState::kName) return false;
    // A switch still under way reads as false, so WaitForNextRound does not start a second switch
    // on top of it.
    return Settled(current.c_str());
  }

  void LeaveToMenu() override {
    gameflow::GameFlowManager::Instance().SwitchState("fade", MF2MainMenuState::kName, "", nullptr);
  }

  std::string GetUserFolder() override {
    WindowHandler* window = app_.GetWindowHandler();
    return window ? window->GetUserFolder() : std::string();
  }

  void StartRunAllRooms() override { app_.StartServer(std::string()); }
  bool IsRunAllRoomsRunning() override { return app_.GetTask() != nullptr; }

  // Splits the room table with GetPlayedMinigames: a room whose name has a mini-game record
  // belongs there, the rest here, so no room is asked for in both lists.
  std::vector<std::string> GetTravelledRooms() override {
    std::vector<std::string> rooms;
    const hom::MinigameData& minigames = hom::HOMMinigameHolder::GetMinigameTable();
    for (const auto& slot : hom::HOMRoom::GetRoomTable().Records()) {
      if (!minigames.Find(slot.second->Name)) rooms.push_back(slot.second->Name);
    }
    return rooms;
  }

  std::vector<std::string> GetPlayedMinigames() override {
    std::vector<std::string> played;
    const hom::MinigameData& minigames = hom::HOMMinigameHolder::GetMinigameTable();
    for (const auto& slot : hom::HOMRoom::GetRoomTable().Records()) {
      if (const hom::MinigameInfo* minigame = minigames.Find(slot.second->Name)) played.push_back(minigame->Name);
    }
    return played;
  }

  // Hands the list over and leaves an empty one, so an end already taken is not reported again.
  std::vector<std::string> TakeEndedMinigames() override { return std::exchange(ended_, {}); }

  void Quit(int status) override {
    app_.SetExitStatus(status);
    app_.Quit();
  }

 private:
  // True once the screen is current, no switch is pending and no transition runs; without a
  // transitions object there is none to wait for.
  static bool Settled(const char* state) {
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    const gameflow::ScreenTransitions* transitions = flow.GetTransitions();
    return flow.GetCurrentStateName() == state && !flow.GetPendingState() && !(transitions && transitions->IsRunning());
  }

  static MF2GameState* GameScreen() {
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    if (flow.GetCurrentStateName() != MF2GameState::kName) return nullptr;
    return dynamic_cast<MF2GameState*>(flow.Find(MF2GameState::kName));
  }

  static void OnMinigameEnded(hom::HOMMinigameBase* minigame, void* listener, void* /*userData*/) {
    if (!minigame || !minigame->GetInfo()) return;
    static_cast<AppGame*>(listener)->ended_.push_back(minigame->GetInfo()->Name);
  }

  GameApp& app_;
  std::vector<std::string> ended_;
};

}  // namespace

std::unique_ptr<MF2DevRun::Game> MF2DevRun::MakeAppGame(GameApp& app) { return std::make_unique<AppGame>(app); }

MF2DevRun::Clock MF2DevRun::MakeRealClock() {
  return [] { return FrameTimer::GetTime(); };
}

MF2DevRun::MF2DevRun(const std::string& task, std::unique_ptr<Game> game, Clock clock)
    : task_(task), game_(std::move(game)), clock_(std::move(clock)) {
  LOG_INIT("Developer task '" << task_ << "' starts once the game has loaded");
  if (task_ != kSoakTask) return;
  // Everything the program logs from here on counts, the start-up too.
  Log::Instance().AddListener(&MF2DevRun::OnLogLine, this);
  watchingLog_ = true;
}

MF2DevRun::~MF2DevRun() {
  // The log was given this object's address, so the listener must come off before the object goes.
  if (watchingLog_) Log::Instance().RemoveListener(&MF2DevRun::OnLogLine);
}

void MF2DevRun::OnLogLine(int level, const char* line, void* runner) {
  auto& run = *static_cast<MF2DevRun*>(runner);
  if (level != MSG_ERROR && level != MSG_FATAL) return;
  const std::string text = Untagged(line);
  if (text.find(kFirstStartError) != std::string::npos) return;
  // The lock covers the test and the write together, so two threads logging at once cannot both
  // store a first error.
  std::lock_guard<std::mutex> hold(run.errorMutex_);
  if (run.firstError_.empty()) run.firstError_ = text;
}

std::string MF2DevRun::GetFirstError() const {
  std::lock_guard<std::mutex> hold(errorMutex_);
  return firstError_;
}

void MF2DevRun::Tick() {
  switch (phase_) {
    case Phase::kToMenu:
      // The time allowed runs from the end of loading, which a sanitizer build takes long over.
      if (!ticked_) started_ = clock_();
      ticked_ = true;
      if (task_ != kDataTestTask && task_ != kSoakTask) {
        LOG_ERROR("Unknown developer task '" << task_ << "'");
        Finish(kNotRun, "");
        return;
      }
      // The clock is checked before the menu here, so a menu reached too late still ends the run;
      // in kToRoom a settled room is looked at first and wins over the clock.
      if (Elapsed() > kGameScreenSeconds) return Finish(kNotRun, "no main menu within the time allowed");
      if (!game_->AtMainMenu()) return;
      if (!game_->SelectPlayer(kPlayerName)) {
        LOG_ERROR("The developer task cannot play as \"" << kPlayerName << "\"");
        return Finish(kNotRun, "");
      }
      game_->Play();
      // started_ is not renewed here, so reaching the menu and reaching the room share one time
      // allowance.
      phase_ = Phase::kToRoom;
      return;
    case Phase::kToRoom:
      if (game_->IsRoomSettled()) return StartTask();
      if (Elapsed() > kGameScreenSeconds) return Finish(kNotRun, "no game screen within the time allowed");
      return;
    case Phase::kSoaking:
      return Soak();
    case Phase::kBetweenRounds:
      return WaitForNextRound();
    case Phase::kDone:
      return;
  }
}

void MF2DevRun::StartTask() {
  if (task_ == kDataTestTask) return RunDataTests();
  // The soak counts its time from here, so loading and the way through the menu are not held
  // against it.
  soakStarted_ = clock_();
  StartRound();
}

void MF2DevRun::RunDataTests() {
  hom::HOMDevTools* tools = hom::HOMDevTools::Instance();
  if (!tools) return Finish(kNotRun, "the data tests need the developer tools");
  const std::string path = game_->GetUserFolder() + kFindingsFile;
  const int written = tools->RunDataTests(path);
  if (written < 0) return Finish(kNotRun, "the data tests could not run");
  // The status says that the tests ran: findings, however many, still give kPassed, and a negative
  // count gives kNotRun.
  Finish(kPassed, std::to_string(written) + " findings written to " + path);
}

void MF2DevRun::StartRound() {
  // Each round from a seed of its own, the first from the soak's: between rounds the game drew
  // as many numbers as its frames took, so a later round seeded once would follow the timing.
  CRandSeed(kSoakSeed + static_cast<uint32_t>(rounds_));
  // Counted after seeding, so the first round uses kSoakSeed + 0 and the third kSoakSeed + 2.
  // Counting at the start means that a round cut short uses up one of kMaxRounds too.
  ++rounds_;
  LOG_COMMENT("Soak round " << rounds_);
  game_->StartRunAllRooms();
  phase_ = Phase::kSoaking;
}

void MF2DevRun::Soak() {
  // Noted first, so a room or mini-game reached since the last tick still counts in the decision
  // below.
  Note();
  // The time limit comes before the check for a finished round, so a round that ends just past it
  // fails the soak as out of time.
  if (clock_() - soakStarted_ > kSoakSeconds) return EndSoak(true);
  if (game_->IsRunAllRoomsRunning()) return;
  const bool missing = !MissingRooms().empty() || !MissingMinigames().empty();
  // rounds_ already includes the round just ended: were kMaxRounds 3, the third round would be the
  // last.
  if (missing && rounds_ < kMaxRounds) {
    phase_ = Phase::kBetweenRounds;
    return;
  }
  EndSoak(false);
}

// Takes one step a tick: from another screen to the menu, from the menu into the game, from a
// settled room into the new round. While a switch runs nothing matches and the tick passes. A
// round that ended in a settled room leads straight to the next.
void MF2DevRun::WaitForNextRound() {
  Note();
  if (clock_() - soakStarted_ > kSoakSeconds) return EndSoak(true);
  // A round ended by a switch to another screen goes back into the game through the menu.
  if (game_->InOtherScreen()) {
    game_->LeaveToMenu();
    return;
  }
  if (game_->AtMainMenu()) {
    game_->Play();
    return;
  }
  if (game_->IsRoomSettled()) StartRound();
}

void MF2DevRun::Note() {
  const std::string room = game_->GetRoom();
  if (!room.empty()) enteredRooms_.insert(room);
  for (std::string& name : game_->TakeEndedMinigames()) endedMinigames_.insert(std::move(name));
}

// Compares with all rounds so far, since enteredRooms_ is not cleared between them. Rooms of
// mini-games may stand in that set too, but are not asked for here.
std::vector<std::string> MF2DevRun::MissingRooms() const {
  std::vector<std::string> missing;
  for (const std::string& room : game_->GetTravelledRooms()) {
    if (!enteredRooms_.count(room)) missing.push_back(room);
  }
  return missing;
}

std::vector<std::string> MF2DevRun::MissingMinigames() const {
  std::vector<std::string> missing;
  for (const std::string& minigame : game_->GetPlayedMinigames()) {
    if (!endedMinigames_.count(minigame)) missing.push_back(minigame);
  }
  return missing;
}

void MF2DevRun::EndSoak(bool timedOut) {
  const std::vector<std::string> rooms = MissingRooms();
  const std::vector<std::string> minigames = MissingMinigames();
  const std::string rounds = std::to_string(rounds_) + (rounds_ == 1 ? " round" : " rounds");
  const std::string firstError = GetFirstError();
  // Full coverage is not enough: one ERROR line, or running out of time, fails a soak that reached
  // everything.
  if (!timedOut && rooms.empty() && minigames.empty() && firstError.empty()) {
    return Finish(kPassed, "soak passed in " + rounds + ": " + std::to_string(enteredRooms_.size()) +
                               " rooms entered, " + std::to_string(endedMinigames_.size()) + " mini-games played");
  }
  std::string why = "soak failed after " + rounds + (timedOut ? " (out of time)" : "") +
                    "; rooms never entered: " + JoinNames(rooms) + "; mini-games never played: " + JoinNames(minigames) +
                    "; first ERROR line: " + (firstError.empty() ? std::string("none") : firstError);
  Finish(kFailed, why);
}

void MF2DevRun::Finish(int status, const std::string& why) {
  status_ = status;
  // Set before Quit, so a Tick that still comes while the program shuts down does nothing.
  phase_ = Phase::kDone;
  verdict_ = why;
  if (!why.empty()) {
    const std::string line = "Developer task '" + task_ + "': " + why;
    LOG_COMMENT(line);
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  game_->Quit(status);
}
