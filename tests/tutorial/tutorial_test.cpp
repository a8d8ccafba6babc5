// The tutorial runner and its events: chains of steps, waiting, polling, repeating, the prompt
// and starter boxes, the game's questions, the interface level and the debug lines.
#include "tutorial/tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/popup_boxes.h"
#include "tests/tutorial/tutorial_fixture.h"
#include "tutorial/tutorial_conditions.h"
#include "tutorial/tutorial_event.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_level_gate.h"

namespace {

using tutorial::Tutorial;
using tutorial::TutorialEvent;

using Lines = std::vector<std::string>;

// Counts the starter's yes answers.
class AcceptingTutorial : public Tutorial {
 public:
  using Tutorial::Tutorial;
  // The base version is not called, so a yes does nothing here beyond raising the count.
  void OnAccepted() override { ++accepted; }
  int accepted = 0;
};

// --- Chains ------------------------------------------------------------------------------------

TEST_F(TutorialTest, TwoDefaultStepsRunOneActionPerUpdateThenStop) {
  CountingAction action;
  Load(R"({
    { Name = "one", Type = "default", Next = "two", ActionType = "count", ActionData = "first" },
    { Name = "two", Type = "default", ActionType = "count", ActionData = "second", ActionTarget = "door" },
  })");
  Tutorial& tutorial = Make();
  tutorial.Start("one");
  // Start enters the step and announces it, but the step fires only on the first update. That is
  // why no action has run yet.
  EXPECT_EQ(notices_.lines, (Lines{"started one", "event started one"}));
  EXPECT_TRUE(action.runs.empty());

  Frame();
  EXPECT_EQ(action.runs, Lines{"first"});
  // One frame fires step one, ends it and enters step two. The action of two waits for the next
  // frame, so a chain moves on by at most one action per update.
  EXPECT_EQ(Step(), "two");
  EXPECT_FALSE(tutorial.IsStopped());

  Frame();
  EXPECT_EQ(action.runs, (Lines{"first", "second>door"}));
  // The last step fires like any other. Having no Next, it then ends the tutorial within the same
  // frame.
  EXPECT_EQ(notices_.lines, (Lines{"started one", "event started one", "event triggered one", "event started two",
                                   "event triggered two", "stopped"}));
  EXPECT_TRUE(tutorial.IsStopped());
  EXPECT_EQ(tutorial.GetEvent(), nullptr);
}

TEST_F(TutorialTest, StartFindsItsStepOrDoesNothingAndBadStepsStopTheChain) {
  Load(R"({
    { Name = "first", Type = "wait" },
    { Name = "odd", Type = "no_such_kind" },
    { Name = "lost", Type = "default", Next = "nowhere" },
  })");
  const struct {
    const char* start;
    Lines notices;
    std::string step;
    bool stopped;
    int badDataLines;
  } cases[] = {
      {"", {"started first", "event started first", "event triggered first"}, "first", false, 0},
      {"unknown", {}, "", false, 1},
      {"odd", {"started odd", "stopped"}, "", true, 0},
      {"lost", {"started lost", "event started lost", "event triggered lost", "stopped"}, "", true, 0},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.start);
    notices_.lines.clear();
    LogCapture log;
    // Replaces the tutorial of the row before, which in the second row is still waiting on
    // "first". The empty list expected there also shows that deleting a running tutorial sends no
    // notice.
    Tutorial& tutorial = Make();
    tutorial.Start(expected.start);
    Frame();
    EXPECT_EQ(notices_.lines, expected.notices);
    EXPECT_EQ(Step(), expected.step);
    EXPECT_EQ(tutorial.IsStopped(), expected.stopped);
    EXPECT_EQ(log.Count(MSG_BADDATA, std::string("No tutorial step '") + expected.start + "'"), expected.badDataLines);
  }
}

TEST_F(TutorialTest, AnEmptyTableStartsNothing) {
  Load("{}");
  Tutorial& tutorial = Make();
  tutorial.Start("");
  Frame();
  EXPECT_TRUE(notices_.lines.empty());
  EXPECT_EQ(tutorial.GetEvent(), nullptr);
  // Stopped means that a tutorial ran and ended, so one that never began answers false.
  EXPECT_FALSE(tutorial.IsStopped());
}

