#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/screen_transitions.h"
#include "core/named_set.h"

class FrameTimer;
namespace camera {
class AbstractCamera;
}

namespace gameflow {

class GameState;

// The state machine of the program: owns every screen by name (case ignored), knows the
// current, the previous and a pending state, switches at once, after a delay or through a screen
// transition, and runs the per-frame order of the game below the window handler. Main thread
// only; the loading state's worker thread never touches it.
//
// One frame (Frame), while a state is current (a frame nobody looks at, see FrameDrawing, runs
// the same with the screen's output dropped):
//   system-error check; developer task; popups;
//   "GameLoop": the state's update, then the keyboard and mouse managers - or, while a screen
//     transition runs, the transition, the state's update in transition and the UI manager;
//   "Render" (with an application): the frame look, when set (see SetFrameLook), then RenderStep;
//   timed console commands (a command that runs ends the frame here);
// and in every frame: the delayed switch, the audio back end, the video player.
// For 0.3 s after the window regains the focus, and while the window slept in the background,
// the frame is paused: states, transitions and videos advance by 0.
class GameFlowManager : public num::NamedSet<GameState> {
 public:
  using SleepFunction = void (*)(uint32_t milliseconds);

  // Whether every frame is shown (a player's program) or only the frames someone looks at: a
  // program driven by a test runs its other frames whole with the screen's output dropped, and
  // shows the frames asked for and those a screenshot waits for.
  enum class FrameDrawing { kEveryFrame, kWhenAsked };

  static constexpr float kFocusPause = 0.3f;
  static constexpr uint32_t kRenderSleepMilliseconds = 100;

  // Reads the process's frame timer and sleeps with the platform's sleep.
  static GameFlowManager& Instance();

  // Reads the frame's delta and the elapsed time from the timer; the render step sleeps with
  // the function given.
  GameFlowManager(FrameTimer& timer, SleepFunction sleep);
  ~GameFlowManager() override;

  // Names the state and adds it; null, with the state deleted, when the name is taken.
  GameState* AddState(const std::string& name, std::unique_ptr<GameState> state);
  // Exits the current state and enters this one at once.
  void EnterState(GameState* state);
  void JumpToState(const std::string& name);
  // Makes the state pending: it is entered once the delay has run out (delay 0: next frame).
  void GoToState(const std::string& name, float delay);
  // Switches through the named screen transition; the very first state (none current, none
  // pending) and a manager without screen transitions enter the state at once instead, and the
  // script and the callback are not used.
  void SwitchState(const std::string& transitionName, const std::string& stateName,
                   const std::string& script, const TransitionCallback& completion);
  // Stops the screen transition under way, exits the current state, forgets the current,
  // previous and pending states, drops the queued console commands and deletes every state.
  void Shutdown();

  GameState* GetCurrentState() const { return current_; }
  GameState* GetPreviousState() const { return previous_; }
  GameState* GetPendingState() const { return pending_; }
  // The state's name, or "unknown".
  std::string GetCurrentStateName() const;
  std::string GetPreviousStateName() const;

  // After a language change: the UI's language becomes the save store's, every state reloads
  // and the sound bank lets go of its language-dependent samples.
  void ReloadStates();

  // The window handler notes when the window regained the focus (the frame timer's elapsed time).
  void SetFocusGainTime(float elapsed) { focusGainTime_ = elapsed; }
  // False during the focus pause and after a frame that slept in the background.
  bool CanUpdateAfterFocus() const;

  // Keyboard navigation for the current state; swallowed while a screen transition runs.
  virtual void Navigate(int horizontal, int vertical, int action);

  void Frame();
  // Draws the current state; false when nothing could be drawn (a sleep of 100 ms was taken).
  bool RenderStep();

  void SetFrameDrawing(FrameDrawing drawing) { drawing_ = drawing; }
  FrameDrawing GetFrameDrawing() const { return drawing_; }
  // The next frames are shown whatever the setting says.
  void ShowNextFrames(int frames);
  // Asked in each frame after its update, just before its render pass: true shows that frame
  // whatever the setting says. A test looks so at the frames in which what it watches has
  // changed, as they are drawn (a screenshot asked for here is of this frame); an empty
  // function asks nothing.
  using FrameLook = std::function<bool()>;
  void SetFrameLook(FrameLook look) { look_ = std::move(look); }

  // Queues a console command that runs once the delay has run out.
  void QueueCommand(float delay, const std::string& command);
  size_t GetQueuedCommandCount() const { return commands_.size(); }

  // Takes the screen transitions the switches run through.
  void SetTransitions(std::unique_ptr<ScreenTransitions> transitions);
  ScreenTransitions* GetTransitions() const { return transitions_.get(); }
  // The camera the game draws its states with; not owned.
  void SetCamera(camera::AbstractCamera* camera) { camera_ = camera; }
  camera::AbstractCamera* GetCamera() const { return camera_; }

 private:
  struct TimedCommand {
    float delay;
    std::string command;
  };

  static std::string NameOf(const GameState* state);
  bool IsTransitionRunning() const;
  void GameLoop(float dt, bool paused);
  // The developer task's frame; the frame time the rest of the frame runs with.
  float UpdateTask(float dt);
  // Counts the commands down; true when one ran, which ends the frame.
  bool RunDueCommand(float dt);
  void UpdateDelayedSwitch(float dt);
  // Uses up one asked-for frame when the frame is shown for it.
  bool TakeShownFrame();
  // Asks the frame look, and shows the frame when it answers true.
  void LookAtFrame();
  void RunFrame(float dt, bool paused);

  FrameTimer& timer_;
  SleepFunction sleep_;
  camera::AbstractCamera* camera_ = nullptr;
  GameState* current_ = nullptr;
  GameState* previous_ = nullptr;
  GameState* pending_ = nullptr;
  float pendingDelay_ = 0.0f;
  std::unique_ptr<ScreenTransitions> transitions_;
  float focusGainTime_ = 0.0f;
  std::vector<TimedCommand> commands_;
  FrameDrawing drawing_ = FrameDrawing::kEveryFrame;
  int framesToShow_ = 0;
  bool frameShown_ = true;
  FrameLook look_;
};

}  // namespace gameflow
