// The in-game state's own answers without a window: play time from a fake wall clock, the
// opening tutorial of a new game, the pause while HUD panels slide, chapter messages, the
// tutorial restore rule and the entry functions without a "game" state.
#include "game/mf2_game_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/flow/game_flow_manager.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_profile.h"
#include "hom/data/hint_data.h"
#include "tests/game/hud_texts_fixture.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_data.h"

namespace {

// Shared by the tests of this process and never reset, so a test may rely only on how far it moves
// the value, not on the number it starts from.
int64_t g_now = 1000000;
int64_t FakeClock() { return g_now; }

class MF2GameStateTest : public HUDTextsTest {
 protected:
  // A skip in the base SetUp only returns from that function, so it has to be asked for here
  // before going on. The state then stays null, which TearDown allows for, as it runs after a skip
  // too.
  void SetUp() override {
    HUDTextsTest::SetUp();
    if (IsSkipped()) return;
    MF2GameState::SetWallClock(&FakeClock);
    EnterAt(0);
    // Built directly and not registered with the flow manager, so tests drive it by calling its
    // methods themselves.
    state_ = std::make_unique<MF2GameState>(nullptr);
  }
  void TearDown() override {
    // A test may enter the state and never leave it, as the sliding panel one does. The exit has
    // to come while the fake clock and the base fixture are still in place, since leaving reads
    // the clock and books into the profile.
    if (state_ && state_->WasEntered() && HOMGameState::GetCurrent() == state_.get()) state_->OnExit();
    state_.reset();
    MF2GameState::SetWallClock(nullptr);
    HUDTextsTest::TearDown();
  }

  // The tutorial table read from the text while the test runs, the sample's again afterwards.
  void UseTutorials(const std::string& table) {
    sampleTutorials_ = ReadFileBytes(tutorial::TutorialData::kFile);
    Write(tutorial::TutorialData::kFile, table);
    tutorial::TutorialData::Instance().Read();
  }
  void RestoreTutorials() {
    Write(tutorial::TutorialData::kFile, sampleTutorials_);
    tutorial::TutorialData::Instance().Read();
  }