TEST_F(TutorialTest, AnActionThatStopsTheTutorialEndsTheChainWhileItsStepStillRuns) {
  // The action calls Stop from inside the update of its own event, so the tutorial has to cope
  // with ending while that event's code is still on the stack.
  tutorial::TutorialActionSet::Instance().Register(
      "halt", [](const std::string&, const std::string&, TutorialEvent* event) { event->GetTutorial()->Stop(); },
      tutorial::RegisterMode::kReplace);
  Load(R"({
    { Name = "one", Type = "default", Next = "two", ActionType = "halt", ActionData = "now" },
    { Name = "two", Type = "wait" },
  })");
  Tutorial& tutorial = Make();
  tutorial.Start("one");
  Frame();
  // The second frame shows that the stopped tutorial stays so: step two is not entered late, and
  // "stopped" is sent once only.
  Frame();
  EXPECT_TRUE(tutorial.IsStopped());
  EXPECT_EQ(tutorial.GetEvent(), nullptr);
  EXPECT_EQ(notices_.Count("stopped"), 1);
  EXPECT_EQ(notices_.Count("event started two"), 0);
}

TEST_F(TutorialTest, AnAbortRequestedMeanwhileStopsTheChainInsteadOfMovingOn) {
  Load(R"({ { Name = "one", Type = "default", Next = "two" }, { Name = "two", Type = "wait" } })");
  Tutorial& tutorial = Make();
  tutorial.Start("one");
  // The step would end by itself on the next frame and move on to "two". The request is looked at
  // when the step ends and takes the place of that move.
  tutorial.SetAbortRequested(true);
  Frame();
  EXPECT_TRUE(tutorial.IsStopped());
  EXPECT_EQ(tutorial.GetEvent(), nullptr);
  EXPECT_EQ(notices_.Count("event started two"), 0);
}

// --- Waiting, polling, repeating ----------------------------------------------------------------

TEST_F(TutorialTest, AWaitEndsOnlyWhenItsEndConditionsHoldAndUnknownTypesNeverEndIt) {
  SettableCondition flag("flag");
  Load(R"({
    { Name = "open", Type = "wait", Next = "ended" },
    { Name = "flagged", Type = "wait", EndConditionType = "flag", EndConditionData = "x", Next = "ended" },
    { Name = "unknown", Type = "wait", ConditionType = "nobody", ConditionData = "x",
      EndConditionType = "nobody", EndConditionData = "x", Next = "ended" },
    { Name = "ended", Type = "wait" },
  })");
  // "open" has no end conditions, and an empty list does not count as fulfilled. For "unknown" the
  // same unregistered type passes as a start condition yet never holds as an end condition, so the
  // step fires and then waits for good.
  for (const char* start : {"open", "flagged", "unknown"}) {
    SCOPED_TRACE(start);
    Make().Start(start);
    for (int i = 0; i < 50; ++i) Frame(1.0f);
    ASSERT_EQ(Step(), start);
    // An unknown start condition passes: the step fired.
    EXPECT_TRUE(tutorial_->GetEvent()->IsTriggered());
  }
  flag.answer = true;
  Make().Start("flagged");
  Frame();
  // The first frame only fires the step. Its end condition already holds but is acted on in the
  // next frame.
  EXPECT_EQ(Step(), "flagged");
  Frame();
  EXPECT_EQ(Step(), "ended");
}

TEST_F(TutorialTest, PollingTestsAtOnceThenOnceEveryInterval) {
  SettableCondition flag("flag");
  Load(R"({ { Name = "poll", Type = "wait", ConditionType = "flag", ConditionData = "x", PollInterval = 2 } })");
  Make().Start("poll");
  // A quarter second is exact in binary, so the summed times carry no rounding error and the first
  // one can be compared with EXPECT_EQ.
  const float dt = 0.25f;
  std::vector<float> tests;
  float time = 0.0f;
  // 48 frames make 12 seconds. The flag stays false, so the step never fires and keeps polling.
  // With gaps of at most 2.5 seconds, well over the three tests required below fit in.
  for (int i = 0; i < 48; ++i) {
    const int before = flag.asked;
    time += dt;
    Frame(dt);
    if (flag.asked != before) tests.push_back(time);
  }
  ASSERT_GE(tests.size(), 3u);
  EXPECT_EQ(tests.front(), dt);
  for (size_t i = 1; i < tests.size(); ++i) {
    const float gap = tests[i] - tests[i - 1];
    // The interval must be exceeded and not just reached, so with these frames the shortest gap
    // allowed is 2.25 seconds.
    EXPECT_GT(gap, 2.0f) << i;
    EXPECT_LE(gap, 2.0f + 2 * dt) << i;
  }
}

