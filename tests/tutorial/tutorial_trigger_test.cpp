// The tutorial trigger: the pending steps, the order of firing and the guard against steps
// started some other way.
#include "tutorial/tutorial_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/tutorial/tutorial_fixture.h"
#include "ui/fonts/font_manager.h"

namespace {

using tutorial::TutorialInfo;

using Lines = std::vector<std::string>;

// Three steps can become pending: hint, bag and map, in that order. plain waits but has no
// TriggerData, and intro has none either; its Next leads to hint, which lets a test start hint
// without the trigger.
constexpr const char* kSteps = R"({
  { Name = "intro", Type = "default", Next = "hint" },
  { Name = "hint", Type = "wait", TriggerData = "k_hint" },
  { Name = "plain", Type = "wait" },
  { Name = "bag", Type = "wait", TriggerData = "k_bag" },
  { Name = "map", Type = "wait", TriggerData = "k_map" },
})";

class TriggerTest : public TutorialTest {
 protected:
  TriggerTest() { Load(kSteps); }

  // Keeps the order given, so a wrong order fails a comparison as surely as a wrong step.
  static Lines Names(const std::vector<const TutorialInfo*>& infos) {
    Lines names;
    for (const TutorialInfo* info : infos) names.push_back(info->name);
    return names;
  }

  LogCapture log_;
};

TEST_F(TriggerTest, CollectPendingTakesTheUnfiredStepsWithTriggerDataInFileOrder) {
  FakeTutorialTrigger trigger(*data_);
  // Marks bag as already fired, so collecting skips it as it skips intro and plain.
  trigger.triggered = {"bag"};
  trigger.CollectPending();
  EXPECT_EQ(Names(trigger.GetPending()), (Lines{"hint", "map"}));
}

TEST_F(TriggerTest, OneUpdateFiresOnlyTheEarliestReadyStep) {
  FakeTutorialTrigger trigger(*data_);
  trigger.CollectPending();
  EXPECT_FALSE(trigger.Update());
  // map stands before bag here, yet bag fires first: the order comes from the pending list, not
  // from this one. The second update then takes map, and hint stays because it was never ready.
  trigger.ready = {"map", "bag"};
  EXPECT_TRUE(trigger.Update());
  EXPECT_EQ(trigger.fired, Lines{"bag"});
  EXPECT_EQ(Names(trigger.GetPending()), (Lines{"hint", "map"}));
  EXPECT_TRUE(trigger.Update());
  EXPECT_EQ(trigger.fired, (Lines{"bag", "map"}));
  EXPECT_EQ(Names(trigger.GetPending()), Lines{"hint"});
}

TEST_F(TriggerTest, AStepThatDoesNotFireStaysAndACompleteTriggerFiresNothing) {
  FakeTutorialTrigger trigger(*data_);
  trigger.CollectPending();
  trigger.ready = {"hint"};
  // The fake records a refused firing too, which is why fired holds hint at the end although no
  // update succeeded.
  trigger.fireAnswer = false;
  EXPECT_FALSE(trigger.Update());
  EXPECT_EQ(Names(trigger.GetPending()), (Lines{"hint", "bag", "map"}));
  trigger.fireAnswer = true;
  trigger.complete = true;
  EXPECT_FALSE(trigger.IsPending());
  EXPECT_FALSE(trigger.Update());
  EXPECT_EQ(trigger.fired, Lines{"hint"});
}

TEST_F(TriggerTest, AStepStartedThroughAnotherStepLeavesTheListWithAWarning) {
  FakeTutorialTrigger trigger(*data_);
  trigger.CollectPending();
  tutorial::Tutorial& tutorial = Make();
  tutorial.Start("intro");
  // One frame carries the tutorial from intro to hint. The trigger's Update has not run, so the
  // start counts as foreign: hint drops out of the list and can't fire later even when ready.
  Frame();
  EXPECT_EQ(Step(), "hint");
  EXPECT_EQ(Names(trigger.GetPending()), (Lines{"bag", "map"}));
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "tutorial_trigger",
                              "Tutorial event 'hint' is being called outside of its trigger"));
  trigger.ready = {"hint"};
  EXPECT_FALSE(trigger.Update());
  EXPECT_TRUE(trigger.fired.empty());
}

TEST_F(TriggerTest, AStepFiredByTheTriggerStartsWithoutAWarning) {
  FakeTutorialTrigger trigger(*data_);
  trigger.CollectPending();
  tutorial::Tutorial& tutorial = Make();
  const TutorialInfo* seenFiring = nullptr;
  // Runs inside Update, while GetFiring names the step. Starting the tutorial from here makes the
  // start the trigger's own, so no warning is logged; afterwards GetFiring is null again.
  trigger.onFire = [&](const TutorialInfo* info) {
    seenFiring = trigger.GetFiring();
    tutorial.Start(info->name);
  };
  trigger.ready = {"map"};
  EXPECT_TRUE(trigger.Update());
  EXPECT_EQ(Step(), "map");
  EXPECT_EQ(seenFiring, data_->Find("map"));
  EXPECT_EQ(trigger.GetFiring(), nullptr);
  EXPECT_EQ(Names(trigger.GetPending()), (Lines{"hint", "bag"}));
  EXPECT_FALSE(log_.Contains("outside of its trigger"));
}

TEST_F(TriggerTest, ADeletedTriggerStopsListening) {
  auto trigger = std::make_unique<FakeTutorialTrigger>(*data_);
  trigger->CollectPending();
  // Destroyed while hint is still pending: starting hint next would warn if the tutorial could
  // still reach this trigger.
  trigger.reset();
  Make().Start("hint");
  EXPECT_EQ(Step(), "hint");
  EXPECT_FALSE(log_.Contains("outside of its trigger"));
}

TEST_F(TriggerTest, RenderDebugQueuesTheHeadlineAndTheCount) {
  FakeTutorialTrigger trigger(*data_);
  trigger.CollectPending();
  trigger.RenderDebug();
  const auto& prints = FontManager::Instance().GetPrints();
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_EQ(prints[0].text, "TUTORIAL TRIGGER is active with");
  EXPECT_EQ(prints[1].text, "    3 remaining triggers");
  EXPECT_FLOAT_EQ(prints[0].position.y, 0.6f);
  EXPECT_FLOAT_EQ(prints[1].position.y, 0.65f);
  EXPECT_FLOAT_EQ(prints[1].position.x, 0.1f);
}

}  // namespace
