// The game's achievements over a list panel with numbered entries the test writes: the details
// of the entry under the mouse, and the one-time tutorial after the first award in play.
#include "game/mf2_achievements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/screens/achievement_popups.h"
#include "app/screens/ui_popup.h"
#include "audio/audio_manager.h"
#include "game/mf2_profile.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/app/screens/achievement_tables.h"
#include "tests/game/game_popup_fixture.h"
#include "tests/support/fake_game_state.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace {

// Two numbered entries (their icons are the hover areas) and the four detail widgets.
constexpr const char* kListPanel = R"(Panel = { Name = 'show_achievement', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.8 },
  Children = {
    { Name = 'achievement_icon01', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 } },
    { Name = 'achievement_header01', Pos = { 0.25, 0.1 }, Size = { 0.2, 0.05 }, Localize = false },
    { Name = 'achievement_icon02', Pos = { 0.1, 0.3 }, Size = { 0.1, 0.1 } },
    { Name = 'achievement_header02', Pos = { 0.25, 0.3 }, Size = { 0.2, 0.05 }, Localize = false },
    { Name = 'title_text', Pos = { 0.5, 0.1 }, Size = { 0.3, 0.05 }, Localize = false },
    { Name = 'desc_text', Pos = { 0.5, 0.2 }, Size = { 0.3, 0.05 }, Localize = false },
    { Name = 'progress_text', Pos = { 0.5, 0.3 }, Size = { 0.3, 0.05 }, Localize = false },
    { Name = 'progress_bar', Type = 'progress', Pos = { 0.5, 0.4 }, Size = { 0.3, 0.05 } },
    { Name = 'achievement_close', Pos = { 0.4, 0.8 }, Size = { 0.1, 0.05 } },
  } })";

// A hidden-object state that notes the tutorials it is asked to start.
class TutorialNotingState : public RecordingGameState {
 public:
  using RecordingGameState::RecordingGameState;
  // Does not call the base class, so the name is noted and no tutorial runs.
  void StartTutorial(const std::string& name) override { started.push_back(name); }
  std::vector<std::string> started;
};

// Puts the game's achievements over tables and a panel written for the test, with a player's
// profile current. Tests change counters, keywords or profile values, call Update by hand and read
// the result from the list's widgets or the tutorial countdown. The flow, popup and room managers
// are shared by the process, so TearDown has to leave them empty for the next test.
class MF2AchievementsTest : public GamePopupTest {
 protected:
  void SetUp() override {
    GamePopupTest::SetUp();
    // A skip in the base SetUp does not end this function by itself. Without the return, the lines
    // below would work on a game folder that was not set up.
    if (IsSkipped()) return;
    // The tables are written before the achievements are made over them, and the panel before
    // ShowList needs it.
    Write("infos/achievements.lua", kAchievements);
    Write("infos/achievementtriggers.lua", kTriggers);
    Write("ui/show_achievement.ui", kListPanel);
    AddPlayer("Ada");
    // A plain pointer for the tests' use. It must not be used once TearDown has reset the holder.
    achievements_ = &RemakeAchievements<MF2Achievements>(holder_, data_, triggers_, audio::AudioManager::Instance());
    AchievementScreenHost::Install(&AchievementPopups::Instance());
  }
  // Also runs after a skipped SetUp, so each step has to cope with members that were never filled.
  void TearDown() override {
    // The host is taken out before the achievements are destroyed.
    AchievementScreenHost::Install(nullptr);
    holder_.reset();
    // The game state leaves the rooms it was given with the room manager.
    gameflow::GameFlowManager::Instance().Shutdown();
    // Has to follow the flow's shutdown, which is what hands the rooms over; reset earlier, the
    // manager would keep them.
    hom::HOMRoomManager::Instance().Reset();
    GamePopupTest::TearDown();
  }
  static std::string Detail(const char* widget) {
    const ui::UIWidget* found = Find(MF2Achievements::kListPopup, widget);
    // The marker tells a missing widget from an empty one, which matters because several checks
    // expect "".
    return found ? found->GetSourceText() : "<none>";
  }
  static ui::UIProgress* Bar() {
    // Null when the list has no such widget or it is not a progress bar, hence the check before
    // its first use.
    return dynamic_cast<ui::UIProgress*>(Find(MF2Achievements::kListPopup, MF2Achievements::kProgressBar));
  }

  std::unique_ptr<Achievements> holder_;
  std::unique_ptr<AchievementData> data_;
  std::unique_ptr<AchievementTriggerData> triggers_;
  MF2Achievements* achievements_ = nullptr;
  // The states' journal outlives them: the flow's shutdown in TearDown leaves the state.
  StateJournal journal_;
};

