/*
 * Feeds probe actions to an action runner and compares what they write into a shared journal
 * ("execute p", "stop p") with what is still pending. Most cases hand probes straight to Run and
 * move time on with UpdateRoomActions or UpdateItemActions; the room cases go through
 * HOMRoom::RunActions and action strings, so the factory and the search for a target item take
 * part. The last case leaves the runner out and calls Start and Tick on the probes to reach the
 * limit of live actions. Journal, factory and registry belong to the process, so the fixture
 * clears them between tests.
 */
#include "hom/actions/hom_action_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/log_capture.h"
#include "tests/support/fake_items.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::ActionStart;
using hom::RoomPresence;

// System options whose limit of live actions a test may change.
class LimitOptions : public hom::HOMSysOpt {
 public:
  // Returns the field as it is now, so a test can change the answer at any time; whether that
  // still has an effect depends on when the limit is read.
  int GetMaxActions() override { return maxActions; }
  int maxActions = 500;
};

// Probe actions made and run directly, with a clean journal and registry; the process's factory
// knows the probes while a test runs.
class HOMActionRunnerTest : public ::testing::Test {
 protected:
  // Lines or live actions left by an earlier test would upset the exact journal comparisons and
  // the count of live actions. The registered keywords matter to the tests that run action
  // strings.
  HOMActionRunnerTest() {
    ProbeJournal().clear();
    hom::HOMActionRegistry::Instance().Reset();
    RegisterProbes(hom::HOMActionFactory::Instance());
  }
  // The body runs before the members are destroyed, so actions still pending in runner_ are
  // deleted after both resets.
  ~HOMActionRunnerTest() override {
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
  }

  // A probe named by its label, optionally after a delay or with its own run time.
  std::unique_ptr<ProbeAction> Probe(const std::string& label, float runSeconds = 4.0f) {
    // The record is passed as a raw pointer first and handed over by AdoptInfo afterwards, so it
    // lives as long as its probe. Moving it earlier would leave record.get() null for the
    // constructor.
    auto record = std::make_unique<hom::ActionInfo>();
    record->value1 = label;
    auto probe = std::make_unique<ProbeAction>(nullptr, record.get(), nullptr);
    probe->AdoptInfo(std::move(record));
    // Overwrites the timer, so a probe made without a time runs 4 seconds, which is what the first
    // test counts on.
    probe->runTimer = math::Counter(runSeconds);
    return probe;
  }

  // The runner is declared last and destroyed first: actions it still owns die while the options
  // and the log capture exist.
  LimitOptions options_;
  LogCapture log_;
  hom::HOMActionRunner runner_;
};

TEST_F(HOMActionRunnerTest, TheBaseActionIsDoneFourSecondsAfterItsStartAndThenStoppedAndDeleted) {
  auto probe = Probe("p");
  probe->delayTimer = math::Counter(1.0f);
  // Run takes the ownership, so this pointer is good only until the runner deletes the action; the
  // end is therefore checked through the journal.
  ProbeAction* seen = probe.get();
  EXPECT_TRUE(runner_.Run(std::move(probe), ActionStart::kNow, RoomPresence::kStaying));
  EXPECT_FALSE(seen->started);  // still waiting for its delay
  runner_.UpdateRoomActions(0.9f);
  EXPECT_FALSE(seen->started);
  runner_.UpdateRoomActions(0.2f);  // the delay runs out and the action starts in this update
  EXPECT_EQ(seen->executes, 1);
  // The update that started the action does not count towards its run time: 0.2 + 3.9 would be 4.1
  // seconds and would have ended it here.
  runner_.UpdateRoomActions(3.9f);
  EXPECT_EQ(seen->stops, 0);
  EXPECT_EQ(runner_.GetPending().size(), 1u);
  runner_.UpdateRoomActions(0.2f);
  EXPECT_TRUE(runner_.GetPending().empty());
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute p", "stop p"}));
}

