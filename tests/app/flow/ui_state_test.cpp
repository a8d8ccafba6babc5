// UI screens: panels hidden until entry, the background scene beside the panel file, the frame's
// drawing order, developer overlays, missing widgets, frame-time smoothing, and input reaching
// the background scene only while it is enabled.
#include "app/flow/ui_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/profile_run.h"
#include "graphics/abstract_camera.h"
#include "graphics/dd_man.h"
#include "tests/support/fake_background.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "tests/support/widget_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"

namespace {

using gameflow::UIState;

// A camera that writes its frame calls into the trace and can refuse to begin.
class TraceCamera : public camera::AbstractCamera {
 public:
  // The trace is borrowed, not owned. In these tests it is a fixture member, so it outlives every
  // camera built in a test body.
  explicit TraceCamera(FlowTrace* trace)
      : AbstractCamera(Vec3(0, 0, -1), Vec3(0, 0, 0), Vec3(0, 1, 0), 1.0f, 100.0f, 1.0f, 1.0f), trace_(trace) {}
  // The call is recorded before the result is returned, so a refused frame still leaves its begin
  // entry in the trace. The clear flag becomes part of the text, which lets a test check it too.
  bool Begin(bool clear) override {
    trace_->push_back(clear ? "camera begin clear" : "camera begin");
    return begins;
  }
  bool End() override {
    trace_->push_back("camera end");
    return true;
  }
  bool Present() override {
    trace_->push_back("camera present");
    return true;
  }
  // Setting this to false makes the next Begin fail, which stands for a frame that cannot start.
  bool begins = true;

 private:
  FlowTrace* trace_;
};

// A panel that writes its drawing into the trace.
class TracePanel : public ui::UIWidget {
 public:
  explicit TracePanel(FlowTrace* trace) : UIWidget(nullptr), trace_(trace) {}
  // Records the call, then hands over to the base class so that the normal widget drawing still
  // runs.
  bool Render(bool force) override {
    trace_->push_back("ui render");
    return UIWidget::Render(force);
  }

 private:
  FlowTrace* trace_;
};

// A screen whose own layers and entry hook write into the trace.
class TraceState : public UIState {
 public:
  TraceState(camera::AbstractCamera* camera, const std::string& panel, FlowTrace* trace,
             const std::string& enter = "", const std::string& exit = "")
      : UIState(camera, panel, enter, exit), trace_(trace) {}
  bool RenderUnderUI() override {
    trace_->push_back("under ui");
    return true;
  }
  bool RenderOverUI() override {
    trace_->push_back("over ui");
    return true;
  }
  // Captures the first panel's visibility at the moment the hook runs, so the trace shows whether
  // panels were already visible by then. The empty check comes first because a state built without
  // a panel file has no element 0.
  bool OnEntered() override {
    trace_->push_back(std::string("entered, panel visible ") +
                      (GetPanels().empty() ? "none" : GetPanels()[0]->IsVisible() ? "yes" : "no"));
    return true;
  }
  using UIState::RenderDeveloperOverlays;

 private:
  FlowTrace* trace_;
};

constexpr const char* kMenuPanel = "Panel = { Name = 'menu', Children = { { Name = 'play' } } }";

class UIStateTest : public WidgetTest {
 protected:
  // The panel file has to exist before a test builds its state, because the panels are already
  // there when the UIState constructor returns.
  UIStateTest() { dir_.Write("ui/menu.ui", kMenuPanel); }
  // The tests hand the process's game flow transitions of their own: the run's state is put back.
  ~UIStateTest() override {
    app::ResetRunState();
    // The profiling switch belongs to a process-wide object. Turning it off here also covers a
    // test that stops at a failed assertion before its own cleanup.
    util::ProfilingGroup::Instance().SetEnabled(false);
  }

