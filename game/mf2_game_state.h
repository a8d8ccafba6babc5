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
// state with the game's room loading, its HUD shown while it is entered, the room drawn under
// the panels and the player's clicks passed to the room (or, over the bar, to the inventory).
// Registered as "game". Main thread only.
class MF2GameState : public HOMGameState {
 public:
  static constexpr const char* kName = "game";
  static constexpr const char* kPanelFile = "ui/game_screen.ui";

  MF2GameState(camera::AbstractCamera* camera, std::unique_ptr<MF2GameUI> hud);
  ~MF2GameState() override;

  bool OnEnter() override;
  bool OnExit() override;

  // Gives the current room back, loads the named one, makes it the profile's current room,
  // refreshes the inventory and, at the save level of one save per main room, saves. False,
  // with a log line naming the room's file, when the room does not load.
  bool LoadRoom(const std::string& name) override;
  // A blocking tutorial may drop a pending change to any state but the main menu.
  bool CanCancelStateChange(const std::string& stateName) override;
  // "fade".
  std::string GetStateTransitionName(const std::string& stateName) override;
  // The HUD's frame.
  void OnFreeFrame(float dt, int flag) override;

  // The room beneath the panels; the item flights and the held item over them.
  bool RenderUnderUI() override;
  bool RenderOverUI() override;
  // Presses and releases reach the room while the state takes input: over the bar a release is
  // an inventory press, elsewhere a click into the room.
  void OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) override;

  MF2GameUI* GetHUD() const { return hud_.get(); }

 private:
  std::unique_ptr<MF2GameUI> hud_;
};

// Starts play in the room: the "game" state goes there (closing no popup) and the game flow
// switches to it with "fade", or the hidden-object state `from` does. Nothing when "game" is
// not registered.
void StartGame(const std::string& roomName, HOMGameState* from);

// The room a player's game goes on in: the current profile's current room, else the room
// table's first room; empty when there is neither.
std::string GetContinueRoom();
