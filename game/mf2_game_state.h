#pragma once

#include <memory>
#include <string>

#include "hom/states/hom_game_state.h"

namespace camera {
class AbstractCamera;
}
namespace gameflow {
class GameState;
}
class MF2GameUI;

// The screen in which the game is played, in its first form: the framework's hidden-object
// state with the game's room loading and the game's HUD (MF2GameUI, not owned), which the
// framework enters, updates and leaves with the state. The framework draws the room beneath the panels and routes the player's clicks.
// Registered as "game". Main thread only.
class MF2GameState : public HOMGameState {
 public:
  static constexpr const char* kName = "game";
  static constexpr const char* kPanelFile = "ui/game_screen.ui";

  explicit MF2GameState(camera::AbstractCamera* camera);
  ~MF2GameState() override;

  // Gives the current room back, loads the named one, makes it the profile's current room,
  // refreshes the inventory and, at the save level of one save per main room, saves. False,
  // with a log line naming the room's file, when the room does not load.
  bool LoadRoom(const std::string& name) override;
  // A blocking tutorial may drop a pending change to any state but the main menu.
  bool CanCancelStateChange(const std::string& stateName) override;
  // "fade".
  std::string GetStateTransitionName(const std::string& stateName) override;
  // Nothing of its own yet on a free frame.
  void OnFreeFrame(float dt, int flag) override;
  // The game's HUD goes with the state.
  bool HasHUD() override { return true; }
  // Escape closes the front popup, else opens the in-game menu; other keys go to the
  // framework. Nothing while the console is open or a text field has the focus.
  void OnKeyDown(const input::KeyState& key) override;

  // The game's HUD while it exists; null otherwise.
  MF2GameUI* GetHUD() const;
};

// The key handling of the game's hidden-object screens: true when the key was theirs (the
// console is open or a text field has the focus, which hold every key back, or Escape: the popup
// in front closes, and when there is none to close and none animating, the in-game menu "pause"
// opens); false for any other key, which the framework's handler takes.
bool HandleGameScreenKey(int key);

// Starts play in the room: the "game" state goes there (closing no popup) and the game flow
// switches to it with "fade", or the hidden-object state `from` does. Nothing when "game" is
// not registered.
void StartGame(const std::string& roomName, HOMGameState* from);

// The room a player's game goes on in: the current profile's current room, else the room
// table's first room; empty when there is neither.
std::string GetContinueRoom();
