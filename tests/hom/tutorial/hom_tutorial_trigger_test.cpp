// The framework's tutorial trigger: which steps it collects, which it fires and in what order,
// what keeps it waiting, and the keyword it leaves in the profile.
#include "hom/tutorial/hom_tutorial_trigger.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hom/popups/hom_popup_manager.h"
#include "hom/states/hom_cutscene_bars.h"
#include "tests/hom/tutorial/hom_tutorial_fixture.h"
#include "tests/support/fake_overlay.h"

namespace {

using hom::HOMPopupManager;
using hom::HOMTutorialTrigger;

// The rows are built to differ in one respect each. "plain" has no TriggerData, so the trigger
// does not collect it. "first" and "second" wait for the same keyword, so their order in the table
// decides which fires. "quiet" carries its restriction in TriggerParams, while "aside" carries its
// own in Params.
constexpr const char* kSteps = R"({
  { Name = "first", Type = "wait", TriggerData = "ready" },
  { Name = "plain", Type = "wait" },
  { Name = "second", Type = "wait", TriggerData = "ready" },
  { Name = "quiet", Type = "wait", TriggerData = "calm", TriggerParams = "nopopup" },
  { Name = "aside", Type = "wait", TriggerData = "aside", Params = "nodialog" },
})";

// The steps' names.
std::vector<std::string> Names(const std::vector<const tutorial::TutorialInfo*>& steps) {
  std::vector<std::string> names;
  for (const tutorial::TutorialInfo* step : steps) names.push_back(step->name);
  return names;
}

// Holds one trigger over the state's steps. The popup manager and the cutscene bars are
// process-wide, so whatever a test leaves in them would reach the next test unless the destructor
// resets them.
class HOMTutorialTriggerTest : public HOMTutorialFixture {
 protected:
  HOMTutorialTriggerTest() {
    // The test's trigger is the only one: the state makes none of its own.
    options_.triggers = false;
    Load(kSteps);
    EnterIn("hall");
  }
  ~HOMTutorialTriggerTest() override {
    // The trigger was given a raw pointer to the state and a reference to the steps, so it goes
    // first, while both still exist.
    trigger_.reset();
    state_->StopTutorial();
    // Queued overlays were given the address of overlays_, so the manager has to drop them before
    // that member is destroyed.
    HOMPopupManager::ResetInstance();
    hom::HOMCutsceneBars::ResetInstance();
  }

  // Replaces the trigger of an earlier call, so a reference returned before is dangling
  // afterwards. Keywords that should count as already fired have to be set before this call.
  HOMTutorialTrigger& MakeTrigger() {
    trigger_ = std::make_unique<HOMTutorialTrigger>(state_.get(), *steps_);
    trigger_->Init();
    return *trigger_;
  }

  // The state's running step; empty without a tutorial.
  std::string Running() const { return Step(); }

  std::vector<std::string> overlays_;
  std::unique_ptr<HOMTutorialTrigger> trigger_;
};

TEST_F(HOMTutorialTriggerTest, StepsWithTriggerDataAreCollectedUnlessTheProfileSawThemFire) {
  // A fired step is remembered as its name followed by "_tutorial_triggered". Set beforehand, the
  // keyword keeps "second" out of the list.
  keywords_->Set("second_tutorial_triggered");
  EXPECT_EQ(Names(MakeTrigger().GetPending()), (std::vector<std::string>{"first", "quiet", "aside"}));
  // Without a keyword store nothing counts as fired, and nothing fires.
  keywords_.reset();
  HOMTutorialTrigger& bare = MakeTrigger();
  EXPECT_EQ(Names(bare.GetPending()), (std::vector<std::string>{"first", "second", "quiet", "aside"}));
  EXPECT_FALSE(bare.Update());
  EXPECT_EQ(Running(), "");
}

TEST_F(HOMTutorialTriggerTest, TheEarlierStepFiresOnePerUpdateAndTheOtherWaitsForTheFirstToEnd) {
  HOMTutorialTrigger& trigger = MakeTrigger();
  // No keyword is set yet, so the steps are pending but none is due.
  EXPECT_FALSE(trigger.Update());
  keywords_->Set("ready");
  EXPECT_TRUE(trigger.Update());
  EXPECT_EQ(Running(), "first");
  EXPECT_TRUE(keywords_->Store().TestKeywords("first_tutorial_triggered", HOMGameRMS::KeywordMatch::All,
                                              nullptr));
  // Firing takes just the fired step off the list. "second" stays although its keyword is met too,
  // because one update starts one step.
  EXPECT_EQ(Names(trigger.GetPending()), (std::vector<std::string>{"second", "quiet", "aside"}));
  // Blocked while the first runs.
  EXPECT_TRUE(trigger.IsComplete());
  // The keyword "ready" still holds, so it is the running step that keeps "second" back.
  EXPECT_FALSE(trigger.Update());
  EXPECT_EQ(Running(), "first");
  state_->StopTutorial();
  EXPECT_TRUE(trigger.Update());
  EXPECT_EQ(Running(), "second");
  EXPECT_EQ(Names(trigger.GetPending()), (std::vector<std::string>{"quiet", "aside"}));
}