TEST_F(MF2AchievementsTest, TheEntryUnderTheMouseShowsItsDetailsAndNoEntryThePrompt) {
  // Gives Collector a share above zero, so the bar's value can be told from an empty bar.
  achievements_->SetCounter("gems", 4);
  achievements_->ShowList();
  Settle();
  ASSERT_TRUE(Shown(MF2Achievements::kListPopup));
  // Nothing has been pointed at yet, so the description holds the prompt to select an entry and
  // the bar is hidden.
  EXPECT_EQ(Detail(MF2Achievements::kDescriptionText), MF2Achievements::kSelectText);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_FALSE(Bar()->IsVisible());

  // The list shows Explorer, then Collector, whose counters give it a progress figure.
  const AchievementInfo* collector = data_->Find("Collector");
  ASSERT_NE(collector, nullptr);
  // Starts below zero, so the check after the call also proves that GetProgress wrote a share.
  float fraction = -1.0f;
  // The expected figure comes from the achievements themselves, so the test holds whatever total
  // the table asks for.
  const std::string progress = achievements_->GetProgress(collector, &fraction);
  ASSERT_GT(fraction, 0.0f);
  ASSERT_NO_FATAL_FAILURE(PointAt(Find(MF2Achievements::kListPopup, "achievement_icon02")));
  // The details follow the mouse only in Update, so each move of the pointer needs one before the
  // widgets are read.
  achievements_->Update(0.1f);
  EXPECT_EQ(Detail(MF2Achievements::kTitleText), "ACH_COLLECTOR");
  EXPECT_EQ(Detail(MF2Achievements::kDescriptionText), "ACH_COLLECTOR_TXT_locked") << "not earned yet";
  EXPECT_EQ(Detail(MF2Achievements::kProgressText), progress);
  EXPECT_TRUE(Bar()->IsVisible());
  EXPECT_FLOAT_EQ(Bar()->GetProgress(false), fraction);

  ASSERT_NO_FATAL_FAILURE(PointAt(Find(MF2Achievements::kListPopup, "achievement_icon01")));
  achievements_->Update(0.1f);
  EXPECT_EQ(Detail(MF2Achievements::kTitleText), "ACH_EXPLORER");
  EXPECT_EQ(Detail(MF2Achievements::kProgressText), "") << "no counters, no figure";
  // The bar was visible for Collector a moment ago, so this also shows that it is hidden again.
  EXPECT_FALSE(Bar()->IsVisible());

  // Null points at no entry: the title empties and the prompt comes back.
  ASSERT_NO_FATAL_FAILURE(PointAt(nullptr));
  achievements_->Update(0.1f);
  EXPECT_EQ(Detail(MF2Achievements::kTitleText), "");
  EXPECT_EQ(Detail(MF2Achievements::kDescriptionText), MF2Achievements::kSelectText);

  // Once earned, the entry tells how it was earned.
  achievements_->SetKeyword("party");
  ASSERT_TRUE(achievements_->IsAwarded("Explorer", 1));
  ASSERT_NO_FATAL_FAILURE(PointAt(Find(MF2Achievements::kListPopup, "achievement_icon01")));
  achievements_->Update(0.1f);
  EXPECT_EQ(Detail(MF2Achievements::kTitleText), "ACH_EXPLORER");
  EXPECT_EQ(Detail(MF2Achievements::kDescriptionText), "ACH_EXPLORER_TXT");
}

TEST_F(MF2AchievementsTest, TheTutorialWaitsForFreeFramesStartsOnceAndNeverAgainForTheProfile) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // The flow owns the state, and the pointer stays good until TearDown shuts the flow down.
  auto* game = static_cast<TutorialNotingState*>(flow.AddState("game", std::make_unique<TutorialNotingState>(journal_)));
  ASSERT_NE(game, nullptr);
  flow.SwitchState("", "game", "", nullptr);
  ASSERT_EQ(flow.GetCurrentState(), game);
  // Arming needs both a hidden-object state in play and this mode; the next test takes them away.
  SetProfileValue(profile::kTutorialMode, 1);

  achievements_->ShowAchievementPopup();
  EXPECT_EQ(achievements_->GetTutorialCountdown(), MF2Achievements::kTutorialDelay) << "armed by the first award";
  gameflow::UIPopupManager::Instance().ShowPrompt(L"", L"GAME_OVER_TXT", L"OK_TXT");
  Settle();
  // Five updates are more than the delay, so a countdown that ran on behind the prompt would have
  // finished here.
  for (int frame = 0; frame < 5; ++frame) achievements_->Update(0.1f);
  EXPECT_EQ(achievements_->GetTutorialCountdown(), MF2Achievements::kTutorialDelay) << "waits behind a popup";
  Release(Find(gameflow::UIPopupManager::kPromptName, "btn_ok"));
  Settle();
  // Popups still waiting to be shown are counted too, so nothing can hold the countdown in the
  // frames that follow.
  ASSERT_EQ(gameflow::UIPopupManager::Instance().GetVisibleCount(gameflow::PendingShows::kInclude), 0);
  // Runs one update fewer than the delay: with a delay of 3, two updates pass without a start and
  // the one after the loop starts the tutorial.
  for (int frame = 1; frame < MF2Achievements::kTutorialDelay; ++frame) achievements_->Update(0.1f);
  EXPECT_TRUE(game->started.empty()) << "not before the third free frame";
  achievements_->Update(0.1f);
  EXPECT_EQ(game->started, std::vector<std::string>{MF2Achievements::kTutorial});
  // The mark is kept in the profile, and a second award then leaves the countdown at 0.
  EXPECT_EQ(GetProfileValue(profile::kAchievementsTutorialShown), 1);

  achievements_->ShowAchievementPopup();
  EXPECT_EQ(achievements_->GetTutorialCountdown(), 0) << "once per profile";
}

TEST_F(MF2AchievementsTest, OnlyAnAwardInPlayInTutorialModeArmsTheTutorial) {
  achievements_->ShowAchievementPopup();
  EXPECT_EQ(achievements_->GetTutorialCountdown(), 0) << "no hidden-object state";
  SetProfileValue(profile::kTutorialMode, 0);
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // Now a hidden-object state is in play and only the mode is off, so the 0 below is due to the
  // mode. An armed countdown would read kTutorialDelay.
  flow.AddState("game", std::make_unique<TutorialNotingState>(journal_));
  flow.SwitchState("", "game", "", nullptr);
  achievements_->ShowAchievementPopup();
  EXPECT_EQ(achievements_->GetTutorialCountdown(), 0) << "tutorial mode off";
}

}  // namespace
