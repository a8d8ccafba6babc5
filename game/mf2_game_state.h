#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hom/states/hom_game_state.h"

namespace camera {
class AbstractCamera;
}
namespace hom {
struct ChapterInfo;
class HOMRoom;
}
namespace gameflow {
class GameState;
}
class MF2GameUI;

// The screen in which the game is played: the framework's hidden-object state with the game's
// answers: the play time booked into the profile, the room loading with the game's autosave, the
// opening tutorial of a new game, the pause while HUD panels slide, chapter messages through the
// HUD, the Escape key and the lose-focus popup. The game's HUD (MF2GameUI, not owned) is entered,
// updated and left with the state; the framework draws the room beneath the panels and routes
// the player's clicks. Registered as "game". Main thread only.
class MF2GameState : public HOMGameState {
 public:
  static constexpr const char* kName = "game";
  static constexpr const char* kPanelFile = "ui/game_screen.ui";

  // Seconds of the wall clock; the C clock in play, a fake in tests.
  using WallClock = int64_t (*)();

  explicit MF2GameState(camera::AbstractCamera* camera);
  ~MF2GameState() override;

  // Null puts the C clock back.
  static void SetWallClock(WallClock clock);
  static int64_t Now();

  // The enter time is taken, then the framework's entry.
  bool OnEnter() override;
  // The time since entering (when positive) is booked as play time, then the framework's exit.
  bool OnExit() override;
  // The framework's handling, then the lose-focus popup.
  void OnFocusLost() override;
  // Books the play time so far (when positive) and moves the enter time on by it.
  void AddSessionPlayTime();

  // Gives the current room back, loads the named one, makes it the profile's current room,
  // refreshes the inventory and, at the save level of one save per main room, saves. False,
  // with a log line naming the room's file, when the room does not load.
  bool LoadRoom(const std::string& name) override;
  // A blocking tutorial may drop a pending change to any state but the main menu.
  bool CanCancelStateChange(const std::string& stateName) override;
  // "fade".
  std::string GetStateTransitionName(const std::string& stateName) override;
  // A pending opening tutorial: on hard it counts as done; otherwise it waits until no popup is
  // shown or queued, then the tutorial table's first step starts.
  void OnFreeFrame(float dt, int flag) override;
  // No tutorial pending, tutorial mode on and the HUD tutorials not begun.
  bool ShouldRestoreTutorial() override;
  // While a HUD panel slides.
  bool IsPaused() override;
  bool FlushesCaches() override { return true; }
  // Back from the map, the map's back-button flag (read and cleared); true otherwise.
  bool RestartsAmbience() override;
  bool SupportsRoomRun() override { return true; }
  // Easy and medium: the chapter's message as the HUD's hint message; hard: nothing. True.
  bool ShowChapterMessage(const hom::ChapterInfo& chapter, int index, hom::HOMRoom* room) override;
  // The game's HUD goes with the state.
  bool HasHUD() override { return true; }
  // An idle player is shown a glint: the room's idle counter runs.
  bool CountsIdleTime() override { return true; }
  // Escape closes the front popup, else opens the in-game menu; other keys go to the
  // framework. Nothing while the console is open or a text field has the focus.
  void OnKeyDown(const input::KeyState& key) override;

  // The game's HUD while it exists; null otherwise.
  MF2GameUI* GetHUD() const;

  bool IsTutorialPending() const { return tutorialPending_; }
  void SetTutorialPending(bool pending) { tutorialPending_ = pending; }
  int64_t GetEnterTime() const { return enterTime_; }

  // Adds the seconds (when positive) to the total and the run's play time; the map books its
  // time the same way.
  static void BookPlayTime(int64_t seconds);

 private:

  bool tutorialPending_ = false;
  int64_t enterTime_ = 0;
};

// The game's hidden-object screens when the window loses the focus: the lose-focus popup shows
// unless another popup is open.
void ShowLoseFocusPopup();

// The key handling of the game's hidden-object screens: true when the key was theirs (the
// console is open or a text field has the focus, which hold every key back, or Escape: the popup
// in front closes, and when there is none to close and none animating, the in-game menu "pause"
// opens); false for any other key, which the framework's handler takes.
bool HandleGameScreenKey(int key);

// Whether a game starts with the opening tutorial.
enum class OpeningTutorial { kNo, kPending };

// Starts play in the room: the "game" state's tutorial stops, it goes there (closing no popup)
// with the opening tutorial pending or not, and the game flow switches to it with "fade", or the
// hidden-object state `from` does. Nothing when "game" is not registered.
void StartGame(const std::string& roomName, HOMGameState* from, OpeningTutorial tutorial);
// The same at the start of the chapter, without the opening tutorial.
void StartEpilogueGame(const std::string& chapterName, HOMGameState* from);
// Books the running "game" state's play time so far; nothing without it.
void AddSessionPlayTime();

// The current player has not played yet: their mode has no current room.
bool IsNewGame();

// The room a player's game goes on in: the current profile's current room, else the room
// table's first room; empty when there is neither.
std::string GetContinueRoom();