TEST_F(HOMTutorialTriggerTest, NothingFiresWhileAStoryCardTutorialOrVideoOverlayLivesOrTheBarsHaveClients) {
  keywords_->Set("ready");
  HOMPopupManager& popups = HOMPopupManager::Instance();
  struct Case {
    const char* what;
    std::function<void()> block;
  };
  // Each entry sets up one blocker. The story blocks through opensAnimated, the card, tutorial and
  // video through holdsTutorialTriggers, and the bars by having a client.
  const std::vector<Case> cases = {
      {"opening story", [&] {
         auto story = std::make_unique<FakeOverlay>("story", hom::kOverlayStory, &overlays_);
         story->answers.opensAnimated = true;
         popups.QueuePopup(std::move(story), hom::OverlayPlace::kFront, "", "", "");
       }},
      {"chapter card", [&] {
         auto card = std::make_unique<FakeOverlay>("card", hom::kOverlayChapter, &overlays_);
         card->answers.holdsTutorialTriggers = true;
         popups.QueuePopup(std::move(card), hom::OverlayPlace::kFront, "", "", "");
       }},
      {"tutorial", [&] {
         auto step = std::make_unique<FakeOverlay>("step", hom::kOverlayTutorial, &overlays_);
         step->answers.holdsTutorialTriggers = true;
         popups.QueuePopup(std::move(step), hom::OverlayPlace::kFront, "", "", "");
       }},
      {"video", [&] {
         auto video = std::make_unique<FakeOverlay>("video", hom::kOverlayVideo, &overlays_);
         video->answers.holdsTutorialTriggers = true;
         popups.QueuePopup(std::move(video), hom::OverlayPlace::kFront, "", "", "");
       }},
      {"bars", [&] { hom::HOMCutsceneBars::Instance().AddClient(Place("lever")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new trigger is needed for each case, since the one before has dropped "first" from its
    // list by firing it.
    HOMTutorialTrigger& trigger = MakeTrigger();
    c.block();
    popups.Update(kFrame);
    EXPECT_FALSE(trigger.IsPending());
    EXPECT_FALSE(trigger.Update());
    EXPECT_EQ(Running(), "");
    // Undoes whichever blocker the case used, so the steps below need not know which one it was.
    popups.CloseAll(hom::CloseMode::kImmediate);
    popups.Update(kFrame);
    hom::HOMCutsceneBars::ResetInstance();
    // The same trigger now fires with the same keyword, which shows that the blocker alone had
    // held it back.
    EXPECT_TRUE(trigger.Update());
    EXPECT_EQ(Running(), "first");
    state_->StopTutorial();
    // The next case starts from a profile where "first" never fired.
    keywords_->Clear();
    keywords_->Set("ready");
  }
}

TEST_F(HOMTutorialTriggerTest, NoPopupAndNoDialogStepsWaitForPopupsOverlaysAndDialogs) {
  HOMTutorialTrigger& trigger = MakeTrigger();
  // One string sets both keywords. "quiet" stands before "aside" in the table and would fire first
  // if nothing held it.
  keywords_->Set("calm, aside");
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // "quiet" waits while a popup is visible or an overlay ran; "aside" fires meanwhile.
  popups.visiblePopups = 1;
  // A step that has to wait does not hold up the ones behind it.
  EXPECT_TRUE(trigger.Update());
  EXPECT_EQ(Running(), "aside");
  state_->StopTutorial();
  popups.visiblePopups = 0;
  popups.runningOverlays = 1;
  // "aside" has fired and "ready" is not set, so "quiet" is the one candidate, and a running
  // overlay is enough to hold it.
  EXPECT_FALSE(trigger.Update());
  popups.runningOverlays = 0;
  EXPECT_TRUE(trigger.Update());
  EXPECT_EQ(Running(), "quiet");
  state_->StopTutorial();

  // "aside" waits while a dialog lives.
  keywords_->Clear();
  keywords_->Set("aside");
  HOMTutorialTrigger& again = MakeTrigger();
  auto dialog = std::make_unique<FakeOverlay>("dialog", hom::kOverlayDialog, &overlays_);
  dialog->answers.runsBehind = true;
  popups.QueuePopup(std::move(dialog), hom::OverlayPlace::kFront, "", "", "");
  popups.Update(kFrame);
  EXPECT_FALSE(again.Update());
  popups.CloseAll(hom::CloseMode::kImmediate);
  popups.Update(kFrame);
  EXPECT_TRUE(again.Update());
  EXPECT_EQ(Running(), "aside");
}

TEST_F(HOMTutorialTriggerTest, AStepStartedAnotherWayLeavesTheListWithAWarning) {
  HOMTutorialTrigger& trigger = MakeTrigger();
  // Starts the step through the state, without a keyword or an Update of the trigger. The trigger
  // still learns of it and drops "second".
  state_->StartTutorial("second");
  EXPECT_EQ(Names(trigger.GetPending()), (std::vector<std::string>{"first", "quiet", "aside"}));
  bool warned = false;
  for (const LogCapture::Line& line : log_.Lines()) {
    // The warning may stand anywhere among the captured lines, so each one is searched and a
    // single hit is enough.
    warned |= line.text.find("Tutorial event 'second' is being called outside of its trigger") != std::string::npos;
  }
  EXPECT_TRUE(warned);
}

}  // namespace