TEST_F(TutorialTest, ARepeatStartsTheEventAgainOrSwitchesToTheRepeatStep) {
  SettableCondition flag("flag");
  Load(R"({
    { Name = "again", Type = "wait", ConditionType = "flag", ConditionData = "x", RepeatInterval = 5 },
    { Name = "switch", Type = "wait", ConditionType = "flag", ConditionData = "x", RepeatInterval = 5,
      Repeat = "other" },
    { Name = "other", Type = "wait", ConditionType = "flag", ConditionData = "x" },
  })");
  const float dt = 0.5f;
  Make().Start("again");
  std::vector<float> restarts;
  float time = 0.0f;
  // 24 frames of half a second make 12 seconds. A restart comes on the first frame past 5 seconds,
  // so at 5.5 and again at 11, and a third would need 16.5.
  for (int i = 0; i < 24; ++i) {
    // Start has already sent this notice once, so a restart is seen as a rise in the count and not
    // by its value.
    const int before = notices_.Count("event started again");
    time += dt;
    Frame(dt);
    if (notices_.Count("event started again") != before) restarts.push_back(time);
  }
  ASSERT_EQ(restarts.size(), 2u);
  EXPECT_GT(restarts[0], 5.0f);
  EXPECT_LE(restarts[0], 5.0f + dt);
  EXPECT_GT(restarts[1] - restarts[0], 5.0f);
  EXPECT_LE(restarts[1] - restarts[0], 5.0f + dt);
  EXPECT_EQ(Step(), "again");

  Make().Start("switch");
  time = 0.0f;
  // The time limit ends the loop when the step never switches, so that a failure is reported
  // instead of hanging the run.
  while (Step() == "switch" && time < 20.0f) {
    time += dt;
    Frame(dt);
  }
  EXPECT_EQ(Step(), "other");
  EXPECT_GT(time, 5.0f);
  EXPECT_LE(time, 5.0f + dt);
}

// --- Boxes --------------------------------------------------------------------------------------

TEST_F(TutorialTest, APromptShowsTheStepAndEndsWhenClosed) {
  WritePopupBoxes(dir_);
  Load(R"({
    { Name = "hello", Type = "prompt", Message = "Welcome, traveller", Next = "after" },
    { Name = "quiet", Type = "prompt", Next = "after" },
    { Name = "after", Type = "wait" },
  })");
  Make().Start("hello");
  Frame();
  // The step's name serves as the title, followed by the message and the button's text.
  EXPECT_EQ(PromptTexts(), "hello|Welcome, traveller|OK_TXT");
  // Time alone does not close a prompt: three more seconds leave the step where it is.
  for (int i = 0; i < 3; ++i) Frame(1.0f);
  EXPECT_EQ(Step(), "hello");
  ASSERT_TRUE(Press(gameflow::UIPopupManager::kPromptName, "btn_ok"));
  Frame();
  EXPECT_EQ(Step(), "after");

  Make().Start("quiet");
  Frame();
  // Without a message there is nothing to show, so the step ends within its first frame and needs
  // no press.
  EXPECT_EQ(Step(), "after");
}

TEST_F(TutorialTest, APromptClosedAfterItsTutorialIsGoneReachesNothing) {
  WritePopupBoxes(dir_);
  Load(R"({ { Name = "hello", Type = "prompt", Message = "Hi" } })");
  Make().Start("hello");
  Frame();
  ASSERT_FALSE(PromptTexts().empty());
  // The box belongs to the popup manager and stays open when the tutorial and its event are
  // deleted.
  tutorial_.reset();
  // True means that the button was still found and its release event fired, so the box's answer is
  // really given after the deletion.
  EXPECT_TRUE(Press(gameflow::UIPopupManager::kPromptName, "btn_ok"));
}

