/*
 * Drives a frame manager by hand on a clock the tests move, and checks what each frame does and in
 * which order. Fake states, tasks, transitions and input listeners append one line per call to a
 * shared trace, which a test clears just before the part it examines and then compares as a whole.
 * One Step moves the clock, refreshes the timer and runs one frame, so every delta is known in
 * advance. Screen output, sleeps and log lines are captured separately. Many fixtures also touch
 * objects that live as long as the process, so their destructors must put those back before the
 * next test runs.
 */
#include "app/flow/game_flow_manager.h"

#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_state.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "audio/bass_audio.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/system_error.h"
#include "platform/theora/theora_encoder.h"
#include "platform/theora/video_clip.h"
#include "platform/theora/video_manager.h"
#include "tests/support/console_recorder.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/log_capture.h"
#include "tests/support/popup_boxes.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"

namespace {

using gameflow::GameFlowManager;
using gameflow::GameState;

// The sleeps the render step took, in milliseconds.
std::vector<uint32_t> sleeps;
// A plain function has no fixture to write to, so the lengths go into the vector above, which the
// fixture's constructor and the render-step table empty before they look at it.
void RecordSleep(uint32_t milliseconds) { sleeps.push_back(milliseconds); }

// A state that notes its own deletion in the trace.
class DeletionSpy : public FakeGameState {
 public:
  // The label is kept apart from the state's own name, so the deletion line reads the same whether
  // or not the manager accepted the state.
  explicit DeletionSpy(FlowTrace* trace, std::string label) : FakeGameState(trace), trace_(trace), label_(std::move(label)) {}
  ~DeletionSpy() override { trace_->push_back("deleted " + label_); }

 private:
  FlowTrace* trace_;
  std::string label_;
};

// A manager of its own on a clock the test moves, with states "A" and "B". Every frame lasts
// `dt` seconds exactly (no smoothing). The focus was never regained.
class GameFlowTest : public ::testing::Test {
 protected:
  GameFlowTest() : timer_(clock_), flow_(timer_, &RecordSleep) {
    timer_.SetSmoothing(0.0f);
    // With -1 the frames stay outside the pause that follows a focus return. PausedFrameTest
    // enters that pause by passing the timer's current total time instead, and states then update
    // with a delta of 0.
    flow_.SetFocusGainTime(-1.0f);
    sleeps.clear();
    // Which state counts as the first one entered is remembered for the whole process, so without
    // this call an earlier test would have decided it already.
    GameState::ForgetFirstEntry();
    a_ = Add("A");
    b_ = Add("B");
  }

  // Ownership passes to the manager and the returned pointer only borrows. The cast holds because
  // AddState hands back the very object it was given; for a name already taken it returns null and
  // the object is gone.
  FakeGameState* Add(const std::string& name) {
    return static_cast<FakeGameState*>(flow_.AddState(name, std::make_unique<FakeGameState>(&trace_)));
  }

  // The order matters: the timer measures the moved clock, and the frame then reads the timer's
  // delta. Without the timer update in between, the frame would run on the previous delta.
  void Step(double dt = 0.05) {
    clock_.now += dt;
    timer_.Update();
    flow_.Frame();
  }

  // The trace from here on.
  void Restart() { trace_.clear(); }

  // Members are built in the order declared here: the timer needs the clock and the manager needs
  // the timer, so these three must keep their order.
  FakeClock clock_;
  FrameTimer timer_;
  GameFlowManager flow_;
  FlowTrace trace_;
  FakeGameState* a_;
  FakeGameState* b_;
};

// The three names cover the same spelling, "a" against "A" and "b" against "B". Each pass has its
// own log capture, so a size of 1 means one error per attempt.
TEST_F(GameFlowTest, AddingANameTakenInAnyCaseDeletesTheNewState) {
  for (const char* name : {"A", "a", "b"}) {
    LogCapture log;
    EXPECT_EQ(flow_.AddState(name, std::make_unique<DeletionSpy>(&trace_, name)), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, MSG_ERROR);
    EXPECT_TRUE(log.Contains(std::string("Duplicating the same game name into the game flow manager: ") + name));
  }
  // The refused states are already gone here, each deleted during its own AddState call, while the
  // first "A" is still found and keeps its spelling.
  EXPECT_EQ(trace_, (FlowTrace{"deleted A", "deleted a", "deleted b"}));
  EXPECT_EQ(flow_.Count(), 2u);
  EXPECT_EQ(flow_.Find("a"), a_);
  EXPECT_EQ(a_->GetName(), "A");
  GameState* menu = flow_.AddState("MainMenu", std::make_unique<FakeGameState>(&trace_));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetName(), "MainMenu");
}

