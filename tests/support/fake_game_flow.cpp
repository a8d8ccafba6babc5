#include "tests/support/fake_game_flow.h"

#include <cstdio>

namespace {

std::string NameOrNone(const gameflow::GameState* state) { return state ? state->GetName() : "none"; }

}  // namespace

std::string TraceStep(const std::string& what, float dt) {
  char number[32];
  std::snprintf(number, sizeof(number), "%.3f", dt);
  return what + " " + number;
}

bool FakeGameState::OnEnter() {
  trace_->push_back("enter " + GetName());
  return GameState::OnEnter();
}

bool FakeGameState::OnExit() {
  trace_->push_back("exit " + GetName());
  return GameState::OnExit();
}

void FakeGameState::Reload() { trace_->push_back("reload " + GetName()); }

bool FakeGameState::Update(float dt) {
  trace_->push_back(TraceStep("update " + GetName(), dt));
  return GameState::Update(dt);
}

bool FakeGameState::UpdateInTransition(float dt) {
  trace_->push_back(TraceStep("update-in-transition " + GetName(), dt));
  return true;
}

bool FakeGameState::Render() {
  trace_->push_back("render " + GetName());
  return renderAnswer;
}

void FakeGameState::PreEnter() { trace_->push_back("pre-enter " + GetName()); }

void FakeGameState::NavigateFocus(int horizontal, int vertical, int action) {
  trace_->push_back("navigate " + GetName() + " " + std::to_string(horizontal) + " " +
                    std::to_string(vertical) + " " + std::to_string(action));
}

FakeTask::~FakeTask() { trace_->push_back("task deleted"); }

void FakeTask::Start() { trace_->push_back("task start"); }

void FakeTask::Stop() { trace_->push_back("task stop"); }

void FakeTask::Update(float dt) { trace_->push_back(TraceStep("task update", dt)); }

void FakeTask::OnStateChanged(gameflow::GameState* current, gameflow::GameState* previous) {
  trace_->push_back("task changed " + NameOrNone(current) + " " + NameOrNone(previous));
}

void FakeTask::OnStateChanging(gameflow::GameState* leaving, gameflow::GameState* entering) {
  trace_->push_back("task changing " + NameOrNone(leaving) + " " + NameOrNone(entering));
}

void FakeTask::OnFrame(float dt) { trace_->push_back(TraceStep("task frame", dt)); }

void FakeTransitions::Start(const std::string& transitionName, const std::string& nextState,
                            const std::string& script, const gameflow::TransitionCallback& completion) {
  trace_->push_back("transition start " + transitionName + " " + nextState + " " + script);
  lastCompletion = completion;
}

void FakeTransitions::Stop() {
  trace_->push_back("transition stop");
  running = covering = false;
}

void FakeTransitions::Update(float dt) { trace_->push_back(TraceStep("transition update", dt)); }

void FakePopups::Update(float dt) { trace_->push_back(TraceStep("popups", dt)); }

void FakePopups::ShowPrompt(const std::wstring& title, const std::wstring& message, const std::wstring& button) {
  prompts.push_back(title + L"|" + message + L"|" + button);
}

void FakeUIService::Update(float dt) { trace_->push_back(TraceStep("ui", dt)); }


void FakeUIService::ReleaseCapture() { trace_->push_back("ui release capture"); }

void FakeUIService::SetInputEnabled(bool on) { trace_->push_back(on ? "ui input on" : "ui input off"); }

void FakeUIService::RefreshTexts() { trace_->push_back("ui refresh texts"); }

void FakeUIService::ApplyFonts() { trace_->push_back("ui apply fonts"); }

void FakeUIService::LoadLoadingPanel(const std::string& file) { trace_->push_back("ui load loading panel " + file); }

void FakeUIService::HideLoadingPanel() { trace_->push_back("ui hide loading panel"); }

void FakeUIService::DrawLoadingPanel(float progress) { trace_->push_back(TraceStep("ui draw loading panel", progress)); }

void FakeUIService::DeletePanels() { trace_->push_back("ui delete panels"); }

void FakeConsole::Execute(const std::string& command) { trace_->push_back("console " + command); }

void FakeCursors::ApplyDefaultCursor() { trace_->push_back("cursor default"); }

void FakeCursors::PickCursor() { trace_->push_back("cursor pick"); }