TEST_F(TutorialTest, APromptWithoutABoxEndsInsteadOfHoldingTheChain) {
  // The popup boxes are not written in this test, so the prompt has nothing to open. Waiting for a
  // close that cannot come would hold the chain for ever.
  Load(R"({ { Name = "hello", Type = "prompt", Message = "Hi", Next = "after" }, { Name = "after", Type = "wait" } })");
  Make().Start("hello");
  Frame();
  Frame();
  EXPECT_EQ(Step(), "after");
}

TEST_F(TutorialTest, AStarterRunsTheStepOnYesAndFreezesTheChainOnNo) {
  WritePopupBoxes(dir_);
  CountingAction action;
  Load(R"({
    { Name = "ask", Type = "starter", Message = "Play the tutorial?", Next = "after",
      ActionType = "count", ActionData = "accepted" },
    { Name = "silent", Type = "starter", Next = "after", ActionType = "count", ActionData = "silent" },
    { Name = "after", Type = "wait" },
  })");
  AcceptingTutorial& yes = Make<AcceptingTutorial>();
  yes.Start("ask");
  Frame();
  EXPECT_EQ(YesNoTexts(), "Play the tutorial?|YES_TXT|NO_TXT");
  // Asked, not fired: neither the action nor the notification yet.
  EXPECT_TRUE(action.runs.empty());
  EXPECT_EQ(notices_.Count("event triggered"), 0);
  ASSERT_TRUE(Press(gameflow::UIPopupManager::kYesNoName, "YesWidget"));
  // The action runs from inside the press itself, before another frame. Only the move to the next
  // step waits for the update.
  EXPECT_EQ(action.runs, Lines{"accepted"});
  EXPECT_EQ(yes.accepted, 1);
  EXPECT_EQ(notices_.Count("event triggered ask"), 1);
  Frame();
  EXPECT_EQ(Step(), "after");

  AcceptingTutorial& no = Make<AcceptingTutorial>();
  no.Start("ask");
  Frame();
  Frame();
  ASSERT_TRUE(Press(gameflow::UIPopupManager::kYesNoName, "NoWidget"));
  for (int i = 0; i < 3; ++i) Frame(1.0f);
  // The declined step stays as the current event, done but not deleted, while the tutorial counts
  // as stopped. A normal stop would leave no event, and Step() would be empty.
  EXPECT_EQ(Step(), "ask");
  EXPECT_TRUE(no.GetEvent()->IsDone());
  EXPECT_TRUE(no.IsStopped());
  EXPECT_EQ(no.accepted, 0);
  // Still the single entry of the earlier yes: declining runs no action.
  EXPECT_EQ(action.runs, Lines{"accepted"});

  // Without a message the question is not asked and the step ends unfired.
  AcceptingTutorial& silent = Make<AcceptingTutorial>();
  silent.Start("silent");
  Frame();
  EXPECT_EQ(Step(), "after");
  EXPECT_EQ(silent.accepted, 0);
  EXPECT_EQ(action.runs, Lines{"accepted"});
}

TEST_F(TutorialTest, TheBoxOfADeletedStarterReachesNothing) {
  WritePopupBoxes(dir_);
  CountingAction action;
  Load(R"({ { Name = "ask", Type = "starter", Message = "Play?", ActionType = "count", ActionData = "x" } })");
  int accepted = 0;
  // The count is kept outside the tutorial, because it is read after the tutorial has been
  // deleted.
  struct Counting : Tutorial {
    Counting(const tutorial::TutorialData& data, int* count) : Tutorial(data), count_(count) {}
    void OnAccepted() override { ++*count_; }
    int* count_;
  };
  // Make passes only the table to the constructor, so this kind, which also takes the counter, is
  // put in place by hand.
  tutorial_ = std::make_unique<Counting>(*data_, &accepted);
  tutorial_->Start("ask");
  Frame();
  ASSERT_FALSE(YesNoTexts().empty());
  tutorial_.reset();
  EXPECT_TRUE(Press(gameflow::UIPopupManager::kYesNoName, "YesWidget"));
  // Both answers are tried on the same box, since each has a handler of its own that could reach
  // the deleted starter.
  EXPECT_TRUE(Press(gameflow::UIPopupManager::kYesNoName, "NoWidget"));
  EXPECT_EQ(accepted, 0);
  EXPECT_TRUE(action.runs.empty());
}