// The task is started before Restart, so its start line stays out of the trace. The names follow
// the call: "task changing" gives old then new, "task changed" gives new then old, and "none"
// stands for no state.
TEST_F(GameFlowTest, EnteringExitsTheOldStateAndTellsTheTaskAroundTheChange) {
  FlowApp app;
  app.nextTask = std::make_unique<FakeTask>(&trace_);
  app.StartServer("rooms");
  Restart();
  EXPECT_EQ(flow_.GetCurrentStateName(), "unknown");
  EXPECT_EQ(flow_.GetPreviousStateName(), "unknown");

  flow_.JumpToState("a");
  // A five-second switch is left pending on purpose, to show below that entering B directly drops
  // it.
  flow_.GoToState("A", 5.0f);
  flow_.EnterState(b_);
  EXPECT_EQ(trace_, (FlowTrace{"task changing none A", "pre-enter A", "enter A", "task changed A none",
                               "exit A", "task changing A B", "pre-enter B", "enter B", "task changed B A"}));
  EXPECT_EQ(flow_.GetCurrentStateName(), "B");
  EXPECT_EQ(flow_.GetPreviousStateName(), "A");
  EXPECT_EQ(flow_.GetPendingState(), nullptr);  // entering cancels the delayed switch
}

// All three calls fail in their own way: a jump and a null entry give warnings, a delayed switch
// gives a fatal line. B was already pending, and the failed GoToState must not replace or clear
// it.
TEST_F(GameFlowTest, NamesWithoutAStateAreLoggedAndChangeNothing) {
  flow_.JumpToState("A");
  flow_.GoToState("B", 1.0f);
  Restart();
  LogCapture log;
  flow_.JumpToState("nowhere");
  flow_.GoToState("nowhere", 0.0f);
  flow_.EnterState(nullptr);
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0].level, MSG_WARNING);
  EXPECT_TRUE(log.Contains("Trying to jump to an invalid state"));
  EXPECT_EQ(log.Lines()[1].level, MSG_FATAL);
  EXPECT_TRUE(log.Contains("Unable to go to state nowhere"));
  EXPECT_EQ(log.Lines()[2].level, MSG_WARNING);
  EXPECT_TRUE(log.Contains("Trying to enter an invalid state into game flow manager"));
  EXPECT_EQ(flow_.GetCurrentState(), a_);
  EXPECT_EQ(flow_.GetPendingState(), b_);
  EXPECT_TRUE(trace_.empty());
}

// With frames of 0.05 s, a delay of 0.12 has 0.07 and then 0.02 left, and runs out on frame 3. A
// delay of 0.2 is just used up by four frames, and the switch comes on the fifth. A delay of 0
// still waits for the next frame.
TEST_F(GameFlowTest, ADelayedSwitchEntersOnTheFrameItsDelayRunsOut) {
  struct Case {
    float delay;
    int frame;  // the frame (from 1) that enters B, at 0.05 s each
  };
  for (const Case& c : {Case{0.0f, 1}, Case{0.12f, 3}, Case{0.2f, 5}}) {
    // From the second case on, B is current from the case before, so each case has to return to A
    // first.
    flow_.JumpToState("A");
    flow_.GoToState("b", c.delay);
    EXPECT_EQ(flow_.GetCurrentState(), a_) << c.delay;  // never at once
    int frame = 0;
    // The limit of 10 frames ends the loop when the switch never comes, so the test fails on the
    // count instead of hanging.
    while (flow_.GetCurrentState() == a_ && frame < 10) {
      ++frame;
      Step();
    }
    EXPECT_EQ(frame, c.frame) << c.delay;
    EXPECT_EQ(flow_.GetPendingState(), nullptr);
  }
}

// After the first frame of 0.05 s both 0.01 and 0.02 have passed, yet one command runs per frame.
// A command also ends its frame before the delayed switch, so B, due from the start, waits until
// the third frame. By then 0.15 s have passed and the 0.3 s command is still queued.
TEST_F(GameFlowTest, TimedCommandsDueInOneFrameRunOnConsecutiveFramesAndEndTheirFrame) {
  ConsoleRecorder console(&trace_, "console ");
  flow_.JumpToState("A");
  flow_.GoToState("B", 0.0f);
  flow_.QueueCommand(0.01f, "first()");
  flow_.QueueCommand(0.02f, "second()");
  flow_.QueueCommand(0.3f, "later()");
  Restart();
  Step();  // no application: nothing is drawn
  EXPECT_EQ(trace_, (FlowTrace{"update A 0.050", "console first()"}));
  Restart();
  Step();
  EXPECT_EQ(trace_, (FlowTrace{"update A 0.050", "console second()"}));
  Restart();
  Step();  // no command due: the delayed switch runs again
  EXPECT_EQ(trace_.back(), "enter B");
  EXPECT_EQ(flow_.GetQueuedCommandCount(), 1u);
}

// Without a current state the first frame only makes the pending switch. The command, due since
// the start, runs on the second frame, once A is current.
TEST_F(GameFlowTest, CommandsWaitWhileNoStateIsCurrent) {
  ConsoleRecorder console(&trace_, "console ");
  flow_.QueueCommand(0.0f, "boot()");
  flow_.GoToState("A", 0.0f);
  Step();
  EXPECT_EQ(trace_, (FlowTrace{"pre-enter A", "enter A"}));
  Step();
  EXPECT_EQ(trace_.back(), "console boot()");
}