// Each case names by member pointers the field to fill, the switch that makes the probe provide
// the channel, and the result to read, so one loop serves three channels.
TEST_F(HOMActionRunnerTest, TheChannelsCombineTheStartedActionsValues) {
  struct Value {
    float value;
    bool started;
  };
  // Worked through: 0.5 * 0.5 = 0.25, where the unstarted 0 would have made it 0; 3 * 1 is cut to
  // 1 and -2 raised to 0; 350 + 20 = 370 wraps to 10, and -30 becomes 330 without the unstarted
  // 100.
  const struct {
    const char* name;
    float ProbeAction::*field;
    bool ProbeAction::*has;
    std::optional<float> hom::ActionChannels::*channel;
    std::vector<Value> values;
    float expected;
  } cases[] = {
      {"alpha product", &ProbeAction::value1, &ProbeAction::alphaChannel,
       &hom::ActionChannels::alpha, {{0.5f, true}, {0.5f, true}, {0.0f, false}}, 0.25f},
      {"alpha clamped high", &ProbeAction::value1, &ProbeAction::alphaChannel,
       &hom::ActionChannels::alpha, {{3.0f, true}, {1.0f, true}}, 1.0f},
      {"alpha clamped low", &ProbeAction::value1, &ProbeAction::alphaChannel,
       &hom::ActionChannels::alpha, {{-2.0f, true}}, 0.0f},
      {"scale product", &ProbeAction::value3, &ProbeAction::scaleChannel,
       &hom::ActionChannels::scale, {{2.0f, true}, {3.0f, true}}, 6.0f},
      {"rotation wraps up", &ProbeAction::value2, &ProbeAction::rotationChannel,
       &hom::ActionChannels::rotation, {{350.0f, true}, {20.0f, true}}, 10.0f},
      {"rotation wraps down", &ProbeAction::value2, &ProbeAction::rotationChannel,
       &hom::ActionChannels::rotation, {{-30.0f, true}, {100.0f, false}}, 330.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A runner for each case, because probes of the previous case would still contribute their
    // values.
    hom::HOMActionRunner runner;
    for (const Value& value : c.values) {
      auto probe = Probe("v");
      probe.get()->*c.field = value.value;
      probe.get()->*c.has = true;
      // Run starts a probe without a delay at once; with one it stays pending and unstarted here,
      // since no update follows.
      if (!value.started) probe->delayTimer = math::Counter(1.0f);
      runner.Run(std::move(probe), ActionStart::kNow, RoomPresence::kStaying);
    }
    const hom::ActionChannels channels = runner.GetChannels();
    ASSERT_TRUE((channels.*c.channel).has_value());
    EXPECT_FLOAT_EQ(*(channels.*c.channel), c.expected);
  }
}

TEST_F(HOMActionRunnerTest, OffsetsAddUpAndAChannelNoActionProvidesStaysEmpty) {
  for (const Vec2& offset : {Vec2(0.1f, 0.2f), Vec2(0.3f, -0.5f)}) {
    auto probe = Probe("o");
    probe->offsetChannel = true;
    probe->offset = offset;
    runner_.Run(std::move(probe), ActionStart::kNow, RoomPresence::kStaying);
  }
  const hom::ActionChannels channels = runner_.GetChannels();
  ASSERT_TRUE(channels.offset.has_value());
  EXPECT_FLOAT_EQ(channels.offset->x, 0.4f);
  EXPECT_FLOAT_EQ(channels.offset->y, -0.3f);
  // The optionals are tested for holding a value, so a channel that held 0 would fail here as
  // well.
  EXPECT_FALSE(channels.alpha || channels.scale || channels.rotation);
}

TEST_F(HOMActionRunnerTest, TheBlockingEndIsReportedWhenTheLastBlockingActionEnds) {
  auto nonBlocking = Probe("free", 10.0f);
  nonBlocking->blocks = false;
  runner_.Run(std::move(nonBlocking), ActionStart::kNow, RoomPresence::kStaying);
  runner_.Run(Probe("short", 1.0f), ActionStart::kNow, RoomPresence::kStaying);
  runner_.Run(Probe("long", 3.0f), ActionStart::kNow, RoomPresence::kStaying);
  EXPECT_TRUE(runner_.HasBlockingActions());
  // "short" ends at 1.5 of its 1 second, but "long" has 1.5 seconds left. The updates add up to
  // 3.6 seconds by the third, which ends "long" and leaves "free" with 6.4.
  EXPECT_FALSE(runner_.UpdateItemActions(1.5f).blockingEnded);  // "long" still blocks
  EXPECT_FALSE(runner_.UpdateItemActions(0.1f).blockingEnded);  // nothing ended
  EXPECT_TRUE(runner_.UpdateItemActions(2.0f).blockingEnded);
  EXPECT_FALSE(runner_.HasBlockingActions());
  EXPECT_TRUE(runner_.HasRunningWork());
  EXPECT_EQ(runner_.GetPending().size(), 1u);
}

TEST_F(HOMActionRunnerTest, AnActionFinishedFromOutsideAfterItsTurnIsStoppedOnTheNextUpdate) {
  auto first = Probe("first");
  auto second = Probe("second");
  second->delayTimer = math::Counter(0.5f);
  // Taken before the move below; the runner keeps the same object, so the pointer stays good.
  second->finishesOther = first.get();
  runner_.Run(std::move(first), ActionStart::kNow, RoomPresence::kStaying);
  runner_.Run(std::move(second), ActionStart::kNow, RoomPresence::kStaying);
  // The second starts after the first's turn and finishes it: it is not deleted unstopped.
  runner_.UpdateItemActions(1.0f);
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute first", "execute second"}));
  EXPECT_EQ(runner_.GetPending().size(), 2u);
  // A step of no time is enough: the first is found done, gets its stop and is deleted.
  runner_.UpdateItemActions(0.0f);
  EXPECT_EQ(ProbeJournal().back(), "stop first");
  EXPECT_EQ(runner_.GetPending().size(), 1u);
}

// Notes the registry's events in the probe journal.
struct EventListener {
  // The object's address is the key under which both listeners are later removed; the registry
  // outlives the test, so they must not stay behind.
  EventListener() {
    hom::HOMActionRegistry& registry = hom::HOMActionRegistry::Instance();
    registry.OnCreated.SetListener(this, &Created, nullptr);
    registry.OnDestroyed.SetListener(this, &Destroyed, nullptr);
  }
  ~EventListener() {
    hom::HOMActionRegistry::Instance().OnCreated.RemoveListener(this);
    hom::HOMActionRegistry::Instance().OnDestroyed.RemoveListener(this);
  }
  static void Created(hom::HOMAction*, void*, void*) { ProbeJournal().push_back("created"); }
  static void Destroyed(hom::HOMAction*, void*, void*) { ProbeJournal().push_back("destroyed"); }
};

TEST_F(HOMActionRunnerTest, AnActionDoneInsideExecuteIsStoppedAndDeletedBeforeTheNextToken) {
  // Declared before the room and so destroyed after it: the listeners stay in place until the room
  // is gone.
  EventListener events;
  hom::HOMRoom room;
  room.RunActions("PROBE_NOW[one] PROBE[two]", nullptr, hom::ActionTiming::kNow, "");
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"created", "execute one", "stop one",
                                                      "destroyed", "created", "execute two"}));
  ASSERT_EQ(room.GetActionRunner().GetPending().size(), 1u);
  EXPECT_TRUE(room.GetActionRunner().GetPending()[0]->started);
}