  // One trace is shared by the camera, panel, state and transition doubles, so the order of calls
  // between them can be compared as a single list.
  FlowTrace trace_;
  LogCapture log_;
};

TEST_F(UIStateTest, PanelsStayHiddenUntilEntryAndHideAgainOnExitWithTheScripts) {
  TraceState state(nullptr, "ui/menu.ui", &trace_, "OnMenuEnter()", "OnMenuExit()");
  ASSERT_EQ(state.GetPanels().size(), 1u);
  ui::UIWidget* panel = state.GetPanels()[0];
  EXPECT_FALSE(panel->IsVisible());
  // The mouse and keyboard listeners are separate bases, each asked by its qualified name. Entry
  // has to enable both.
  EXPECT_FALSE(state.input::MouseListener::IsEnabled());

  state.OnEnter();
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(trace_, FlowTrace{"entered, panel visible yes"});
  EXPECT_TRUE(state.input::MouseListener::IsEnabled());
  EXPECT_TRUE(state.input::KeyboardListener::IsEnabled());
  EXPECT_EQ(consoleLines_.back(), "OnMenuEnter()");

  state.OnExit();
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(state.input::KeyboardListener::IsEnabled());
  EXPECT_EQ(consoleLines_.back(), "OnMenuExit()");
}

TEST_F(UIStateTest, TheBackgroundSceneIsReadFromTheCompiledThenThePlainFileBesideThePanel) {
  struct Case {
    const char* what;
    bool compiled, plain;
    // The file name the scene reports once the state is built. It is empty when neither file
    // exists, and names the plain file when both do.
    const char* loaded;
  };
  const Case cases[] = {
      {"neither", false, false, ""},
      {"compiled only", true, false, "ui/menu.luac"},
      {"plain only", false, true, "ui/menu.lua"},
      {"both: the plain file last", true, true, "ui/menu.lua"},
  };
  for (const Case& c : cases) {
    // Each case gets its own folder, so a scene file written for one case cannot be found by the
    // next. The working-folder guard is declared after the folder and is therefore destroyed
    // before it.
    TempDir dir;
    ScopedWorkingFolder folder(dir.Path());
    dir.Write("ui/menu.ui", kMenuPanel);
    if (c.compiled) dir.Write("ui/menu.luac", "BGScene = { Info = { Width = 1, Height = 1 } }");
    if (c.plain) dir.Write("ui/menu.lua", "BGScene = { Info = { Width = 2, Height = 1 } }");
    ui::UIManager::Instance().Reset();
    UIState state(nullptr, "ui/menu.ui", "", "");
    EXPECT_EQ(state.GetScene().GetFileName(), c.loaded) << c.what;
  }
}

TEST_F(UIStateTest, AFrameDrawsInItsOrder) {
  TraceCamera camera(&trace_);
  TraceState state(&camera, "", &trace_);
  // The state has no panel file of its own, so the "ui render" entry comes from this panel, which
  // is reached through the UI manager.
  ui::UIManager::Instance().AddPanel(std::make_unique<TracePanel>(&trace_));
  auto transitions = std::make_unique<FakeTransitions>(&trace_);
  // The raw pointer is taken before the move, which leaves the unique_ptr empty. The flow manager
  // owns the object from then on, and the test uses the pointer to switch the transition on.
  FakeTransitions* fake = transitions.get();
  gameflow::GameFlowManager::Instance().SetTransitions(std::move(transitions));

  EXPECT_TRUE(state.Render());
  EXPECT_EQ(trace_, (FlowTrace{"camera begin clear", "under ui", "ui render", "over ui", "camera end",
                               "camera present"}));
  EXPECT_EQ(state.GetFrameCount(), 1);

  trace_.clear();
  // A running transition is drawn after the state's top layer but before the camera ends, so it
  // covers the whole screen within the same frame.
  fake->running = true;
  state.Render();
  EXPECT_EQ(trace_, (FlowTrace{"camera begin clear", "under ui", "ui render", "over ui", "transitions render",
                               "camera end", "camera present"}));

  // The fake transition is still running here, so its absence from the trace is due to
  // SetDrawTransition(false). RenderContent draws without beginning, ending or presenting the
  // camera.
  trace_.clear();
  state.SetDrawTransition(false);
  state.SetSceneDisabled(true);
  state.RenderContent(false, true);
  EXPECT_EQ(trace_, (FlowTrace{"under ui", "over ui"}));

  trace_.clear();
  // When the camera refuses to begin, nothing is drawn, and neither End nor Present is called.
  camera.begins = false;
  EXPECT_FALSE(state.Render());
  EXPECT_EQ(trace_, FlowTrace{"camera begin clear"});
  // Two of the calls counted: the two complete Render calls. The RenderContent call and the
  // refused frame left the number alone.
  EXPECT_EQ(state.GetFrameCount(), 2);
}

TEST_F(UIStateTest, DeveloperOverlaysQueueTheirTexts) {
  TraceState state(nullptr, "", &trace_);
  MovePointer(Vec2(0.25f, 0.5f));
  state.SetShowFrameRate(true);
  state.SetShowMouse(true);
  state.SetShowProfiling(true);
  // The setter switches the profiling group at once, before any overlay is drawn.
  EXPECT_TRUE(util::ProfilingGroup::Instance().IsEnabled());
  state.RenderDeveloperOverlays();

  const std::vector<FontManager::PrintEntry>& prints = FontManager::Instance().GetPrints();
  // The entries are indexed below in the order frame rate, mouse, profiling, so the test stops
  // here if there are too few. More than three are accepted.
  ASSERT_GE(prints.size(), 3u);
  char fps[32];
  // The expected text is built from the same timer the overlay reads, since the rate itself is not
  // a fixed number.
  std::snprintf(fps, sizeof(fps), "FPS: %.1f", FrameTimer::Instance().GetFramesPerSecond());
  EXPECT_EQ(prints[0].text, fps);
  EXPECT_FLOAT_EQ(prints[0].position.x, 0.01f);
  EXPECT_FLOAT_EQ(prints[0].position.y, 0.9f);
  // The recording screen is 1000 x 500 pixels.
  EXPECT_EQ(prints[1].text, "Mouse: 0.25,0.50 (250,250)");
  EXPECT_FLOAT_EQ(prints[1].position.y, 0.6f);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // measured part after it is left unchecked.
  EXPECT_EQ(prints[2].text.rfind("Total: ", 0), 0u);
  EXPECT_FLOAT_EQ(prints[2].position.x, 0.8f);
  EXPECT_FLOAT_EQ(prints[2].position.y, 0.1f);
  EXPECT_FALSE(dd::DDMan::Instance().GetCircles().empty());
  // The circles and prints sit in process-wide queues, so they are dealt with here rather than
  // left for a later test.
  dd::DDMan::Instance().Clear();
  FontManager::Instance().RenderPrints();

  state.SetShowProfiling(false);
  EXPECT_FALSE(util::ProfilingGroup::Instance().IsEnabled());
}

TEST_F(UIStateTest, AMissingWidgetIsReportedAndAttachTransitionReportsItTwice) {
  UIState state(nullptr, "ui/menu.ui", "", "");
  state.SetName("menu");
  // The panel file spells the name "play", so finding it as "PLAY" shows that the lookup ignores
  // case.
  EXPECT_NE(state.FindWidget("PLAY"), nullptr);
  const std::string message = "No ui Widget quit exists in the panel/state menu";
  EXPECT_EQ(state.FindWidget("quit"), nullptr);
  EXPECT_EQ(log_.Count(message), 1);
  state.AttachTransition("quit", "credits", nullptr, nullptr);
  // One report came from the direct lookup above and two from AttachTransition: 1 + 2 = 3.
  EXPECT_EQ(log_.Count(message), 3);

  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // The popup manager is shared by the whole process, so the test compares against the count at
  // this point instead of assuming an empty list. A missing widget must leave that count
  // unchanged.
  const size_t bindings = popups.GetBindings().size();
  state.AttachPopup("play", "settings", nullptr, nullptr);
  ASSERT_EQ(popups.GetBindings().size(), bindings + 1);
  EXPECT_EQ(popups.GetBindings().back()->widget, state.FindWidget("play"));
  state.AttachPopup("quit", "settings", nullptr, nullptr);
  EXPECT_EQ(popups.GetBindings().size(), bindings + 1);

  int released = 0;
  state.SetWidgetCallback("play", [&](int, ui::UIWidget*) { ++released; }, ui::UIWidget::kEventLmbRelease);
  state.FindWidget("play")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(released, 1);
}

TEST_F(UIStateTest, TheFrameTimeIsSmoothedFromTheFirstUpdateAfterEachEntry) {
  UIState state(nullptr, "", "", "");
  state.OnEnter();
  // The value -1 marks that no update has run since entry. The first update then replaces it
  // outright instead of being blended with it.
  EXPECT_FLOAT_EQ(state.GetSmoothedFrameTime(), -1.0f);
  state.Update(0.02f);
  EXPECT_FLOAT_EQ(state.GetSmoothedFrameTime(), 0.02f);
  state.Update(0.04f);
  // Later updates keep nine tenths of the old value: 0.018 + 0.004 = 0.022.
  EXPECT_FLOAT_EQ(state.GetSmoothedFrameTime(), 0.9f * 0.02f + 0.1f * 0.04f);
  state.OnExit();
  state.OnEnter();
  EXPECT_FLOAT_EQ(state.GetSmoothedFrameTime(), -1.0f);
}

// The background editor opens on the scene from the state's keys in developer mode; while it is
// open the screen's first panel takes no input. A disabled scene gets no input at all.
TEST_F(UIStateTest, InputReachesTheSceneOnlyWhileItIsEnabled) {
  // Declared before the state, so the host is destroyed after it.
  FakeBGEditorHost host;
  host.cheat = true;
  UIState state(nullptr, "ui/menu.ui", "", "");
  state.OnEnter();
  input::KeyState f2{};
  f2.code = background::BGScene::kEditorKey;

  // The same key is sent first with the scene disabled and then enabled, so the editor's opening
  // depends on that switch alone.
  state.SetSceneDisabled(true);
  state.OnKeyDown(f2);
  EXPECT_EQ(host.Editor(), nullptr);

  state.SetSceneDisabled(false);
  state.OnKeyDown(f2);
  ASSERT_NE(host.Editor(), nullptr);
  state.Update(0.01f);
  EXPECT_FALSE(state.GetPanels()[0]->IsActive());
  state.OnMove(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f));
  // The whole list is searched because opening the editor and updating may have recorded other
  // calls before the move.
  EXPECT_NE(std::find(host.Editor()->calls.begin(), host.Editor()->calls.end(), "move"), host.Editor()->calls.end());
  // A press is the editor's click, each frame the button is held its button-down event.
  host.Editor()->calls.clear();
  input::ButtonState left{};
  input::PointerState pointer{};
  pointer.position = Vec2(0.2f, 0.2f);
  state.OnButtonDown(left, pointer);
  state.OnButtonHeld(left, pointer);
  state.OnButtonHeld(left, pointer);
  state.OnButtonUp(left, pointer);
  EXPECT_EQ(host.Editor()->calls, (std::vector<std::string>{"click", "down", "down", "up"}));