// Writes the keyboard's and the mouse's per-frame events into the trace.
class InputRecorder : public input::KeyboardListener, public input::MouseListener {
 public:
  explicit InputRecorder(FlowTrace* trace) : trace_(trace) {}
  // Only the held events are recorded, since they come once per frame while the key stays down; a
  // press or a release leaves no line in the trace.
  void OnKeyHeld(const input::KeyState&) override { trace_->push_back("keyboard"); }
  void OnButtonHeld(const input::ButtonState&, const input::PointerState&) override { trace_->push_back("mouse"); }

 private:
  FlowTrace* trace_;
};

bool RecordSystemError(int, const char*, int, void* trace) {
  // The pointer is the one given to SetHandler together with this function. It must be a FlowTrace
  // pointer, as nothing checks the cast.
  static_cast<FlowTrace*>(trace)->push_back("system error");
  return true;
}

// The last argument is the trace that SetListener was given; the one before it is left out, as the
// popup's name is enough to identify the event.
void RecordPopupShown(gameflow::UIPopup* popup, void*, void* trace) {
  static_cast<FlowTrace*>(trace)->push_back("popups shown " + popup->GetName());
}

void RecordPopupHidden(gameflow::UIPopup* popup, void*, void* trace) {
  static_cast<FlowTrace*>(trace)->push_back("popups hidden " + popup->GetName());
}

// A key and the left button held, a system error pending and reported to the trace; the
// process's popups, with the popup "note" in the game folder, write their shows and hides into
// the trace; the console and the UI manager's updates too. A new run afterwards.
class FrameOrderTest : public GameFlowTest {
 protected:
  // The body runs after all the members below are built, so the temporary folder is already the
  // working folder. The panel has to be written before AddPopup, which is given a path relative to
  // that folder.
  FrameOrderTest() : input_(&trace_) {
    input::KeyboardManager::Instance().KeyDown('K');
    input::MouseManager::Instance().ButtonDown(0, 0);
    SystemError::Instance().Report(2);
    SystemError::Instance().SetHandler(&RecordSystemError, &trace_);
    WritePopupPanel(folder_, "note");
    popups_.AddPopup("ui/note.ui", "");
    popups_.GetShownEvent().SetListener(this, &RecordPopupShown, &trace_);
    popups_.GetHiddenEvent().SetListener(this, &RecordPopupHidden, &trace_);
  }
  // The popup manager, the error reporter and the input managers outlive this fixture and hold
  // pointers to it or to its trace. They are detached here, while the trace in the base class
  // still exists.
  ~FrameOrderTest() override {
    popups_.GetShownEvent().RemoveListener(this);
    popups_.GetHiddenEvent().RemoveListener(this);
    SystemError::Instance().SetHandler(nullptr, nullptr);
    // Handling the error does not clear it: the trace shows it again in each of the three frames
    // of the order test. It has to be removed by hand, or it would still be pending in later
    // tests.
    SystemError::Instance().ClearPending();
    input::KeyboardManager::Instance().KeyUp('K');
    input::MouseManager::Instance().ButtonUp(0, 0);
    app::ResetRunState();
  }

  // Even an immediate show is written to the trace only within the next frame, after the task's
  // lines. That makes the popup line a marker for the point where the frame updates the popups.
  void ShowNote() { popups_.ShowPopup("note", nullptr, gameflow::PopupTiming::kImmediate, gameflow::PopupLayer::kNormal); }
  void HideNote() { popups_.HidePopup("note", nullptr, gameflow::PopupTiming::kImmediate); }

  InputRecorder input_;
  TempDir folder_;
  // Built from folder_ and destroyed before it, so this scope ends while the directory is still
  // there. The two must stay in this order.
  ScopedWorkingFolder working_{folder_.Path()};
  gameflow::UIPopupManager& popups_ = gameflow::UIPopupManager::Instance();
  ConsoleRecorder console_{&trace_, "console "};
  TracedUIPanel ui_{&trace_};
};