TEST_F(TutorialTest, AnAnsweredStarterLeavesTheBoxToTheNextQuestion) {
  WritePopupBoxes(dir_);
  Load(R"({ { Name = "ask", Type = "starter", Message = "Play?", Next = "after" }, { Name = "after", Type = "wait" } })");
  Make().Start("ask");
  Frame();
  ASSERT_TRUE(Press(gameflow::UIPopupManager::kYesNoName, "YesWidget"));
  Frame();
  ASSERT_EQ(Step(), "after");
  int quits = 0;
  // The second question uses the same shared box as the starter did, and its handler takes the
  // place of the starter's.
  gameflow::UIPopupManager::Instance().ShowYesNo(
      L"Quit?", [&quits](int, ui::UIWidget*) { ++quits; }, nullptr, gameflow::PopupTiming::kImmediate, L"YES_TXT",
      L"NO_TXT", gameflow::PopupLayer::kNormal, gameflow::PopupBlocking::kNonBlocking);
  // Deleting the tutorial deletes the answered starter too.
  tutorial_.reset();
  ASSERT_TRUE(Press(gameflow::UIPopupManager::kYesNoName, "YesWidget"));
  // The count shows that the deleted starter left the handler of the newer question alone.
  // Clearing the box without checking whose question it holds would leave it at 0.
  EXPECT_EQ(quits, 1);
}

TEST_F(TutorialTest, AMessageKindEndsOnceItsMessageWasSeenOpenAndThenClosed) {
  // Adds the kind "test_message", which the records below name as their type. It has to be known
  // before a step of that type is entered.
  FakeMessageEvent::Register();
  Load(R"({
    { Name = "note", Type = "test_message", Message = "Look here", Next = "after" },
    { Name = "after", Type = "wait" },
  })");
  Make().Start("note");
  // The cast relies on the step's type being the kind registered above. The pointer is good only
  // until the tutorial moves on or is replaced.
  auto* event = static_cast<FakeMessageEvent*>(tutorial_->GetEvent());
  Frame();
  EXPECT_EQ(event->shown, Lines{"Look here"});
  EXPECT_EQ(notices_.Count("event triggered note"), 1);
  Frame();
  // These frames see the message open, which is what makes the later close count as an end.
  Frame();
  EXPECT_EQ(Step(), "note");
  event->open = false;
  Frame();
  EXPECT_EQ(Step(), "after");

  // A message that was never seen open does not end the step.
  Make().Start("note");
  // Make has deleted the earlier tutorial along with its event, so the pointer must be fetched
  // again.
  event = static_cast<FakeMessageEvent*>(tutorial_->GetEvent());
  Frame();
  // Closed right after the frame that showed it, before any update has seen it open. The step
  // therefore takes it as not yet opened and keeps waiting.
  event->open = false;
  for (int i = 0; i < 5; ++i) Frame(1.0f);
  EXPECT_EQ(Step(), "note");
}

// --- The game's questions ----------------------------------------------------------------------

TEST_F(TutorialTest, TheGameQuestionsFollowTheRunningStepUnlessDisabled) {
  Load(R"({
    { Name = "pause", Type = "wait", PauseGame = true },
    { Name = "game", Type = "wait", DisableGame = true },
    { Name = "ui", Type = "wait", DisableUI = true },
    { Name = "nav", Type = "wait", BlockNavigation = true },
  })");
  const struct {
    const char* step;
    bool paused, gameDisabled, uiDisabled, blocked;
  } cases[] = {
      {"pause", true, false, false, false},
      {"game", false, true, false, false},
      {"ui", false, false, true, false},
      {"nav", false, false, false, true},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.step);
    Tutorial& tutorial = Make();
    // Before Start there is no running step to ask, and all four answers are false.
    EXPECT_FALSE(tutorial.IsGamePaused() || tutorial.IsGameDisabled() || tutorial.IsUIDisabled() ||
                 tutorial.IsNavigationBlocked());
    tutorial.Start(expected.step);
    // No frame has run yet: the step's switches count from the moment it is entered, not from when
    // it fires.
    EXPECT_EQ(tutorial.IsGamePaused(), expected.paused);
    EXPECT_EQ(tutorial.IsGameDisabled(), expected.gameDisabled);
    EXPECT_EQ(tutorial.IsUIDisabled(), expected.uiDisabled);
    EXPECT_EQ(tutorial.IsNavigationBlocked(), expected.blocked);
    tutorial.SetDisabled(true);
    // The step is still the current one. Being disabled overrides its switches without ending it.
    EXPECT_FALSE(tutorial.IsGamePaused() || tutorial.IsGameDisabled() || tutorial.IsUIDisabled() ||
                 tutorial.IsNavigationBlocked());
  }
}

