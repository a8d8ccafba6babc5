#pragma once

#include <memory>
#include <string>

#include "app/flow/ui_state.h"
#include "core/notify_event.h"
#include "core/scrolling.h"
#include "core/vec.h"

namespace gameflow {
class GameTransition;
}
namespace tutorial {
class Tutorial;
}
namespace hom {
class HOMRoom;
class HOMTutorialTrigger;
class TransitionData;
struct RoomInfo;
}  // namespace hom

// The screen on which the hidden-object game is played: it owns the current main room, runs
// what lives in a room from frame to frame (tutorial, achievements, checkpoint events, item
// transitions, the held item, popups and overlays, room effects, room audio), changes rooms
// through room transitions, starts chapters, leaves for other states and applies the save
// policy. The game derives its in-game state from it and answers the hooks left open.
//
// One instance at a time is the current game state: Enter makes it current, Exit and the
// destructor (when it is current) clear it.
//
// Pending changes (GoToRoom, GoToState, GoToChapter) are applied by Update, one per frame, in
// the order state, chapter, room. A room change plays the pair of room transitions the
// transition table names for the two rooms (the shell's "fade" pair without one): the outgoing
// half over the frozen old room, then the change, then the incoming half over the new room.
//
// Main thread only.
class HOMGameState : public gameflow::UIState {
 public:
  // Why the room takes no input now; only kFree lets clicks, keys, moves and wheel turns in.
  enum class InputBlock : int {
    kFree = 0,
    // A change, transition, popup, editor or achievement popup is in progress.
    kBusy = 1,
    kTutorialPause = 2,
    // Entered, until the first free frame.
    kEntered = 3,
    kLeft = 4,
    kConstructed = 5,
  };

  // When the progress is written without the player asking (each level adds to those below).
  enum SaveLevel : int {
    kSaveNone = 0,
    // On leaving the state and after each main room load (the game's LoadRoom saves).
    kSavePerMainRoom = 1,
    kSavePerRoom = 2,
    kSaveMinigameCompletion = 3,
    kSavePerInventory = 4,
    kSaveParanoid = 5,
  };

  // Reference pixels of the normalised screen (1366 × 768) that InsetScreenBounds takes off.
  static constexpr float kReferenceWidth = 1366.0f;
  static constexpr float kReferenceHeight = 768.0f;
  static constexpr float kInsetSide = 80.0f;
  static constexpr float kInsetTop = 80.0f;
  static constexpr float kInsetBottom = 180.0f;

  enum class ClosePopups { kNo, kYes };

  HOMGameState(camera::AbstractCamera* camera, const std::string& panelFile, const std::string& enterScript,
               const std::string& exitScript);
  ~HOMGameState() override;

  // The state entered last and not left since; null otherwise.
  static HOMGameState* GetCurrent() { return current_; }
  static int GetSaveLevel() { return saveLevel_; }
  // Levels outside 0..5 are refused with a log line; the level's name is logged.
  static bool SetSaveLevel(int level);
  // Back to no current state and save level 1 (a new run).
  static void ResetGlobals();

  // ---- game flow ----
  bool OnEnter() override;
  bool OnExit() override;
  bool Update(float dt) override;
  // The update while a screen transition plays.
  bool UpdateInTransition(float dt) override;
  std::string GetTypeName() const override { return "hom_game_state"; }

  // ---- hooks in their fixed order ----
  // Stops and deletes the tutorial trigger, cancels the item transitions, gives the room back to
  // the room manager and deletes the tutorial.
  virtual void ReleaseRoom();
  // The game loads a main room by name: gives `room` back, acquires one, loads it and stores it
  // in `room`; false when loading failed.
  virtual bool LoadRoom(const std::string& name) = 0;
  // A new tutorial started at the step; a trigger beside it when the options and data allow.
  virtual void StartTutorial(const std::string& name);
  // Continues the tutorial this state left in the save store.
  virtual void RestoreTutorial();
  virtual void StopTutorial();
  // Whether a navigation-blocking tutorial may cancel a pending switch to the state.
  virtual bool CanCancelStateChange(const std::string& stateName);
  virtual bool ShouldRestoreTutorial() { return false; }
  virtual bool IsBusy();
  // While true the room runs with zero time and the state counts as busy.
  virtual bool IsPaused() { return false; }
  // An overlay's scene runs in front of the room.
  virtual bool IsBlocked();
  virtual bool CountsTouchTime() { return false; }
  virtual std::string GetDefaultTransitionName() { return std::string(); }
  // The screen transition of a pending switch to the state.
  virtual std::string GetStateTransitionName(const std::string& stateName);
  // Moves min right and down by 80 reference pixels, max left by 80 and up by 180; true.
  virtual bool InsetScreenBounds(Vec2* min, Vec2* max);
  virtual bool UpdatesAchievements() { return true; }
  // Whether a popup may open now.
  virtual bool CanShowPopups();
  // The room gets the frame's time even while the window is unfocused.
  virtual bool RunsRoomWithoutFocus() { return true; }
  // The game's work on each free frame (after the room's update).
  virtual void OnFreeFrame(float dt, int flag) = 0;
  // Every frame that did not take the free path.
  virtual void OnBusyFrame(float /*dt*/) {}
  virtual void AddPlayTime(float dt);
  virtual void OnTutorialFinished() {}
  virtual void OnTutorialTriggerFinished() {}
  // Looks up the pair's room transition and starts it (the "fade" pair without one).
  virtual void StartRoomTransition(const hom::RoomInfo* roomRecord, const std::string& toName);
  virtual bool IsFree() { return !IsBlocked(); }