TEST_F(FrameOrderTest, AFrameFollowsTheFixedOrder) {
  FlowApp app;
  auto transitions = std::make_unique<FakeTransitions>(&trace_);
  // The manager takes ownership below; this pointer stays behind so that the test can switch the
  // transitions on between frames.
  FakeTransitions* running = transitions.get();
  flow_.SetTransitions(std::move(transitions));
  app.nextTask = std::make_unique<FakeTask>(&trace_);
  app.StartServer("rooms");
  flow_.JumpToState("A");
  flow_.GoToState("B", 0.0f);
  flow_.QueueCommand(0.0f, "note()");
  Restart();

  ShowNote();
  Step();  // the command ends the frame before the delayed switch
  HideNote();
  Step();
  // The third frame runs inside a transition that holds the state still. B then gets
  // update-in-transition with 0.000, while the transition and the UI get the full 0.050, and no
  // keyboard or mouse line appears.
  running->running = true;
  running->allowsStateUpdate = false;
  ShowNote();
  Step();
  // These three lines open every frame, whatever the state does. The three frames differ in what
  // follows: a console command, the delayed switch after A has been drawn once more, and a
  // transition.
  const FlowTrace frame = {"system error", "task update 0.050", "task scale 0.050"};
  FlowTrace expected = frame;
  expected.insert(expected.end(), {"popups shown note", "update A 0.050", "keyboard", "mouse", "render A",
                                   "console note()"});
  expected.insert(expected.end(), frame.begin(), frame.end());
  expected.insert(expected.end(), {"popups hidden note", "update A 0.050", "keyboard", "mouse", "render A",
                                   "exit A", "task changing A B", "pre-enter B", "enter B", "task changed B A"});
  expected.insert(expected.end(), frame.begin(), frame.end());
  expected.insert(expected.end(), {"popups shown note", "transition update 0.050", "update-in-transition B 0.000",
                                   "ui 0.050", "render B"});
  EXPECT_EQ(trace_, expected);
}

// An error is pending, a task is running and a popup is waiting to be shown, yet none of them
// leaves a line: a frame without a current state goes straight to the pending switch.
TEST_F(FrameOrderTest, WithoutACurrentStateOnlyTheDelayedSwitchRuns) {
  FlowApp app;
  app.nextTask = std::make_unique<FakeTask>(&trace_);
  app.StartServer("rooms");
  flow_.GoToState("A", 0.0f);
  Restart();
  ShowNote();
  Step();
  EXPECT_EQ(trace_, (FlowTrace{"task changing none A", "pre-enter A", "enter A", "task changed A none"}));
}

TEST_F(GameFlowTest, AFinishedTaskIsStoppedInsteadOfGettingItsFrame) {
  FlowApp app;
  auto task = std::make_unique<FakeTask>(&trace_);
  // Good only until the Step below, in which the application stops and deletes the task.
  FakeTask* running = task.get();
  app.nextTask = std::move(task);
  app.StartServer("rooms");
  flow_.JumpToState("A");
  running->MarkFinished();
  Restart();
  Step();
  // The task still gets its update, and only then is found to be finished. It is stopped and
  // deleted before the state updates, and its time scale is no longer asked for.
  EXPECT_EQ(trace_, (FlowTrace{"task update 0.050", "task stop", "task deleted", "update A 0.050", "render A"}));
  EXPECT_EQ(app.GetTask(), nullptr);

  auto done = std::make_unique<FakeTask>(&trace_);
  done->MarkFinished();
  app.nextTask = std::move(done);
  Restart();
  app.StartServer("rooms");  // finished once started: stopped again at once
  EXPECT_EQ(trace_, (FlowTrace{"task start", "task stop", "task deleted"}));
  EXPECT_EQ(app.GetTask(), nullptr);
}

// A running task's time scale reaches the state: the task itself keeps the real frame time.
TEST_F(GameFlowTest, TheStateRunsAtTheTasksTimeScaleWhileTheTaskRuns) {
  FlowApp app;
  auto task = std::make_unique<FakeTask>(&trace_);
  task->timeScale = 4.0f;
  FakeTask* running = task.get();
  app.nextTask = std::move(task);
  app.StartServer("rooms");
  flow_.JumpToState("A");
  Restart();
  Step();
  // The scale is applied to the state alone: 0.05 times 4 gives A 0.200, while the task sees
  // 0.050.
  EXPECT_EQ(trace_, (FlowTrace{"task update 0.050", "task scale 0.050", "update A 0.200", "render A"}));
  running->MarkFinished();
  Restart();
  Step();
  // The finished task is stopped before its scale is read, so A is back to 0.050 within the same
  // frame, not one frame later.
  EXPECT_EQ(trace_, (FlowTrace{"task update 0.050", "task stop", "task deleted", "update A 0.050", "render A"}));
}

// The counterpart of the third frame in the fixed-order test: here the transitions leave the state
// update allowed, so A's update-in-transition gets 0.050 and not 0.000.
TEST_F(GameFlowTest, TransitionsSeeTheStateDeltaOnlyWhenTheyAllowIt) {
  auto transitions = std::make_unique<FakeTransitions>(&trace_);
  FakeTransitions* running = transitions.get();
  flow_.SetTransitions(std::move(transitions));
  running->running = true;
  flow_.JumpToState("A");
  Restart();
  Step();
  EXPECT_EQ(trace_, (FlowTrace{"transition update 0.050", "update-in-transition A 0.050"}));
}

// An Ogg Theora clip of 64 x 48 at 2 frames per second, long enough for every test frame.
std::string EncodeClip(const TempDir& folder) {
  theora::TheoraEncodeSettings settings;
  settings.framesPerSecond = 2;
  // At 2 frames per second, 20 frames make 10 seconds, while the test below plays less than half a
  // second.
  settings.frameCount = 20;
  settings.keyframeInterval = 8;
  std::string error;
  // An ASSERT cannot be used in a function that returns a value. On failure the path is still
  // returned, and the caller's check on the clip stops the test.
  EXPECT_TRUE(theora::EncodeTheoraClip(folder.File("clip.ogv"), settings, &error)) << error;
  return folder.File("clip.ogv");
}

