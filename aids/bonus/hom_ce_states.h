#pragma once

#include <cstdint>
#include <string>

#include "hom/states/hom_cutscene_state.h"
#include "hom/states/hom_game_state.h"

namespace camera {
class AbstractCamera;
}

struct MinigameReplayInfo;

namespace hom {

// The two states the bonus menu's lists replay content in. Each is entered with the name of what
// to replay as its pending room, remembers the state the player came from, goes back there when
// the replay is over and, on leaving, reopens the bonus menu so that the player lands in the list
// again. The first of each class made is its class's instance, which the lists reach it by.
// Main thread only.

// Finds the way back on entering: the flow's previous state, or empty when that is the state
// itself. Going back falls back to "mainmenu" when there is no way back (nothing remembered, none
// before, or a name the flow does not know), so that a replay never strands the player on a
// screen with nothing running.
std::string RememberWayBack(const HOMGameState& state);
bool ReturnToState(HOMGameState& state, std::string& returnState);

// Replays one mini-game of the replay table in its room, walled off from the player's progress:
// while it runs, keywords set stay temporary and are dropped on leaving, item changes are neither
// recorded nor restored, the inventory takes nothing and is hidden, achievements and mini-game
// snapshots are suspended and the HUD is off. Leaving puts each back as it was.
class HOMCEMinigameState : public HOMGameState {
 public:
  static constexpr const char* kName = "ce_minigame";
  static constexpr const char* kPanelFile = "ui/game_screen.ui";

  HOMCEMinigameState(camera::AbstractCamera* camera, const std::string& panelFile, const std::string& enterScript,
                     const std::string& exitScript);
  ~HOMCEMinigameState() override;

  // The first state of the class made and not yet destroyed; null otherwise.
  static HOMCEMinigameState* Instance() { return instance_; }
  // The run reset: the next state made becomes the instance.
  static void ForgetInstance() { instance_ = nullptr; }

  // Walls the profile off, then the base's entry, which opens the pending replay.
  bool OnEnter() override;
  // The base's exit and the room let go, then the profile restored and the bonus menu reopened.
  bool OnExit() override;
  // Opens the replay entry of that name in its room as a modal mini-game overlay; false (nothing
  // opened) for an unknown entry or mini-game, no room (logged), a room that does not load or a
  // game that does not open.
  bool LoadRoom(const std::string& name) override;
  // Once no popup or overlay is open or waiting, the replay is over: back to where the player
  // came from.
  void OnFreeFrame(float dt, int flag) override;
  std::string GetDefaultTransitionName() override { return "fade"; }
  // The replayed game's own panels belong to the game's HUD, which runs here with its off flag
  // set: it shows those panels and nothing else of its own.
  bool HasHUD() override { return true; }
  // The program's save is written before the state is left: the replay's game is closed while
  // its snapshots are still off, and the profile is put back first.
  void OnQuitting() override;

  virtual bool ReturnToPreviousState() { return ReturnToState(*this, returnState_); }
  virtual bool ReopensBonusMenu() { return true; }

  // Puts back what the entry walled off, each part only when it was saved; the saved values are
  // forgotten, so that a second call changes nothing. Leaving calls it; so does the application's
  // way out before it writes the save.
  void RestoreProfile();

  const MinigameReplayInfo* GetEntry() const { return entry_; }
  const std::string& GetReturnState() const { return returnState_; }
  bool IsDone() const { return done_; }
  // Whether the profile is walled off now.
  bool IsIsolating() const;

 private:
  // The saved values, each -1 while nothing is saved.
  enum Saved : int {
    kKeywordMode,
    kItemLock,
    kInventoryUnlocked,
    kInventoryShown,
    kAchievementsRunning,
    kSnapshotsOn,
    kSavedCount
  };

  void Isolate();
  void ForgetSaved();
  // The overlay was not opened or queued when false.
  bool OpenOverlay(HOMRoom& room);

  inline static HOMCEMinigameState* instance_ = nullptr;
  const MinigameReplayInfo* entry_ = nullptr;
  std::string returnState_;
  int32_t saved_[kSavedCount] = {-1, -1, -1, -1, -1, -1};
  bool done_ = false;
};

// Plays one cutscene by its story name; at the story's end it goes back to where the player came
// from.
class HOMCECutsceneState : public HOMCutsceneState {
 public:
  static constexpr const char* kName = "ce_cutscene";
  static constexpr const char* kPanelFile = "ui/ce_cutscene.ui";

  HOMCECutsceneState(camera::AbstractCamera* camera, const std::string& panelFile, const std::string& enterScript,
                     const std::string& exitScript);
  ~HOMCECutsceneState() override;

  static HOMCECutsceneState* Instance() { return instance_; }
  static void ForgetInstance() { instance_ = nullptr; }

  bool OnEnter() override;
  // The story stops, then the bonus menu reopens.
  bool OnExit() override;
  void OnCutsceneFinished() override { ReturnToPreviousState(); }
  std::string GetDefaultTransitionName() override { return "fade"; }

  virtual bool ReturnToPreviousState() { return ReturnToState(*this, returnState_); }
  virtual bool ReopensBonusMenu() { return true; }

  const std::string& GetReturnState() const { return returnState_; }

 private:
  inline static HOMCECutsceneState* instance_ = nullptr;
  std::string returnState_;
};

// Registers both states with the game flow under their names and panels (empty scripts), each
// unless its name is taken; the game calls it when the collector's-edition content is on.
void RegisterReplayStates(camera::AbstractCamera* camera);

}  // namespace hom