TEST_F(TutorialTest, ItemsAreAllowedByTheRunningStepsLists) {
  Load(R"({
    { Name = "open", Type = "wait" },
    { Name = "white", Type = "wait", WhiteList = "key, lamp" },
    { Name = "black", Type = "wait", BlackList = "lamp" },
    { Name = "both", Type = "wait", WhiteList = "key;lamp", BlackList = "LAMP" },
  })");
  const struct {
    const char* step;
    bool disabled;
    bool key, lamp, rope;
  } cases[] = {
      {"", false, true, true, true},
      {"open", false, true, true, true},
      {"white", false, true, true, false},
      {"black", false, true, false, true},
      {"both", false, true, false, false},
      {"both", true, true, true, true},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(std::string(expected.step) + (expected.disabled ? " disabled" : ""));
    Tutorial& tutorial = Make();
    // Start with an empty name would enter the first record, so the row without a step must not
    // call it at all.
    if (*expected.step) tutorial.Start(expected.step);
    tutorial.SetDisabled(expected.disabled);
    EXPECT_EQ(tutorial.IsItemAllowed("KEY"), expected.key);
    EXPECT_EQ(tutorial.IsItemAllowed("lamp"), expected.lamp);
    EXPECT_EQ(tutorial.IsItemAllowed("rope"), expected.rope);
  }
}

TEST_F(TutorialTest, ADisabledTutorialDoesNotUpdate) {
  CountingAction action;
  Load(R"({ { Name = "one", Type = "default", ActionType = "count", ActionData = "x" } })");
  Tutorial& tutorial = Make();
  tutorial.Start("one");
  tutorial.SetDisabled(true);
  // The frame is skipped, not lost: the step stays unfired and runs its action on the first frame
  // after the tutorial is enabled again.
  Frame();
  EXPECT_TRUE(action.runs.empty());
  tutorial.SetDisabled(false);
  Frame();
  EXPECT_EQ(action.runs, Lines{"x"});
}

// --- Interface level ---------------------------------------------------------------------------

// Three widgets hidden until the levels 0, 1 and 2, and the names of those the gate announces.
class TutorialLevelTest : public TutorialTest {
 protected:
  // Registers w0, w1 and w2 with the gate for the levels 0, 1 and 2, so the names of the visible
  // widgets show how far it is open.
  TutorialLevelTest() {
    for (int level = 0; level < 3; ++level) {
      widgets_.push_back(std::make_unique<ui::UIWidget>());
      widgets_.back()->Init("w" + std::to_string(level), Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f));
      ui::UIUnlockList::Entry entry;
      entry.widget = widgets_.back().get();
      entry.level = level;
      entry.togglesVisible = true;
      ui::UILevelGate::Instance().Register(entry);
    }
    ui::UIUnlockList& list = ui::UIUnlockList::Instance();
    // Level -1 lies below all three widgets. It is set before the callback is, so nothing from the
    // set-up ends up in announced_.
    list.SetCurrentLevel(-1);
    list.SetSecondCallback(&Announce, &announced_);
  }
  // This body runs before the members are destroyed, so the list is reset while the widgets and
  // the lines it points to still exist.
  ~TutorialLevelTest() override { ui::UIUnlockList::Instance().Reset(); }

  // A static function, since the list takes a plain callback with a data pointer. That pointer
  // carries the lines to write to.
  static void Announce(ui::UIWidget* widget, int, void* data) {
    static_cast<Lines*>(data)->push_back(widget->GetName());
  }

  // Lists the names in order of level, as the widgets were created.
  Lines Visible() const {
    Lines names;
    for (const auto& widget : widgets_) {
      if (widget->IsVisible()) names.push_back(widget->GetName());
    }
    return names;
  }

  std::vector<std::unique_ptr<ui::UIWidget>> widgets_;
  Lines announced_;
};

