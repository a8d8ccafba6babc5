/*
 * Turns the calls made of a game state, a task, screen transitions and a UI panel into lines of
 * text. Fakes given the same trace interleave their lines, so one list shows the order of calls
 * between them. The trace is not owned and must outlive every fake, since even a task's destructor
 * writes to it.
 */
#include "tests/support/fake_game_flow.h"

#include <cstdio>
#include <memory>

#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

std::string NameOrNone(const gameflow::GameState* state) { return state ? state->GetName() : "none"; }

}  // namespace

// Rounds the delta: "update" with 0.0166 gives "update 0.017", and 0.0004 reads as "0.000".
std::string TraceStep(const std::string& what, float dt) {
  char number[32];
  std::snprintf(number, sizeof(number), "%.3f", dt);
  return what + " " + number;
}

bool FakeGameState::OnEnter() {
  // Written before the base runs, so lines that the base's work causes come after it.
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

// Unlike Update, this does not run the base; it only records the call and answers true.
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

// The line holds the delta as it came in, before the base scales it.
float FakeTask::ScaleFrameTime(float dt) {
  trace_->push_back(TraceStep("task scale", dt));
  return AppTask::ScaleFrameTime(dt);
}

void FakeTransitions::Start(const std::string& transitionName, const std::string& nextState,
                            const std::string& script, const gameflow::TransitionCallback& completion) {
  trace_->push_back("transition start " + transitionName + " " + nextState + " " + script);
  // Only stored: the transition completes when the test calls it. Start leaves `running` alone, so
  // the test sets that too.
  lastCompletion = completion;
}

void FakeTransitions::Stop() {
  trace_->push_back("transition stop");
  // Both flags fall together, while lastCompletion is kept and not called.
  running = covering = false;
}

void FakeTransitions::Update(float dt) { trace_->push_back(TraceStep("transition update", dt)); }

namespace {

// Each override writes its line and then runs the base, so the panel still acts as a plain widget.
class UpdateTracer : public ui::UIWidget {
 public:
  explicit UpdateTracer(FlowTrace* trace) : UIWidget(nullptr, "traced"), trace_(trace) {}
  bool Update(float dt) override {
    trace_->push_back(TraceStep("ui", dt));
    return UIWidget::Update(dt);
  }
  void RefreshText() override {
    trace_->push_back("ui refresh texts");
    UIWidget::RefreshText();
  }
  void ApplyFont() override {
    trace_->push_back("ui apply fonts");
    UIWidget::ApplyFont();
  }

 private:
  FlowTrace* trace_;
};

}  // namespace

TracedUIPanel::TracedUIPanel(FlowTrace* trace)
    : panel_(ui::UIManager::Instance().AddPanel(std::make_unique<UpdateTracer>(trace))) {}

TracedUIPanel::~TracedUIPanel() {
  // An empty reference is skipped, so removal is asked only for a panel still referred to.
  if (panel_) ui::UIManager::Instance().RemovePanel(panel_, ui::PanelRemoval::kDelete);
}