// The audio back end available with a fade-in under way, so that its updates show.
class PausedFrameTest : public GameFlowTest {
 protected:
  PausedFrameTest() {
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.available = true;
    // Starting with everything remaining makes AudioTime 0, so the elapsed part of the fade equals
    // the time passed to the back end's updates.
    backend.fadeIn.remaining = backend.fadeIn.duration;
  }
  ~PausedFrameTest() override {
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.available = false;
    backend.fadeIn.remaining = -1.0f;
    // The test creates the video manager with a bare new and keeps no pointer. Deleting it here,
    // through the current one, also covers a test that an ASSERT has left early.
    delete theora::VideoManager::GetCurrent();
  }

  float AudioTime() const {
    const math::Counter& fade = audio::BassAudio::Instance().fadeIn;
    return fade.duration - fade.remaining;
  }
};

TEST_F(PausedFrameTest, AfterFocusReturnsStatesTransitionsAndVideosStandForAFewTenthsOfASecond) {
  TempDir folder;
  // The new manager makes itself the current one, which is how the next line and the destructor
  // reach it.
  new theora::VideoManager(1);
  theora::VideoClip* clip = theora::VideoManager::GetCurrent()->CreateVideoClip(EncodeClip(folder));
  ASSERT_NE(clip, nullptr);
  auto transitions = std::make_unique<FakeTransitions>(&trace_);
  FakeTransitions* running = transitions.get();
  flow_.SetTransitions(std::move(transitions));
  flow_.JumpToState("A");
  // The pause counts from this moment. Frames ending 0.08, 0.16 and 0.24 s later get a delta of 0,
  // and the one at 0.32 s gets its full 0.08, so the limit lies between the last two.
  flow_.SetFocusGainTime(timer_.GetTotalTime());
  Restart();

  for (int frame = 0; frame < 3; ++frame) Step(0.08);  // up to 0.24 s after the focus returned
  running->running = true;
  Step(0.08);  // 0.32 s: past the pause
  running->running = false;
  EXPECT_EQ(trace_, (FlowTrace{"update A 0.000", "update A 0.000", "update A 0.000", "transition update 0.080",
                               "update-in-transition A 0.080"}));
  // Only the fourth frame moved the clip, hence 0.08. The fade took all four frames, 4 times 0.08,
  // which is 0.32.
  EXPECT_NEAR(clip->GetTimePosition(), 0.08f, 1e-5f);
  EXPECT_NEAR(AudioTime(), 0.32f, 1e-5f);  // the audio back end is never paused

  Restart();
  flow_.SetFocusGainTime(timer_.GetTotalTime());
  running->running = true;
  Step(0.08);
  EXPECT_EQ(trace_, (FlowTrace{"transition update 0.000", "update-in-transition A 0.000"}));
  EXPECT_NEAR(clip->GetTimePosition(), 0.08f, 1e-5f);
}

// The focus time is still -1 here, so sleeping in the background is enough by itself to pause a
// frame. Only the front of the trace is compared, because with an application the frame also
// draws.
TEST_F(PausedFrameTest, AFrameAfterASleepInTheBackgroundIsPaused) {
  FlowApp app;
  flow_.JumpToState("A");
  app.Window().SetSleepingInBackground(true);
  EXPECT_FALSE(flow_.CanUpdateAfterFocus());
  Restart();
  Step();
  EXPECT_EQ(trace_.front(), "update A 0.000");
  app.Window().SetSleepingInBackground(false);
  EXPECT_TRUE(flow_.CanUpdateAfterFocus());
}

