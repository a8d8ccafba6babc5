// The end scene, the credits and the map's own answers without a window: StartEndScene from a
// hidden-object state and from any other screen, the end scene's way on to the credits, the
// credits' play time and return, and the map's entry options and play time.
#include "game/mf2_endscene_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/screens/credit_state.h"
#include "core/log.h"
#include "game/mf2_credit_state.h"
#include "game/mf2_game_state.h"
#include "game/mf2_map_state.h"
#include "game/mf2_profile.h"
#include "tests/game/game_tables_fixture.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/panel_text.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// Counted in seconds, as the play time is. A test moves it by hand, so a visit lasts exactly as
// long as the test says, and it can also run backwards.
int64_t g_endSceneNow = 5000000;
int64_t EndSceneTestClock() { return g_endSceneNow; }

// The end scene with the cutscenes it was asked to play noted instead of played.
class NotingEndScene : public MF2EndSceneState {
 public:
  NotingEndScene() : MF2EndSceneState(nullptr) {}
  // Reports success though nothing was loaded. No cutscene runs to its end here, so a test has to
  // call OnCutsceneFinished itself.
  bool LoadRoom(const std::string& name) override {
    played.push_back(name);
    return true;
  }
  // In the order asked for, repeats kept, so comparing it with a one-name list also proves the
  // cutscene was asked for just once.
  std::vector<std::string> played;
};

class MF2EndSceneTest : public GameTablesTest {
 protected:
  void SetUp() override {
    GameTablesTest::SetUp();
    // The return leaves only this function: GoogleTest still runs TearDown after a skip, so
    // TearDown must cope with a flow that was given no transitions.
    if (IsSkipped()) return;
    AddPlayer("Ada");
    Flow().SetTransitions(std::make_unique<FakeTransitions>(&trace_));
  }
  void TearDown() override {
    // The flow is a singleton that outlives the test, while the transitions it was given write to
    // trace_, a member of this fixture. They are taken back here, before that member is destroyed.
    Flow().Shutdown();
    Flow().SetTransitions(nullptr);
    ui::UIManager::Instance().Reset();
    HOMGameState::ResetGlobals();
  }

  static gameflow::GameFlowManager& Flow() { return gameflow::GameFlowManager::Instance(); }
  // The flow owns the scene; the pointer returned is only borrowed, for looking at what was
  // played. It is registered under the real state's name, which is where the game's own code looks
  // for it.
  NotingEndScene* AddEndScene() {
    return static_cast<NotingEndScene*>(Flow().AddState(MF2EndSceneState::kName, std::make_unique<NotingEndScene>()));
  }

  StateJournal journal_;
  FlowTrace trace_;
};

TEST_F(MF2EndSceneTest, FromAHiddenObjectStateTheStateLeavesForTheEndSceneWhichPlaysTheCutsceneOnEntry) {
  NotingEndScene* scene = AddEndScene();
  auto* game = static_cast<RecordingGameState*>(Flow().AddState("game", std::make_unique<RecordingGameState>(journal_)));
  Flow().EnterState(game);

  StartEndScene("end");
  EXPECT_EQ(game->GetNextState(), MF2EndSceneState::kName) << "the hidden-object state switches itself";
  EXPECT_FLOAT_EQ(game->GetChangeDelay(), 0.25f);
  EXPECT_EQ(Flow().GetCurrentState(), game);
  EXPECT_FALSE(log_.Contains(MSG_WARNING, "non-HOM-based"));
  EXPECT_TRUE(scene->played.empty()) << "played on entry";

  // No frames run in this test, so the switch the state has asked for is carried out by hand.
  Flow().EnterState(scene);
  EXPECT_EQ(scene->played, std::vector<std::string>{"end"});
  EXPECT_EQ(scene->GetStateTransitionName("credits"), "fade");
  scene->OnCutsceneFinished();
  EXPECT_EQ(scene->GetNextState(), MF2CreditState::kName) << "the credits follow";
  EXPECT_FLOAT_EQ(scene->GetChangeDelay(), -1.0f);
}

TEST_F(MF2EndSceneTest, FromAnyOtherScreenTheGameFlowSwitchesWithAWarningAndTheCutsceneStillPlays) {
  NotingEndScene* scene = AddEndScene();
  gameflow::GameState* menu = Flow().AddState("mainmenu", std::make_unique<FakeGameState>(&trace_));
  Flow().EnterState(menu);

  // The menu is no hidden-object state, so here the flow starts the transition itself, and the
  // trace shows it.
  StartEndScene("end");
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Starting endscene from non-HOM-based state!!"));
  ASSERT_FALSE(trace_.empty());
  EXPECT_EQ(trace_.back(), "transition start fade endscene ");
  Flow().EnterState(scene);
  EXPECT_EQ(scene->played, std::vector<std::string>{"end"});
}