TEST_F(HOMActionRunnerTest, ActionsWithATargetItemRunOnThatItem) {
  hom::HOMRoom room;
  FakeItem lamp(&room);
  lamp.SetName("lamp");
  // The part before the bar picks the item, whatever its case, and is taken off: the probe's label
  // is "lit". The second token has no target and stays with the room.
  room.RunActions("PROBE[$LAMP|lit] PROBE[room]", nullptr, hom::ActionTiming::kNow, "");
  ASSERT_EQ(lamp.GetActionRunner().GetPending().size(), 1u);
  EXPECT_EQ(static_cast<ProbeAction&>(*lamp.GetActionRunner().GetPending()[0]).Label(), "lit");
  EXPECT_EQ(room.GetActionRunner().GetPending().size(), 1u);
  // The target named for the whole string takes the actions without their own.
  room.RunActions("PROBE[named]", nullptr, hom::ActionTiming::kNow, "Lamp");
  EXPECT_EQ(lamp.GetActionRunner().GetPending().size(), 2u);
}

TEST_F(HOMActionRunnerTest, ActionsRunWhileTheRoomIsBeingLeftAreCompletedAtOnce) {
  hom::HOMRoom room;
  room.Deactivate();
  // Without this state the rest would test an ordinary run, so the test ends here if it is not
  // reached.
  ASSERT_EQ(room.GetPresence(), RoomPresence::kLeaving);
  room.RunActions("PROBE[a]", nullptr, hom::ActionTiming::kNow, "");
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute a", "stop a"}));
  EXPECT_TRUE(room.GetActionRunner().GetPending().empty());
  EXPECT_TRUE(hom::HOMActionRegistry::Instance().GetActions().empty());
}