// The render step's answer, drawing, sleeps and device resets for the window's conditions.
TEST_F(GameFlowTest, TheRenderStepSleepsWhileItCannotDrawAndResetsALostDeviceWhenItMay) {
  struct Case {
    const char* name;
    bool suspended, fullScreen, active, minimised, sleeping, alt, lost;
    bool answer, rendered, slept;
    const char* reset;  // the renderer's reset line, "" for none
  };
  // In the first five rows the device is intact and only the window decides: a windowed game is
  // drawn even when inactive and minimised, a full-screen one is not. In the lost rows the state
  // is drawn, reports failure, and the step sleeps. A reset follows unless the window sleeps in
  // the background or Alt is held in full screen; the last number of the reset line is 1 for full
  // screen.
  const Case cases[] = {
      {"drawn", false, false, true, false, false, false, false, true, true, false, ""},
      {"windowed in the background", false, false, false, true, false, false, false, true, true, false, ""},
      {"suspended", true, false, true, false, false, false, false, false, false, true, ""},
      {"full screen inactive", false, true, false, false, false, false, false, false, false, true, ""},
      {"full screen minimised", false, true, true, true, false, false, false, false, false, true, ""},
      {"lost", false, false, true, false, false, false, true, false, true, true, "reset 1024 768 0"},
      {"lost with Alt", false, false, true, false, false, true, true, false, true, true, "reset 1024 768 0"},
      {"lost in full screen", false, true, true, false, false, false, true, false, true, true, "reset 1024 768 1"},
      {"lost in full screen with Alt", false, true, true, false, false, true, true, false, true, true, ""},
      {"lost asleep in the background", false, false, true, false, true, false, true, false, true, true, ""},
  };
  FlowApp app;
  RecordingGraphics graphics(1024, 768);
  flow_.JumpToState("A");
  for (const Case& c : cases) {
    FlowWindowHandler& window = app.Window();
    window.SetSuspended(c.suspended);
    window.SetFullScreen(c.fullScreen);
    window.SetActive(c.active, c.minimised);
    window.SetSleepingInBackground(c.sleeping);
    // SDL keeps the modifier state for the whole process, so each row sets it anew and the end of
    // the test clears it.
    SDL_SetModState(c.alt ? KMOD_LALT : KMOD_NONE);
    // A lost device is simulated by the state's render pass answering false.
    a_->renderAnswer = !c.lost;
    Restart();
    graphics.Clear();
    sleeps.clear();
    EXPECT_EQ(flow_.RenderStep(), c.answer) << c.name;
    EXPECT_EQ(trace_ == FlowTrace{"render A"}, c.rendered) << c.name;
    EXPECT_EQ(sleeps, c.slept ? std::vector<uint32_t>{100} : std::vector<uint32_t>{}) << c.name;
    // A reset is three calls in a fixed order: resources are released, the device is reset, and
    // they are restored afterwards. Rows without a reset must cause no graphics call at all.
    const std::vector<std::string> reset =
        *c.reset ? std::vector<std::string>{"release for reset", c.reset, "after reset"} : std::vector<std::string>{};
    EXPECT_EQ(graphics.Calls(), reset) << c.name;
  }
  SDL_SetModState(KMOD_NONE);
}

TEST_F(GameFlowTest, AStateThatIsNotShownIsNeitherDrawnNorRecovered) {
  FlowApp app;
  RecordingGraphics graphics(1024, 768);
  EXPECT_TRUE(flow_.RenderStep());  // no state
  flow_.JumpToState("A");
  a_->renderAnswer = false;
  // The exit is called on the state directly, so the manager still has A as its current state
  // although A is no longer shown. Had it been asked to draw, its false answer would have led to a
  // sleep and a reset.
  a_->OnExit();
  Restart();
  EXPECT_TRUE(flow_.RenderStep());
  EXPECT_TRUE(trace_.empty());
  EXPECT_TRUE(sleeps.empty());
  EXPECT_TRUE(graphics.Calls().empty());
}

// Frames shown only where asked still run whole, update and render pass, with the screen's
// output dropped around them; a frame asked for, or one a screenshot waits for, is shown.
TEST_F(GameFlowTest, FramesNobodyLooksAtRunWholeWithTheScreensOutputDropped) {
  FlowApp app;
  RecordingGraphics graphics(1024, 768);
  flow_.JumpToState("A");
  const std::vector<std::string> dropped = {"screen discarded", "screen shown"};
  // Runs one frame with fresh records, checks that the render pass took place, and returns the
  // graphics calls: empty for a frame that was shown, the pair above for a dropped one.
  const auto frame = [&] {
    Restart();
    graphics.Clear();
    Step();
    EXPECT_NE(std::find(trace_.begin(), trace_.end(), "render A"), trace_.end()) << "the render pass runs either way";
    return graphics.Calls();
  };
  EXPECT_TRUE(frame().empty()) << "a player's program shows every frame";

  flow_.SetFrameDrawing(GameFlowManager::FrameDrawing::kWhenAsked);
  EXPECT_EQ(frame(), dropped);
  EXPECT_TRUE(graphics.IsScreenShown()) << "shown again after the frame";
  // The longer ask wins: two shown frames, then a dropped one. Replacing 2 by 1 would drop the
  // second frame, and adding them up would show the third.
  flow_.ShowNextFrames(2);
  flow_.ShowNextFrames(1);  // a shorter ask leaves the longer one
  EXPECT_TRUE(frame().empty());
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(frame(), dropped) << "the frames asked for are used up";
  graphics.RequestScreenshot("shot", ScreenshotRequest::kKeepPixels, nullptr, 0);
  EXPECT_TRUE(frame().empty()) << "a screenshot's frame is shown";
  flow_.SetFrameDrawing(GameFlowManager::FrameDrawing::kEveryFrame);
}

// A state whose render pass notes whether the screen's output is kept.
class ScreenWatchingState : public FakeGameState {
 public:
  explicit ScreenWatchingState(FlowTrace* trace) : FakeGameState(trace), trace_(trace) {}
  // The note is written during the render pass, before the fake's own "render" line. The graphics
  // calls alone cannot tell whether the output came back before or after drawing. A Graphics
  // instance must exist by then.
  bool Render() override {
    trace_->push_back(Graphics::Instance()->IsScreenShown() ? "drawn shown" : "drawn dropped");
    return FakeGameState::Render();
  }

