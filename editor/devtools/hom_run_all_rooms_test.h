#pragma once

#include <string>
#include <vector>

#include "app/shell/app_task.h"
#include "core/math_counter.h"
#include "core/random.h"
#include "ui/input/keyboard_manager.h"

class HOMGameState;

namespace hom {

class HOMMinigameBase;
struct MinigameInfo;
struct RoomInfo;

// The soak run of the game, hosted by the application as its developer task: at four times the
// normal speed it travels to a random room, then opens a random mini-game over that room and
// finishes it at once, and so on, until it has acted once on every mini-game that is also the
// name of a room; then it shows "Done!!". In between it clicks popups away, skips cutscene videos
// and waits for room changes to settle, one step every half second of real time. It plays only
// on the player "runallrooms", whose progress it resets first. Any state switch and Escape end
// it. Main thread only.
class HOMRunAllRoomsTest : public AppTask, public input::KeyboardListener {
 public:
  static constexpr const char* kPlayerName = "runallrooms";
  static constexpr float kStepSeconds = 0.5f;

  HOMRunAllRoomsTest();

  std::string GetTypeName() const override { return "runallrooms"; }
  float GetTimeScale() const override { return 4.0f; }
  // Needs the current hidden-object state to allow the run and the player "runallrooms" to be
  // current (any case); otherwise it finishes at once, the other player's progress untouched.
  void Start() override;
  void Stop() override;
  // With the real frame time: one step when the step timer has run out.
  void Update(float dt) override;
  void OnStateChanged(gameflow::GameState* current, gameflow::GameState* previous) override;
  void OnStateChanging(gameflow::GameState* leaving, gameflow::GameState* entering) override;
  void OnKeyDown(const input::KeyState& key) override;

  const std::vector<const RoomInfo*>& GetRooms() const { return rooms_; }
  const std::vector<const MinigameInfo*>& GetMinigames() const { return minigames_; }

 private:
  // The steps in their order of precedence; each answers whether it took the step.
  bool SettleChange();
  bool SkipCutscene();
  bool CloseShellPopup();
  bool FinishOverlay();
  // Whether the game was dealt with, so that its entry goes.
  static bool FinishMinigame(HOMMinigameBase& game);
  // The running effect skipped and the hint flag set, when the game may be left now.
  static bool UseHint(HOMMinigameBase& game);
  void OpenMinigame();
  void TravelToRoom();
  // A new index into a list of that size, not the current one; -1 when there is no other.
  int Pick(int current, size_t size);

  std::vector<const RoomInfo*> rooms_;
  std::vector<const MinigameInfo*> minigames_;
  HOMGameState* gameState_ = nullptr;
  math::Counter stepTimer_{kStepSeconds};
  int roomIndex_ = -1;
  int minigameIndex_ = -1;
  // 1 when the next free step opens a mini-game.
  int minigameTurn_ = 0;
  // The picks' own generator, seeded from rand() when the run starts: the game draws from rand()
  // as its frames go, so picks drawn among those followed the frame rate, and a soak seeded once
  // played other rooms in another order on every run.
  Random picker_{1};
};

}  // namespace hom
