#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/app_task.h"
#include "app/shell/game_app.h"
#include "app/save/game_rms.h"
#include "app/flow/game_state.h"
#include "app/flow/screen_transitions.h"
#include "app/shell/window_handler.h"
#include "ui/widget_ref.h"

// What the game flow's fakes were asked, in order, one line per call.
using FlowTrace = std::vector<std::string>;

// "<what> <dt>" with the delta to three decimals, as the fakes write their timed calls.
std::string TraceStep(const std::string& what, float dt);

// A screen that writes every call the game flow makes of it into the trace, under its name:
// "pre-enter N", "enter N", "exit N", "update N <dt>", "update-in-transition N <dt>",
// "render N", "reload N", "navigate N <h> <v> <action>". Entry, exit and update run the base.
class FakeGameState : public gameflow::GameState {
 public:
  explicit FakeGameState(FlowTrace* trace) : trace_(trace) {}

  bool OnEnter() override;
  bool OnExit() override;
  void Reload() override;
  bool Update(float dt) override;
  bool UpdateInTransition(float dt) override;
  bool Render() override;
  void PreEnter() override;
  void NavigateFocus(int horizontal, int vertical, int action) override;

  // What Render answers; false stands for a lost device.
  bool renderAnswer = true;

 private:
  FlowTrace* trace_;
};

// A developer task writing "task start", "task stop", "task update <dt>", "task scale <dt>",
// "task changing <leaving> <entering>", "task changed <current> <previous>" (names, "none" for
// null), "task room <kind>" and "task deleted" into the trace. It runs the game at `timeScale` and reports itself
// finished once MarkFinished was called.
class FakeTask : public AppTask {
 public:
  explicit FakeTask(FlowTrace* trace) : trace_(trace) {}
  ~FakeTask() override;

  void Start() override;
  void Stop() override;
  void Update(float dt) override;
  void OnStateChanged(gameflow::GameState* current, gameflow::GameState* previous) override;
  void OnStateChanging(gameflow::GameState* leaving, gameflow::GameState* entering) override;
  float GetTimeScale() const override { return timeScale; }
  float ScaleFrameTime(float dt) override;
  void OnRoomEntered(void* /*room*/, const std::string& kind) override { trace_->push_back("task room " + kind); }
  void MarkFinished() { Finish(); }

  float timeScale = 1.0f;

 private:
  FlowTrace* trace_;
};

// Screen transitions that run while `running` is set: "transition start <kind> <state>
// <script>", "transition stop" and "transition update <dt>" go into the trace. Stop ends the
// running.
class FakeTransitions : public gameflow::ScreenTransitions {
 public:
  explicit FakeTransitions(FlowTrace* trace) : trace_(trace) {}

  void Start(const std::string& transitionName, const std::string& nextState, const std::string& script,
             const gameflow::TransitionCallback& completion) override;
  void Stop() override;
  void Update(float dt) override;
  bool IsRunning() const override { return running; }
  bool IsCovering() const override { return covering; }
  bool AllowsStateUpdate() const override { return allowsStateUpdate; }
  // "transitions render".
  void Render() override { trace_->push_back("transitions render"); }

  bool running = false;
  // Whether the running transition is the covering half.
  bool covering = false;
  bool allowsStateUpdate = true;
  gameflow::TransitionCallback lastCompletion;

 private:
  FlowTrace* trace_;
};

// A panel of the process's UI manager for the object's life that writes into the trace what the
// manager asks of its panels: "ui <dt>" for an update, "ui refresh texts" and "ui apply fonts".
class TracedUIPanel {
 public:
  explicit TracedUIPanel(FlowTrace* trace);
  ~TracedUIPanel();
  TracedUIPanel(const TracedUIPanel&) = delete;
  TracedUIPanel& operator=(const TracedUIPanel&) = delete;

 private:
  ui::WidgetRef panel_;
};

// A window handler whose flags the test sets; display changes succeed.
class FlowWindowHandler : public WindowHandler {
 public:
  FlowWindowHandler(int backBufferWidth, int backBufferHeight) { SetBackBufferSize(backBufferWidth, backBufferHeight); }

  void SetActive(bool active, bool minimised) {
    active_ = active;
    minimised_ = minimised;
  }
  void SetFullScreen(bool on) { fullScreen_ = on; }
  void SetSuspended(bool on) { suspended_ = on; }
  void SetSleepingInBackground(bool on) { backgroundSleep_ = on; }

  bool GetDesktopMode(int* width, int* height, int* bitsPerPixel) override {
    return GetFullscreenMode(width, height, bitsPerPixel);
  }
  bool ChangeResolution(int, int, int) override { return true; }
  bool RestoreResolution() override { return true; }
  bool DestroyAppWindow() override { return true; }
};

// An application with every configuration value at its default, a window handler of
// 1024 x 768, the notice switches set by the test and the task the test hands over.
class FlowApp : public GameApp {
 public:
  FlowApp() : GameApp(std::make_unique<FlowWindowHandler>(1024, 768)) {}

  FlowWindowHandler& Window() const { return *static_cast<FlowWindowHandler*>(GetWindowHandler()); }
  int GetConfigInt(const char*, int defaultValue) const override { return defaultValue; }
  std::string GetConfigString(const char*, const std::string& defaultValue) const override { return defaultValue; }
  bool ShowsNoticesOnFirstState() const override { return noticesOnFirstState; }
  void SetInitialising(bool on) { initialising_ = on; }
  void SetGameRMS(std::unique_ptr<GameRMS> store) { gameRMS_ = std::move(store); }

  bool noticesOnFirstState = false;
  // What the next StartServer makes.
  std::unique_ptr<AppTask> nextTask;

 protected:
  std::unique_ptr<AppTask> CreateServerObject(const std::string&) override { return std::move(nextTask); }
};