 private:
  FlowTrace* trace_;
};

// The frame look is asked after a frame's update, before its render pass; the frame it answers
// true for is drawn shown, and left shown after it.
TEST_F(GameFlowTest, AFrameLookShowsTheFrameItAsksForFromItsRenderPassOn) {
  FlowApp app;
  RecordingGraphics graphics(1024, 768);
  flow_.AddState("W", std::make_unique<ScreenWatchingState>(&trace_));
  flow_.JumpToState("W");
  flow_.SetFrameDrawing(GameFlowManager::FrameDrawing::kWhenAsked);
  bool look = false;
  // The flag is captured by reference, so changing it between frames changes the answer without
  // setting a new look.
  flow_.SetFrameLook([&] {
    trace_.push_back("look");
    return look;
  });
  const auto frame = [&] {
    Restart();
    graphics.Clear();
    Step();
    return std::make_pair(trace_, graphics.Calls());
  };
  const auto lookedAt = [](const char* drawn) {
    return FlowTrace{"update W 0.050", "look", drawn, "render W"};
  };
  const std::vector<std::string> dropped = {"screen discarded", "screen shown"};
  EXPECT_EQ(frame(), std::make_pair(lookedAt("drawn dropped"), dropped));
  look = true;
  // The calls are the same pair as for a dropped frame: the output is discarded at the start and
  // turned on again by the look instead of after the frame. Only the "drawn shown" line tells the
  // two cases apart.
  EXPECT_EQ(frame(), std::make_pair(lookedAt("drawn shown"), dropped)) << "shown from the look on";
  EXPECT_TRUE(graphics.IsScreenShown());
  look = false;
  flow_.ShowNextFrames(1);
  EXPECT_EQ(frame(), std::make_pair(lookedAt("drawn shown"), std::vector<std::string>{}))
      << "a frame shown anyway is asked about too";
  // The look refers to local variables of this test while the manager belongs to the fixture and
  // outlives them, so it is removed before they go.
  flow_.SetFrameLook(nullptr);
  EXPECT_EQ(frame().second, dropped);
  flow_.SetFrameDrawing(GameFlowManager::FrameDrawing::kEveryFrame);
}

TEST_F(GameFlowTest, WithoutTransitionsASwitchEntersAtOnce) {
  flow_.JumpToState("A");
  Restart();
  flow_.SwitchState("fade", "B", "x()", nullptr);
  EXPECT_EQ(flow_.GetCurrentState(), b_);
  EXPECT_EQ(trace_, (FlowTrace{"exit A", "pre-enter B", "enter B"}));
}

// The first switch finds no state current or pending, so there is nothing to fade from and A is
// entered directly. The second is handed to the transitions with its name, target and command, and
// A stays current because the fake only records the start.
TEST_F(GameFlowTest, SwitchesRunThroughTheTransitionsOnceAStateIsCurrentOrPending) {
  auto transitions = std::make_unique<FakeTransitions>(&trace_);
  FakeTransitions* running = transitions.get();
  flow_.SetTransitions(std::move(transitions));
  flow_.SwitchState("fade", "A", "x()", nullptr);  // the very first state: at once
  EXPECT_EQ(flow_.GetCurrentState(), a_);
  EXPECT_EQ(trace_, (FlowTrace{"pre-enter A", "enter A"}));

  Restart();
  bool called = false;
  flow_.SwitchState("swirl", "B", "y()", [&called](gameflow::GameTransition*) { called = true; });
  EXPECT_EQ(trace_, (FlowTrace{"transition start swirl B y()"}));
  EXPECT_EQ(flow_.GetCurrentState(), a_);
  ASSERT_TRUE(running->lastCompletion);
  // Plays the part of a transition that has finished, to show that the caller's callback was
  // passed along.
  running->lastCompletion(nullptr);
  EXPECT_TRUE(called);
}

// Nothing is current yet, but a switch to A is pending, and that is enough to send the next switch
// through the transitions.
TEST_F(GameFlowTest, APendingFirstStateAlsoSwitchesThroughTheTransitions) {
  flow_.SetTransitions(std::make_unique<FakeTransitions>(&trace_));
  flow_.GoToState("A", 0.0f);
  flow_.SwitchState("fade", "B", "", nullptr);
  EXPECT_EQ(trace_, (FlowTrace{"transition start fade B "}));
  EXPECT_EQ(flow_.GetCurrentState(), nullptr);
}