  // The key that opened the editor also closes it, and after the next update the panel is active
  // again.
  state.OnKeyDown(f2);
  EXPECT_EQ(host.Editor(), nullptr);
  state.Update(0.01f);
  EXPECT_TRUE(state.GetPanels()[0]->IsActive());
}

TEST_F(UIStateTest, AStepAskedForTheNextEntryRunsOnceWithThePanelsShown) {
  TraceState state(nullptr, "ui/menu.ui", &trace_);
  // The step runs after the panels are shown but before the OnEntered hook. Two entries follow,
  // giving one step line and two hook lines.
  state.RunOnNextEntry([&] {
    trace_.push_back(std::string("step, panel visible ") + (state.GetPanels()[0]->IsVisible() ? "yes" : "no"));
  });
  state.OnEnter();
  state.OnExit();
  state.OnEnter();
  EXPECT_EQ(trace_, (FlowTrace{"step, panel visible yes", "entered, panel visible yes", "entered, panel visible yes"}));
}

// The back action switches to the return state through a screen transition; other actions, and
// a state without a return state, switch nothing.
TEST_F(UIStateTest, TheBackActionGoesToTheReturnState) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // The flow manager is process-wide, so states from elsewhere are dropped first. The closing
  // Shutdown matters as well: the objects added here point to this fixture's trace, which ends
  // with the test.
  flow.Shutdown();
  flow.SetTransitions(std::make_unique<FakeTransitions>(&trace_));
  // The manager owns the state, so this pointer is for use before the closing Shutdown only.
  auto* options = static_cast<UIState*>(
      flow.AddState("options", std::make_unique<UIState>(nullptr, "ui/menu.ui", "", "")));
  ASSERT_NE(options, nullptr);
  flow.AddState("menu", std::make_unique<FakeGameState>(&trace_));
  flow.JumpToState("options");
  // Clears whatever the jump recorded, so that the checks below see just the effects of Navigate.
  trace_.clear();
  for (const char* returnState : {"", "menu"}) {
    options->SetReturnState(returnState);
    for (int action : {0, 1}) flow.Navigate(0, 0, action);
    EXPECT_TRUE(trace_.empty()) << returnState;
  }
  options->SetReturnState("");
  flow.Navigate(0, 0, gameflow::GameState::kNavigateBack);
  EXPECT_TRUE(trace_.empty());
  options->SetReturnState("menu");
  flow.Navigate(0, 0, gameflow::GameState::kNavigateBack);
  EXPECT_EQ(trace_, FlowTrace{"transition start  menu "});
  flow.Shutdown();
}

}  // namespace