TEST_F(HOMActionRunnerTest, LeavingTheRoomStopsRoomActionsAndCompletesItemActions) {
  // Room actions: the running one is stopped, the finished one is left to its runner.
  runner_.Run(Probe("running"), ActionStart::kNow, RoomPresence::kStaying);
  runner_.Run(Probe("finished"), ActionStart::kNow, RoomPresence::kStaying);
  runner_.GetPending()[1]->Finish();
  runner_.StopRoomActions();
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute running", "execute finished",
                                                      "stop running"}));

  // Item actions: the one waiting for its delay is polled; the done one goes.
  ProbeJournal().clear();
  hom::HOMActionRunner item;
  auto waiting = Probe("waiting");
  waiting->delayTimer = math::Counter(1.0f);
  item.Run(std::move(waiting), ActionStart::kNow, RoomPresence::kStaying);
  item.Run(Probe("timed", 0.5f), ActionStart::kNow, RoomPresence::kStaying);
  // Puts the timer past its end by hand: the action counts as done without an update, which would
  // also have moved the delay of "waiting" on.
  item.GetPending()[1]->runTimer.remaining = -1.0f;
  item.CompleteItemActions();
  // "timed" is deleted without a stop line, while "waiting" is stopped although it has not
  // executed, and stays in the list.
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute timed", "stop waiting"}));
  ASSERT_EQ(item.GetPending().size(), 1u);
  EXPECT_EQ(static_cast<ProbeAction&>(*item.GetPending()[0]).Label(), "waiting");
}

TEST_F(HOMActionRunnerTest, AtTheLimitAStartingActionIsDoneWithoutExecutingAndOthersRunOn) {
  std::vector<std::unique_ptr<ProbeAction>> alive;
  // The vector keeps the probes alive. The limit counts live actions, not started ones: three of
  // the 500 are started in this test.
  for (int i = 0; i < 499; ++i) alive.push_back(Probe("alive"));
  alive.front()->Start();
  options_.maxActions = 3;  // read once: the first start kept 500
  alive.back()->Start();
  EXPECT_EQ(alive.back()->executes, 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "actions added"), 0);

  // With 499 alive an action still executes; with 500 it is marked as started and done, and its
  // Execute is skipped.
  auto last = Probe("last");  // the 500th live action
  last->Start();
  EXPECT_TRUE(last->started);
  EXPECT_TRUE(last->IsDone());
  EXPECT_EQ(last->executes, 0);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_action_registry",
                              "More than 500 actions added! Check your data for possible recursions."));
  EXPECT_FALSE(alive.front()->IsDone());
  alive.front()->Tick(1.0f);
  EXPECT_FALSE(alive.front()->IsDone());
}

}  // namespace