TEST_F(GameFlowTest, NavigationGoesToTheCurrentStateUnlessATransitionRuns) {
  auto transitions = std::make_unique<FakeTransitions>(&trace_);
  FakeTransitions* running = transitions.get();
  flow_.SetTransitions(std::move(transitions));
  // Restart clears the trace afterwards, so this call only has to get through without a state to
  // send it to.
  flow_.Navigate(0, 1, 0);  // no state
  flow_.JumpToState("A");
  Restart();
  flow_.Navigate(1, 0, -1);
  running->running = true;
  flow_.Navigate(0, 1, 1);
  EXPECT_EQ(trace_, (FlowTrace{"navigate A 1 0 -1"}));
}

TEST_F(GameFlowTest, ReloadingSetsTheUILanguageAndReloadsEveryState) {
  FlowApp app;
  TempDir folder;
  app.SetGameRMS(std::make_unique<GameRMS>(folder.Path(), "save.dat"));
  app.GetGameRMS()->SetLanguage("german");
  // The language is taken from the application's GameRMS and set on the UI manager of the process,
  // which is why the run state is reset at the end.
  flow_.ReloadStates();
  EXPECT_EQ(ui::UIManager::Instance().GetLanguage(), "german");
  std::sort(trace_.begin(), trace_.end());  // the states reload in the set's order
  EXPECT_EQ(trace_, (FlowTrace{"reload A", "reload B"}));
  app::ResetRunState();
}

TEST_F(GameFlowTest, ShutdownExitsTheCurrentStateAndDeletesEveryStateAndCommand) {
  flow_.AddState("spy", std::make_unique<DeletionSpy>(&trace_, "spy"));
  // Two jumps and a delayed switch leave a current, a previous and a pending state, so the null
  // checks after Shutdown have something to prove.
  flow_.JumpToState("A");
  flow_.JumpToState("B");
  flow_.GoToState("A", 1.0f);
  flow_.QueueCommand(5.0f, "OnLaterInThisRun()");
  Restart();
  flow_.Shutdown();
  EXPECT_EQ(flow_.GetQueuedCommandCount(), 0u);
  EXPECT_EQ(trace_.front(), "exit B");
  // Searched for anywhere in the trace, as only the exit's place at the front is fixed. After
  // Shutdown a_ and b_ point to deleted states.
  EXPECT_NE(std::find(trace_.begin(), trace_.end(), "deleted spy"), trace_.end());
  EXPECT_EQ(flow_.Count(), 0u);
  EXPECT_EQ(flow_.GetCurrentState(), nullptr);
  EXPECT_EQ(flow_.GetPreviousState(), nullptr);
  EXPECT_EQ(flow_.GetPendingState(), nullptr);
  Step();  // nothing left to enter
}

// A run that ends in the middle of a screen switch leaves none of it to the next run in the
// process: the next run's first state updates outside any transition, no state of the old run
// is asked for and the UI has its input back. On the process's own manager, whose screen
// transitions outlive the runs.
TEST(ProcessGameFlowTest, AShutdownDuringASwitchLeavesNothingOfItToTheNextRun) {
  app::ResetRunState();
  GameFlowManager& flow = GameFlowManager::Instance();
  FlowTrace trace;
  const input::MouseListener& uiInput = ui::UIManager::Instance();
  flow.AddState("menu", std::make_unique<FakeGameState>(&trace));
  flow.AddState("credits", std::make_unique<FakeGameState>(&trace));
  flow.JumpToState("menu");
  flow.SwitchState("fade", "credits", "", nullptr);
  gameflow::ScreenTransitions* transitions = flow.GetTransitions();
  ASSERT_NE(transitions, nullptr);
  // One update takes the switch into its running phase, with the UI's input turned off. The two
  // ASSERTs below make sure that Shutdown really strikes in the middle of it.
  transitions->Update(0.1f);
  ASSERT_TRUE(transitions->IsRunning());
  ASSERT_FALSE(uiInput.IsEnabled());
  trace.clear();
  flow.Shutdown();
  EXPECT_FALSE(transitions->IsRunning());
  EXPECT_TRUE(uiInput.IsEnabled());

  LogCapture log;
  flow.AddState("loading", std::make_unique<FakeGameState>(&trace));
  flow.JumpToState("loading");
  trace.clear();
  flow.Frame();
  // The frame runs without a Step, so its delta is not known here and only the beginning of a line
  // is compared.
  const auto startsWith = [&trace](const std::string& prefix) {
    return std::any_of(trace.begin(), trace.end(),
                       [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(startsWith("update loading "));
  EXPECT_FALSE(startsWith("update-in-transition"));
  // Long enough for the old switch to have covered the screen, had it gone on.
  for (int step = 0; step < 20; ++step) transitions->Update(0.1f);
  // A surviving switch would now ask for "credits", which Shutdown deleted. It would show as a
  // pending state, as another current state or as the fatal line.
  EXPECT_EQ(flow.GetPendingState(), nullptr);
  EXPECT_EQ(flow.GetCurrentStateName(), "loading");
  EXPECT_FALSE(log.Contains(MSG_FATAL, "Unable to go to state"));
  // The states write to the local trace, so they have to leave the process's manager before this
  // test returns.
  flow.Shutdown();
}

}  // namespace