  // ---- pending changes ----
  void GoToRoom(const std::string& name, float delay, ClosePopups close);
  void GoToState(const std::string& stateName, float delay, ClosePopups close);
  void GoToChapter(const std::string& chapterName, float delay, ClosePopups close);
  bool IsChangePending() const;
  bool IsStateChangeQueued(bool own) const;

  // ---- scrolling ----
  // Allowed only outside screen transitions, with input free and a room that allows it.
  bool CanScroll() const;
  // The room's bounds, or (0, 0)–(1, 1) without a room.
  void GetScrollBounds(Vec2* min, Vec2* max) const;
  math::Scrolling& GetScrolling() { return scrolling_; }
  const math::Scrolling& GetScrolling() const { return scrolling_; }

  // The room position of a screen point (unchanged for a scale of 0 or less).
  static Vec2 ScreenToRoom(const Vec2& point, float scale);

  // ---- state ----
  hom::HOMRoom* GetRoom() const { return room_; }
  InputBlock GetInputBlock() const { return inputBlock_; }
  tutorial::Tutorial* GetTutorial() const { return tutorial_.get(); }
  hom::HOMTutorialTrigger* GetTutorialTrigger() const { return tutorialTrigger_.get(); }
  gameflow::GameTransition* GetFromTransition() const { return fromTransition_.get(); }
  gameflow::GameTransition* GetToTransition() const { return toTransition_.get(); }
  const std::string& GetNextRoom() const { return nextRoom_; }
  const std::string& GetNextState() const { return nextState_; }
  const std::string& GetNextChapter() const { return nextChapter_; }
  float GetChangeDelay() const { return changeDelay_; }
  float GetTimeInState() const { return timeInState_; }
  bool IsRoomVisible() const { return roomVisible_; }
  bool WasEntered() const { return entered_; }
  bool IsInScreenTransition() const { return inScreenTransition_; }
  // The table room changes look their transitions up in; the process's table by default.
  void SetTransitionTable(const hom::TransitionData* table) { transitionTable_ = table; }

  num::NotifyEvent<HOMGameState> onEnter;
  num::NotifyEvent<HOMGameState> onExit;
  num::NotifyEvent<HOMGameState> onFinished;

 protected:
  // Writes the whole save store; false without one or when the write failed.
  virtual bool SaveProgress();
  // The game's LoadRoom stores the room it loaded here.
  void SetRoom(hom::HOMRoom* room) { room_ = room; }

 private:
  // The state's scroll position and zoom, with the state's permissions and bounds.
  class StateScrolling : public math::Scrolling {
   public:
    explicit StateScrolling(const HOMGameState& state) : state_(state) {}
    bool CanScroll() const override { return state_.CanScroll(); }
    void GetLimits(Vec2* min, Vec2* max) const override { state_.GetScrollBounds(min, max); }

   private:
    const HOMGameState& state_;
  };

  // Step 7 of the update: applies or waits for a pending change. Answers whether the frame
  // ended with a switch of state or room (nothing else runs then).
  enum class ChangeResult { kBusy, kFree, kSwitched };
  ChangeResult UpdateChanges(float dt);
  ChangeResult UpdateRoomChange(float dt);
  enum class TutorialPause { kRunning, kPaused };
  TutorialPause UpdateTutorial(float dt);
  void UpdateServices(float dt);
  void UpdateRoomTransitions(float dt);
  // Takes the room change at once (after the outgoing half, or without a transition).
  void ChangeRoomNow();
  void UpdateRoom(float seconds);
  void ApplyPendingOnEnter();
  void MakeTutorialTrigger();
  void DeleteTutorialTrigger();
  void TakeFadePair();
  void SetPending(std::string* slot, const std::string& name, float delay, ClosePopups close);
  static void DropTemporaryKeywords();
  static bool PopupsUp();
  static bool HasWindowFocus();

  static HOMGameState* current_;
  static int saveLevel_;

  StateScrolling scrolling_{*this};
  hom::HOMRoom* room_ = nullptr;
  std::unique_ptr<tutorial::Tutorial> tutorial_;
  std::unique_ptr<hom::HOMTutorialTrigger> tutorialTrigger_;
  bool pressOverWidget_ = false;
  bool pressRefused_ = false;
  bool inScreenTransition_ = false;
  std::unique_ptr<gameflow::GameTransition> fromTransition_;
  std::unique_ptr<gameflow::GameTransition> toTransition_;
  float timeInState_ = 0.0f;
  InputBlock inputBlock_ = InputBlock::kConstructed;
  std::string nextRoom_;
  std::string nextState_;
  std::string nextChapter_;
  float changeDelay_ = -1.0f;
  bool roomVisible_ = false;
  bool entered_ = false;
  const hom::TransitionData* transitionTable_ = nullptr;
};
