// The condition and action registries and the tutorial's own tests of popups, panels and the
// game state.
#include "tutorial/tutorial_conditions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/popup_boxes.h"
#include "tests/tutorial/tutorial_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_mover.h"

namespace {

using tutorial::RegisterMode;
using tutorial::TutorialActionSet;
using tutorial::TutorialConditionSet;
using tutorial::TutorialEvent;

using ConditionsTest = TutorialTest;

// Passes a null event and false as the fallback, so true can only come from a registered test. An
// unregistered type or empty data reads as false too, which is why the checks below pair a false
// answer with a true one for the same type.
bool Holds(const char* type, const std::string& data) {
  return TutorialConditionSet::Instance().Test(data, type, nullptr, false);
}

TEST_F(ConditionsTest, TheFallbackAnswersForEmptyDataAndUnknownTypes) {
  // Registered under "yes" for the length of this test, it records the data of each call that
  // reaches it.
  SettableCondition yes("yes", true);
  TutorialConditionSet& tests = TutorialConditionSet::Instance();
  for (bool fallback : {true, false}) {
    SCOPED_TRACE(fallback);
    EXPECT_EQ(tests.Test("", "yes", nullptr, fallback), fallback);
    EXPECT_EQ(tests.Test("x", "", nullptr, fallback), fallback);
    EXPECT_EQ(tests.Test("x", "nobody", nullptr, fallback), fallback);
    EXPECT_TRUE(tests.Test("x", "YES", nullptr, fallback));
  }
  // Of the four calls in each pass only "YES" gets through to the test, so two passes leave two
  // entries. Had empty data or an empty type reached it, the list would be longer.
  EXPECT_EQ(yes.data, (std::vector<std::string>{"x", "x"}));
}

TEST_F(ConditionsTest, ATakenNameKeepsItsTestUnlessReplacingIsAsked) {
  TutorialConditionSet& tests = TutorialConditionSet::Instance();
  // The framework's own tests are already registered, so counts are compared with this base and
  // not with zero.
  const size_t framework = tests.Count();
  tests.Register("mine", [](const std::string&, TutorialEvent*) { return true; }, RegisterMode::kKeep);
  tests.Register("MINE", [](const std::string&, TutorialEvent*) { return false; }, RegisterMode::kKeep);
  EXPECT_TRUE(tests.Test("x", "mine", nullptr, false));
  tests.Register("Mine", [](const std::string&, TutorialEvent*) { return false; }, RegisterMode::kReplace);
  // The fallback is true here, so a false answer must come from the replacement and cannot be the
  // fallback.
  EXPECT_FALSE(tests.Test("x", "mine", nullptr, true));
  tests.Register("", [](const std::string&, TutorialEvent*) { return true; }, RegisterMode::kKeep);
  // "mine", "MINE" and "Mine" share one entry and the empty name adds none, hence exactly one more
  // than before.
  EXPECT_EQ(tests.Count(), framework + 1);
  // The framework's own tests cannot be taken over without asking either.
  tests.Register("gamestate", [](const std::string&, TutorialEvent*) { return true; }, RegisterMode::kKeep);
  // The test just offered answers true for anything, so a false answer shows that the framework's
  // own is still in place.
  EXPECT_FALSE(Holds("gamestate", "nowhere"));

  tutorial::ResetTutorialState();
  EXPECT_EQ(tests.Count(), framework);
  EXPECT_FALSE(tests.Test("x", "mine", nullptr, false));
}

TEST_F(ConditionsTest, ActionsRunByTypeAndUnknownOnesDoNothing) {
  CountingAction action;
  TutorialActionSet& actions = TutorialActionSet::Instance();
  actions.Run("COUNT", "a", "b", nullptr);
  actions.Run("", "a", "", nullptr);
  actions.Run("nobody", "a", "", nullptr);
  // "COUNT" finds the action registered in lower case and is recorded as data, ">" and target. The
  // empty and the unknown type leave no entry.
  EXPECT_EQ(action.runs, std::vector<std::string>{"a>b"});
  tutorial::ResetTutorialState();
  // Unlike the conditions, which fall back to the framework's set, no action is left after a
  // reset.
  EXPECT_EQ(actions.Count(), 0u);
}

TEST_F(ConditionsTest, PopupsAreOpenWhileVisibleOrMovingAndUnknownOnesAreClosed) {
  WritePopupPanel(dir_, "bag");
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  EXPECT_FALSE(Holds("popup_open", "bag"));
  EXPECT_TRUE(Holds("popup_close", "bag"));

  popups.ShowPopup("bag", nullptr, gameflow::PopupTiming::kImmediate, gameflow::PopupLayer::kNormal);
  // Popup requests are carried out by the manager's update, so one of zero length follows the
  // request.
  popups.Update(0.0f);
  EXPECT_TRUE(Holds("popup_open", "BAG"));
  EXPECT_FALSE(Holds("popup_close", "bag"));

  // Hidden but still moving counts as open.
  ui::UIWidget* panel = popups.FindPopup("bag")->GetPanel();
  panel->SetVisible(false);
  EXPECT_FALSE(Holds("popup_open", "bag"));
  // No update follows, so the mover is still unfinished when the next check asks.
  panel->AddMover(new ui::UIMove(Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f), panel, 0.0f, 1.0f));
  EXPECT_TRUE(Holds("popup_open", "bag"));

  EXPECT_FALSE(Holds("popup_open", "no_such_popup"));
  EXPECT_TRUE(Holds("popup_close", "no_such_popup"));
}

TEST_F(ConditionsTest, PanelsAreVisibleOnlyWhenLoadedAndShown) {
  ui::UIWidget* hud = ui::UIManager::Instance().CreatePanel("hud");
  ASSERT_NE(hud, nullptr);
  hud->SetVisible(true);
  EXPECT_TRUE(Holds("panel_visible", "HUD"));
  EXPECT_FALSE(Holds("panel_hidden", "hud"));
  hud->SetVisible(false);
  EXPECT_FALSE(Holds("panel_visible", "hud"));
  EXPECT_TRUE(Holds("panel_hidden", "hud"));
  EXPECT_FALSE(Holds("panel_visible", "missing"));
  // A panel that was never loaded counts as hidden, so the two tests stay opposites even for an
  // unknown name.
  EXPECT_TRUE(Holds("panel_hidden", "missing"));
}

TEST_F(ConditionsTest, TheGameStateIgnoresCaseButNotARunningTransition) {
  FlowTrace trace;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  flow.AddState("Game", std::make_unique<FakeGameState>(&trace));
  flow.AddState("menu", std::make_unique<FakeGameState>(&trace));
  flow.JumpToState("Game");
  auto transitions = std::make_unique<FakeTransitions>(&trace);
  // The reference is taken before the pointer is moved into the manager. The object itself does
  // not move, so the flag can still be flipped through it.
  FakeTransitions& running = *transitions;
  flow.SetTransitions(std::move(transitions));

  EXPECT_TRUE(Holds("gamestate", "gAME"));
  EXPECT_FALSE(Holds("gamestate", "menu"));
  running.running = true;
  // No jump has been made since "Game" was entered. The running transition alone turns the answer
  // to false.
  EXPECT_FALSE(Holds("gamestate", "game"));
  // The states and the transitions write into the trace until the run ends.
  app::ResetRunState();
}

}  // namespace