  std::unique_ptr<MF2GameState> state_;
  std::string sampleTutorials_;
};

// The three visits share one profile, so each starts from the totals the last one left: 100 + 90 =
// 190, then unchanged, then 190 + 30 + 20 = 240. The run's own total moves by the same steps, from
// 10 to 100 to 150.
TEST_F(MF2GameStateTest, LeavingBooksTheSecondsSinceEnteringUnlessTheClockWentBack) {
  SetProfileValue(profile::kPlayTime, 100);
  SetProfileValue(profile::kRunPlayTime, 10);
  ASSERT_TRUE(state_->OnEnter());
  g_now += 90;
  state_->OnExit();
  EXPECT_EQ(GetProfileValue(profile::kPlayTime), 190);
  EXPECT_EQ(GetProfileValue(profile::kRunPlayTime), 100);

  ASSERT_TRUE(state_->OnEnter());
  g_now -= 3600;
  state_->OnExit();
  EXPECT_EQ(GetProfileValue(profile::kPlayTime), 190) << "a clock set back books nothing";
  EXPECT_EQ(GetProfileValue(profile::kRunPlayTime), 100);

  ASSERT_TRUE(state_->OnEnter());
  g_now += 30;
  state_->AddSessionPlayTime();
  EXPECT_EQ(GetProfileValue(profile::kPlayTime), 220) << "the session so far";
  // Booking in mid-session moves the starting point: the exit adds these 20 seconds, not 50, which
  // would give 270.
  g_now += 20;
  state_->OnExit();
  EXPECT_EQ(GetProfileValue(profile::kPlayTime), 240) << "and at the exit only the rest";
  EXPECT_EQ(GetProfileValue(profile::kRunPlayTime), 150);
}

TEST_F(MF2GameStateTest, TheOpeningTutorialIsPassedOverOnHardAndWaitsForPopupsOtherwise) {
  UseTutorials("Tutorial = { { Name = 'intro', Type = 'message' }, { Name = 'later', Type = 'message' } }");
  SetProfileValue(profile::kTutorialStage, 0);
  SetProfileValue(profile::kDifficulty, 2);
  state_->SetTutorialPending(true);
  state_->OnFreeFrame(0.1f, 0);
  EXPECT_FALSE(state_->IsTutorialPending());
  EXPECT_EQ(GetProfileValue(profile::kTutorialStage), 1) << "counted as done";
  EXPECT_TRUE(options_.started.empty()) << "never started on hard";

  SetProfileValue(profile::kTutorialStage, 0);
  SetProfileValue(profile::kDifficulty, 0);
  state_->SetTutorialPending(true);
  HoldPopup(true);
  // Two frames under the held popup show that the flag survives repeated checks, not just the
  // first.
  state_->OnFreeFrame(0.1f, 0);
  state_->OnFreeFrame(0.1f, 0);
  EXPECT_TRUE(state_->IsTutorialPending()) << "the difficulty popup is still closing";
  EXPECT_TRUE(options_.started.empty());
  HoldPopup(false);
  state_->OnFreeFrame(0.1f, 0);
  EXPECT_FALSE(state_->IsTutorialPending());
  EXPECT_EQ(options_.started, std::vector<std::string>{"intro"}) << "the table's first record";
  EXPECT_EQ(GetProfileValue(profile::kTutorialStage), 1);

  // An empty table: the flag clears and the stage stays.
  UseTutorials("Tutorial = {}");
  SetProfileValue(profile::kTutorialStage, 0);
  state_->SetTutorialPending(true);
  state_->OnFreeFrame(0.1f, 0);
  EXPECT_FALSE(state_->IsTutorialPending());
  EXPECT_EQ(GetProfileValue(profile::kTutorialStage), 0);
  // Still the one start of "intro" from before; the empty table added none.
  EXPECT_EQ(options_.started.size(), 1u);
  RestoreTutorials();
}

TEST_F(MF2GameStateTest, WhileAHUDPanelSlidesTheRoomWaitsAndSoDoesTheTutorialCheck) {
  // On hard the check leaves its mark in the stage without starting a tutorial, so the stage alone
  // tells whether it ran.
  SetProfileValue(profile::kDifficulty, 2);
  SetProfileValue(profile::kTutorialStage, 0);
  ASSERT_TRUE(state_->OnEnter());
  state_->SetTutorialPending(true);
  ASSERT_TRUE(hud_->IsAnyPanelMoving()) << "the bars slide in";
  EXPECT_TRUE(state_->IsPaused());
  state_->Update(0.1f);
  EXPECT_EQ(state_->GetInputBlock(), HOMGameState::InputBlock::kBusy) << "the paused frame";
  // Starts at 1 for the update above. The limit of 10 makes a slide that never ends fail the
  // assertion below instead of hanging the test.
  int pausedFrames = 1;
  for (; pausedFrames < 10 && state_->IsPaused(); ++pausedFrames) {
    EXPECT_TRUE(state_->IsTutorialPending()) << "no free frame yet";
    state_->Update(0.1f);
  }
  // Half a second in steps of 0.1 is about five frames; asking for four leaves room for rounding.
  EXPECT_GE(pausedFrames, 4) << "the half-second slide";
  ASSERT_FALSE(state_->IsPaused());
  // No update lies between the end of the loop and this line, so the same update that ended the
  // slide also ran the check.
  EXPECT_FALSE(state_->IsTutorialPending()) << "the first frame without a slide checks";
  EXPECT_EQ(GetProfileValue(profile::kTutorialStage), 1);
}

TEST_F(MF2GameStateTest, AChapterMessageShowsOnTheHUDBelowHardAndNowhereOnHard) {
  hom::ChapterInfo chapter;
  chapter.name = "ch2";
  chapter.description = "CHAPTER_2";
  const struct {
    int difficulty;
    const wchar_t* message;
  } rows[] = {{0, L"CHAPTER_2"}, {1, L"CHAPTER_2"}, {2, L""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.difficulty);
    // Clears the message of the row before; otherwise the hard row would still find the
    // "CHAPTER_2" shown for difficulty 1.
    hud_->ShowMessage(std::wstring(), 0.0f, 9999);
    SetProfileValue(profile::kDifficulty, row.difficulty);
    EXPECT_TRUE(state_->ShowChapterMessage(chapter, 1, nullptr)) << "the framework shows nothing itself";
    EXPECT_EQ(hud_->GetMessage(), row.message);
  }
}

// The first two rows restore; each of the others changes one condition: stage 2 is past the limit,
// mode 0 is not the tutorial mode, and a pending opening tutorial rules it out.
TEST_F(MF2GameStateTest, TheTutorialIsRestoredInTutorialModeBeforeTheHUDTutorialsBegin) {
  const struct {
    bool pending;
    int mode;
    int stage;
    bool restores;
  } rows[] = {{false, 1, 0, true}, {false, 1, 1, true}, {false, 1, 2, false}, {false, 0, 0, false},
              {true, 1, 0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.pending << " " << row.mode << " " << row.stage);
    state_->SetTutorialPending(row.pending);
    SetProfileValue(profile::kTutorialMode, row.mode);
    SetProfileValue(profile::kTutorialStage, row.stage);
    EXPECT_EQ(state_->ShouldRestoreTutorial(), row.restores);
  }
  EXPECT_TRUE(state_->FlushesCaches());
  EXPECT_TRUE(state_->SupportsRoomRun());
  EXPECT_TRUE(state_->RestartsAmbience()) << "not back from the map";
}

TEST_F(MF2GameStateTest, WithoutAGameStateTheEntryFunctionsDoNothing) {
  // The precondition of the whole test: a registered state would be found and started instead.
  ASSERT_EQ(gameflow::GameFlowManager::Instance().Find(MF2GameState::kName), nullptr);
  StartGame("hall", nullptr, OpeningTutorial::kPending);
  StartEpilogueGame("ch2", nullptr);
  AddSessionPlayTime();
  EXPECT_EQ(gameflow::GameFlowManager::Instance().GetPendingState(), nullptr);
  // The fixture's own state is unknown to the flow manager, so it has to stay untouched.
  EXPECT_FALSE(state_->IsTutorialPending());
  EXPECT_TRUE(state_->GetNextRoom().empty());
}

TEST_F(MF2GameStateTest, PlayStartsThroughTheStateItIsLeftFromWithTheRoomOrTheChapterPending) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // The manager owns the state; the raw pointer is good only until the shutdown at the end.
  auto* game = static_cast<MF2GameState*>(flow.AddState(MF2GameState::kName, std::make_unique<MF2GameState>(nullptr)));
  ASSERT_NE(game, nullptr);
  StateJournal journal;
  RecordingGameState map(journal);

  StartGame("hall", &map, OpeningTutorial::kPending);
  EXPECT_EQ(game->GetNextRoom(), "hall");
  EXPECT_FLOAT_EQ(game->GetChangeDelay(), -1.0f);
  EXPECT_TRUE(game->IsTutorialPending()) << "a new game";
  // The switch is left as the next state on the map, the state passed in, rather than made at
  // once.
  EXPECT_EQ(map.GetNextState(), MF2GameState::kName) << "the state it is left from switches";

  StartEpilogueGame("ch2", &map);
  EXPECT_EQ(game->GetNextChapter(), "ch2");
  // The flag was set by the start above, so this shows it being cleared, not merely left at its
  // default.
  EXPECT_FALSE(game->IsTutorialPending()) << "no opening tutorial in the epilogue";
  // The manager is a singleton that outlives the test, and the test before this one requires that
  // no such state is registered.
  flow.Shutdown();
}

}  // namespace