TEST_F(MF2EndSceneTest, AnEmptyNameOrNoEndSceneDoesNothing) {
  auto* game = static_cast<RecordingGameState*>(Flow().AddState("game", std::make_unique<RecordingGameState>(journal_)));
  Flow().EnterState(game);
  // The end scene is added only after this call. This half therefore tests the missing state, and
  // the second half, with the scene in place, tests the empty name alone.
  StartEndScene("end");
  EXPECT_TRUE(game->GetNextState().empty()) << "no end scene registered";

  NotingEndScene* scene = AddEndScene();
  StartEndScene("");
  EXPECT_TRUE(game->GetNextState().empty());
  EXPECT_TRUE(scene->GetNextRoom().empty());
  EXPECT_FALSE(log_.Contains(MSG_WARNING, "non-HOM-based"));
}

// A credits panel with two line slots, the play time and the return button.
const std::string kEndSceneTestCredits = PanelText(R"(
Panel = W("credits", 0, 0, 1, 1, { Children = {
  W("Credits0", 0.1, 1.0, 0.8, 0.05), W("Credits1", 0.1, 1.0, 0.8, 0.05),
  W("TimePlayed", 0.02, 0.9, 0.3, 0.04),
  W("ReturnWidget", 0.8, 0.9, 0.15, 0.06),
} })
)");

TEST_F(MF2EndSceneTest, TheCreditsShowThePlayTimeAsHoursMinutesAndSecondsAndReturnToTheMainMenu) {
  Write(CreditState::kPanelFile, kEndSceneTestCredits);
  const struct {
    int seconds;
    // 3725 is 1 * 3600 + 2 * 60 + 5, so 1:02:05. Hours are neither padded nor wrapped at a day, as
    // 27:01:01 shows, and a negative time reads as zero.
    const char* text;
  } rows[] = {{3725, "1:02:05"}, {0, "0:00:00"}, {59, "0:00:59"}, {3600 * 27 + 61, "27:01:01"}, {-5, "0:00:00"}};
  Flow().AddState("mainmenu", std::make_unique<FakeGameState>(&trace_));
  auto* credits = Flow().AddState(MF2CreditState::kName, std::make_unique<MF2CreditState>(nullptr));
  ASSERT_NE(credits, nullptr);
  for (const auto& row : rows) {
    SetProfileValue(profile::kPlayTime, row.seconds);
    // Set before the state is entered, since the text is expected to be right straight after
    // entry. The widget is looked up again for each row rather than kept across entries.
    Flow().EnterState(credits);
    const ui::UIWidget* shown = ui::UIManager::Instance().FindWidget("TimePlayed");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText(), row.text) << row.seconds;
  }

  ui::UIWidget* back = ui::UIManager::Instance().FindWidget("ReturnWidget");
  ASSERT_NE(back, nullptr);
  back->FireEvent(ui::UIWidget::kEventLmbRelease);
  ASSERT_FALSE(trace_.empty());
  EXPECT_EQ(trace_.back(), "transition start fade mainmenu ");
}

TEST_F(MF2EndSceneTest, TheMapBooksItsTimeAsPlayTimeAndOpensAsItIsTold) {
  MF2GameState::SetWallClock(&EndSceneTestClock);
  // The two counters start from different values, so that one booked in place of the other would
  // show: ten seconds make 110 and 17.
  SetProfileValue(profile::kPlayTime, 100);
  SetProfileValue(profile::kRunPlayTime, 7);
  auto* map = static_cast<MF2MapState*>(Flow().AddState(MF2MapState::kName, std::make_unique<MF2MapState>(nullptr)));
  ASSERT_TRUE(map->OnEnter());
  g_endSceneNow += 10;
  map->OnExit();
  EXPECT_EQ(GetProfileValue(profile::kPlayTime), 110);
  EXPECT_EQ(GetProfileValue(profile::kRunPlayTime), 17);
  ASSERT_TRUE(map->OnEnter());
  // The visit now measures 60 seconds less than nothing; subtracting that would give 50, but the
  // total has to stay at 110.
  g_endSceneNow -= 60;
  map->OnExit();
  EXPECT_EQ(GetProfileValue(profile::kPlayTime), 110) << "a clock set back books nothing";
  // The clock is set on the class, not on this fixture, so it is put back here for the tests that
  // follow.
  MF2GameState::SetWallClock(nullptr);

  RecordingGameState game(journal_);
  GoToMap(&game, MapEntry::kZoomOut);
  EXPECT_EQ(game.GetNextState(), MF2MapState::kName) << "the state it is left from switches";
  EXPECT_FLOAT_EQ(game.GetChangeDelay(), -1.0f);
  // The map was entered above by calling OnEnter directly, which the flow knows nothing of. It
  // still has no current state, so with no state to leave it enters the map without a transition.
  GoToMap(nullptr, MapEntry::kNone);
  EXPECT_EQ(Flow().GetCurrentState(), map) << "the game flow's first state is entered at once";
}

}  // namespace
