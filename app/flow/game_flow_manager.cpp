#include "app/flow/game_flow_manager.h"

#include <algorithm>
#include <utility>

#include "app/shell/app_task.h"
#include "app/shell/game_app.h"
#include "app/save/game_rms.h"
#include "app/screens/ui_popup.h"
#include "app/flow/game_state.h"
#include "app/flow/transition.h"
#include "app/shell/window_handler.h"
#include "audio/audio_set.h"
#include "audio/bass_audio.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/profile_run.h"
#include "core/system_error.h"
#include "graphics/graphics.h"
#include "graphics/theora_stream.h"
#include "platform/win32/win32_time.h"
#include "ui/dev/console.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"

namespace gameflow {

namespace {

// Full screen cannot be drawn while the window is in the background.
bool FullScreenHidden(const WindowHandler& window) {
  return window.IsFullScreen() && (!window.IsActive() || window.IsMinimised());
}

WindowHandler* CurrentWindow() {
  return GameApp::Current ? GameApp::Current->GetWindowHandler() : nullptr;
}

// The process's manager, whose switches run through the screen transitions.
struct ProcessFlow {
  ProcessFlow() : manager(FrameTimer::Instance(), &win32::Sleep) {
    manager.SetTransitions(std::make_unique<TransitionManager>(manager));
  }
  GameFlowManager manager;
};

}  // namespace

GameFlowManager& GameFlowManager::Instance() {
  static ProcessFlow flow;
  return flow.manager;
}

GameFlowManager::GameFlowManager(FrameTimer& timer, SleepFunction sleep) : timer_(timer), sleep_(sleep) {}

GameFlowManager::~GameFlowManager() = default;

GameState* GameFlowManager::AddState(const std::string& name, std::unique_ptr<GameState> state) {
  if (!state) return nullptr;
  if (HasEntry(name)) {
    LOG_ERROR("Duplicating the same game name into the game flow manager: " << name);
    return nullptr;
  }
  state->SetName(name);
  GameState* stored = state.get();
  return Insert(name, std::move(state)) ? stored : nullptr;
}

void GameFlowManager::EnterState(GameState* state) {
  if (!state) {
    LOG_WARNING("Trying to enter an invalid state into game flow manager");
    return;
  }
  GameApp* app = GameApp::Current;
  if (current_) current_->OnExit();
  // The task is asked afresh at each step: a state's exit or entry may stop it.
  if (AppTask* task = app ? app->GetTask() : nullptr) task->OnStateChanging(current_, state);
  previous_ = current_;
  current_ = state;
  pending_ = nullptr;
  state->PreEnter();
  state->OnEnter();
  if (AppTask* task = app ? app->GetTask() : nullptr) task->OnStateChanged(current_, previous_);
}

void GameFlowManager::JumpToState(const std::string& name) {
  GameState* state = Find(name);
  if (!state) {
    LOG_WARNING("Trying to jump to an invalid state");
    return;
  }
  EnterState(state);
}

void GameFlowManager::GoToState(const std::string& name, float delay) {
  GameState* state = Find(name);
  if (!state) {
    LOG_FATAL("Unable to go to state " << name);
    return;
  }
  pending_ = state;
  pendingDelay_ = delay;
}

void GameFlowManager::SwitchState(const std::string& transitionName, const std::string& stateName,
                                  const std::string& script, const TransitionCallback& completion) {
  if ((current_ || pending_) && transitions_) {
    transitions_->Start(transitionName, stateName, script, completion);
    return;
  }
  JumpToState(stateName);
}

void GameFlowManager::Shutdown() {
  // A switch under way would otherwise hold the next run's first state in a transition and
  // then ask for a state of this run by name.
  if (transitions_) transitions_->Stop();
  if (current_) current_->OnExit();
  current_ = previous_ = pending_ = nullptr;
  // A console command timed in this run must not run in the next.
  commands_.clear();
  Clear();
}

std::string GameFlowManager::NameOf(const GameState* state) {
  return state ? state->GetName() : "unknown";
}

std::string GameFlowManager::GetCurrentStateName() const { return NameOf(current_); }

std::string GameFlowManager::GetPreviousStateName() const { return NameOf(previous_); }

void GameFlowManager::ReloadStates() {
  GameRMS* store = GameApp::Current ? GameApp::Current->GetGameRMS() : nullptr;
  if (store) ui::UIManager::Instance().SetLanguage(store->GetLanguage());
  for (auto entry : *this) entry.second->Reload();
  if (auto& bank = audio::BassAudio::Instance().soundBank) bank->ResetLocalized();
}

bool GameFlowManager::CanUpdateAfterFocus() const {
  if (timer_.GetTotalTime() - focusGainTime_ <= kFocusPause) return false;
  const WindowHandler* window = CurrentWindow();
  return !(window && window->IsSleepingInBackground());
}

bool GameFlowManager::IsTransitionRunning() const { return transitions_ && transitions_->IsRunning(); }

void GameFlowManager::Navigate(int horizontal, int vertical, int action) {
  if (!current_ || IsTransitionRunning()) return;
  current_->NavigateFocus(horizontal, vertical, action);
}

void GameFlowManager::Frame() {
  const float dt = timer_.GetDeltaTime();
  const bool paused = !CanUpdateAfterFocus();
  // A frame nobody looks at runs as a shown one does, its update and its render pass, with the
  // screen's output dropped: what the game reads later (layouts, video frames, captures) is
  // made as it always is.
  frameShown_ = TakeShownFrame();
  if (Graphics* graphics = Graphics::Instance(); graphics && !frameShown_) {
    graphics->SetScreenOutput(Graphics::ScreenOutput::kDiscarded);
  }
  RunFrame(dt, paused);
  // Asked afresh: the frame may have made a new renderer.
  if (Graphics* graphics = Graphics::Instance(); graphics && !frameShown_) {
    graphics->SetScreenOutput(Graphics::ScreenOutput::kShown);
  }
}

void GameFlowManager::LookAtFrame() {
  if (!look_ || !look_() || frameShown_) return;
  frameShown_ = true;
  if (Graphics* graphics = Graphics::Instance()) graphics->SetScreenOutput(Graphics::ScreenOutput::kShown);
}

void GameFlowManager::RunFrame(float dt, bool paused) {
  if (current_) {
    SystemError::Instance().CheckPending();
    // A developer task may run the rest of the frame faster than real time.
    dt = UpdateTask(dt);
    UIPopupManager::Instance().Update(dt);
    {
      util::ProfileScope scope("GameLoop");
      GameLoop(dt, paused);
    }
    if (GameApp::Current) {
      util::ProfileScope scope("Render");
      LookAtFrame();
      RenderStep();
    }
    if (RunDueCommand(dt)) return;
  }
  UpdateDelayedSwitch(dt);
  audio::BassAudio::Instance().Update(dt);
  UpdateVideoPlayer(paused ? 0.0f : dt);
}

float GameFlowManager::UpdateTask(float dt) {
  GameApp* app = GameApp::Current;
  AppTask* task = app ? app->GetTask() : nullptr;
  if (!task) return dt;
  task->Update(dt);
  if (task->IsFinished()) {
    app->StopServer();
    return dt;
  }
  return task->ScaleFrameTime(dt);
}

void GameFlowManager::GameLoop(float dt, bool paused) {
  const float stateDelta = paused ? 0.0f : dt;
  if (!IsTransitionRunning()) {
    current_->Update(stateDelta);
    input::KeyboardManager::Instance().Update();
    input::MouseManager::Instance().Update(dt);
    return;
  }
  transitions_->Update(stateDelta);
  current_->UpdateInTransition(transitions_->AllowsStateUpdate() ? stateDelta : 0.0f);
  ui::UIManager::Instance().Update(dt);
}

void GameFlowManager::ShowNextFrames(int frames) { framesToShow_ = std::max(framesToShow_, frames); }

bool GameFlowManager::TakeShownFrame() {
  if (drawing_ == FrameDrawing::kEveryFrame) return true;
  const Graphics* graphics = Graphics::Instance();
  if (graphics && graphics->GetScreenshotRequest()) return true;
  if (framesToShow_ <= 0) return false;
  --framesToShow_;
  return true;
}

bool GameFlowManager::RenderStep() {
  if (!current_ || !current_->IsShown()) return true;
  const WindowHandler* window = CurrentWindow();
  if (window && (window->IsSuspended() || FullScreenHidden(*window))) {
    sleep_(kRenderSleepMilliseconds);
    return false;
  }
  if (current_->Render()) return true;
  // The device is lost: it is reset once the window can take a new one.
  sleep_(kRenderSleepMilliseconds);
  // Alt held in full screen may be the start of Alt+Tab.
  const bool resetWaits = window && (window->IsSleepingInBackground() || FullScreenHidden(*window) ||
                                     (window->IsFullScreen() && input::IsAltDown()));
  if (GameApp::Current && !resetWaits) GameApp::Current->ResetDevice();
  return false;
}

bool GameFlowManager::RunDueCommand(float dt) {
  for (auto it = commands_.begin(); it != commands_.end(); ++it) {
    it->delay -= dt;
    if (it->delay >= 0.0f) continue;
    // Taken out before it runs: the command may queue others.
    const std::string command = std::move(it->command);
    commands_.erase(it);
    console::Console::Instance().Execute(command);
    return true;
  }
  return false;
}

void GameFlowManager::UpdateDelayedSwitch(float dt) {
  if (!pending_) return;
  pendingDelay_ -= dt;
  if (pendingDelay_ < 0.0f) EnterState(pending_);
}

void GameFlowManager::QueueCommand(float delay, const std::string& command) {
  commands_.push_back({delay, command});
}

void GameFlowManager::SetTransitions(std::unique_ptr<ScreenTransitions> transitions) {
  transitions_ = std::move(transitions);
}

}  // namespace gameflow