TEST_F(TutorialLevelTest, WithoutLevelsInTheDataTheGateIsNeverTouched) {
  // Level 1 differs both from the 0 that Start would set and from the full unlocking that Stop
  // would do, so either one would show up below.
  ui::UILevelGate::Instance().SetLevel(1, ui::UnlockNotice::kSilent);
  Load(R"({ { Name = "one", Type = "default", Next = "two" }, { Name = "two", Type = "prompt" } })");
  Tutorial& tutorial = Make();
  tutorial.Start("one");
  Frame();
  Frame();
  tutorial.Stop();
  EXPECT_EQ(ui::UILevelGate::Instance().GetLevel(), 1);
  // w2 is still hidden after Stop: the unlocking at the end also depends on the table having
  // levels.
  EXPECT_EQ(Visible(), (Lines{"w0", "w1"}));
  EXPECT_TRUE(announced_.empty());
}

TEST_F(TutorialLevelTest, StartLocksSilentlyAStepUnlocksItsLevelAndStopUnlocksEverything) {
  Load(R"({ { Name = "one", Type = "wait", UILevel = 1 }, { Name = "plain", Type = "wait" } })");
  Tutorial& tutorial = Make();
  // The step started has no level of its own. It is enough that another record in the table has
  // one for Start to lock the interface.
  tutorial.Start("plain");
  // Start sets level 0 without notice; a step without a level leaves it.
  EXPECT_EQ(ui::UILevelGate::Instance().GetLevel(), 0);
  EXPECT_EQ(Visible(), Lines{"w0"});
  EXPECT_TRUE(announced_.empty());

  tutorial.Start("one");
  EXPECT_EQ(ui::UILevelGate::Instance().GetLevel(), 1);
  EXPECT_EQ(Visible(), (Lines{"w0", "w1"}));
  // Only w1 is announced. w0 was opened by the silent step to level 0, and a later, louder step
  // does not report it again.
  EXPECT_EQ(announced_, Lines{"w1"});

  tutorial.Stop();
  EXPECT_EQ(Visible(), (Lines{"w0", "w1", "w2"}));
  // Stop shows w2 as well but announces nothing, so the list is the same as before it.
  EXPECT_EQ(announced_, Lines{"w1"});
}

// --- Debug lines --------------------------------------------------------------------------------

TEST_F(TutorialTest, RenderDebugQueuesTheStateLinesDownFromTheLeft) {
  SettableCondition flag("flag");
  Load(R"({
    { Name = "step", Type = "wait", Next = "later", ConditionType = "flag", ConditionData = "x",
      RepeatInterval = 4, Repeat = "later" },
    { Name = "later", Type = "wait" },
  })");
  Tutorial& tutorial = Make();
  tutorial.Start("step");
  // Two half-second frames make 1 of the 4 seconds up to the repeat, which gives the 25% in the
  // last line. The flag stays false, so the step has started but not triggered.
  Frame(0.5f);
  Frame(0.5f);
  tutorial.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  const Lines expected = {"TUTORIAL: step",       " - Has started:      1", " - Has triggered:    0",
                          " - Is done:          0", " - Next:             later", " - Repeat: later",
                          " - Repeating in: 25%"};
  const auto& prints = FontManager::Instance().GetPrints();
  // An assert and not an expect, because the loop below uses one index for both lists.
  ASSERT_EQ(prints.size(), expected.size());
  for (size_t i = 0; i < prints.size(); ++i) {
    EXPECT_EQ(prints[i].text, expected[i]);
    EXPECT_FLOAT_EQ(prints[i].position.x, 0.1f);
    // The lines begin at 0.6 and go down by 0.05 each, so the third is at 0.7 and the seventh at
    // 0.9.
    EXPECT_NEAR(prints[i].position.y, 0.6f + 0.05f * i, 1e-5f);
  }
}

}  // namespace
