// The sample game from its title screen to its end and back, played in the running program by a
// player's mouse. A first start slides the title's two bars in and asks for a new player, whose
// Play opens the difficulty choice; easy starts the hall with the tutorial's question, and a yes
// keeps tutorial mode on: the hint button's prompt follows with the spotlight on the button, the
// first award brings the achievements' prompt, and the first mini-game the prompt about its
// instructions button. After the game's end (played to it by tests/game/mf2_way_to_end_test.cpp;
// here the clockwork's end is run as its setting runs it) the credits' return leads to the title,
// whose Play only tells that the game is finished and whose epilogue starts chapter two again.
// Played the shortest whole way on normal, from the title through both chapters to the credits
// and the epilogue, the program writes no error and no warning but those a normal run writes.
// Each test costs a few seconds of CPU under the sanitizers, the whole way about ten.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/ui_state.h"
#include "app/save/game_rms.h"
#include "app/screens/achievements.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_main_menu.h"
#include "game/mf2_profile.h"
#include "hom/data/hint_data.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_chapter.h"
#include "hom/tutorial/hom_tutorial.h"
#include "hom/tutorial/hom_tutorial_fx.h"
#include "tests/game/chapter_player.h"
#include "tests/game/effect_watch.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/scales_clockwork_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/clockwork_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/scales_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_sliding_panel.h"
#include "ui/ui_widget.h"

namespace {

// Bounds, in frames, on the title's first showing and on a prompt's coming up.
constexpr int kTitleStartFrames = 2000;
constexpr int kPromptFrames = 2000;
// How close the spotlight's hole comes to the middle of the button it is aimed at, in screen
// fractions.
constexpr float kSpotlightSlack = 0.01f;

const char* const kTutorialPromptBox = gameflow::UIPopupManager::kPromptName;

std::string TutorialPromptText(const char* widget) {
  const ui::UIWidget* text = PopupWidget(kTutorialPromptBox, widget);
  return text ? text->GetSourceText() : std::string();
}

// Frames until the prompt box shows the tutorial step of that name (its title) and its opening
// has ended; false when it never does.
bool WaitForTutorialPrompt(GameApp& app, const char* step) {
  for (int frame = 0; frame < kPromptFrames; ++frame) {
    if (TutorialPromptText("namebox") == step && PopupVisible(kTutorialPromptBox)) return WaitForStillPopup(app, kTutorialPromptBox);
    if (!app.Tick()) return false;
  }
  return false;
}

// The prompt's OK, and frames until the box has gone and the tutorial that showed it has ended.
void CloseTutorialPrompt(GameApp& app) {
  Click(app, PopupWidget(kTutorialPromptBox, "btn_ok"));
  ASSERT_TRUE(WaitForPopupGone(app, kTutorialPromptBox));
  for (int frame = 0; frame < kPromptFrames && GameScreen()->GetTutorial(); ++frame) ASSERT_TRUE(app.Tick());
  EXPECT_EQ(GameScreen()->GetTutorial(), nullptr) << "the prompt's step ends the tutorial";
}

// The running tutorial's spotlight has darkened the screen but for a hole over the bar's widget.
void ExpectSpotlightOn(const char* widgetName) {
  SCOPED_TRACE(widgetName);
  const auto* spotlight = dynamic_cast<const hom::HOMTutorialFX*>(hom::HOMTutorial::CurrentEffect());
  ASSERT_NE(spotlight, nullptr) << "the tutorial shows its spotlight";
  const ui::UIWidget* widget = BarWidget(widgetName);
  ASSERT_NE(widget, nullptr);
  const Vec2 centre = widget->GetAbsolutePos() + widget->GetSize() * 0.5f;
  EXPECT_NEAR(spotlight->GetHolePosition().x, centre.x, kSpotlightSlack);
  EXPECT_NEAR(spotlight->GetHolePosition().y, centre.y, kSpotlightSlack);
}

// The spotlight fades in once the prompt's box has opened (the tutorial waits while it opens).
void ExpectTheScreenDarkensAroundIt(GameApp& app) {
  const auto* spotlight = dynamic_cast<const hom::HOMTutorialFX*>(hom::HOMTutorial::CurrentEffect());
  ASSERT_NE(spotlight, nullptr);
  for (int frame = 0; frame < kPromptFrames && spotlight->GetDarkness() <= 0.0f; ++frame) ASSERT_TRUE(app.Tick());
  EXPECT_GT(spotlight->GetDarkness(), 0.0f) << "the screen around the hole darkens";
}

// One bar's place in each frame of its slide, until it has come to rest.
struct BarSlide {
  std::vector<float> tops;
};

void RecordSlide(const ui::UIGenSlidingPanel& bar, const ui::UIWidget& widget, BarSlide& slide) {
  if (bar.GetState() == ui::UIGenSlidingPanel::kOpening || slide.tops.empty() ||
      slide.tops.back() != widget.GetAbsolutePos().y) {
    slide.tops.push_back(widget.GetAbsolutePos().y);
  }
}

// A bar slid in from off its place, each frame nearer to it, and came to rest on it.
void ExpectSlidIn(const BarSlide& slide, float restingTop, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_GE(slide.tops.size(), 3u) << "the bar moves over several frames";
  EXPECT_GT(std::fabs(slide.tops.front() - restingTop), 0.05f) << "it starts away from its place";
  for (size_t i = 1; i < slide.tops.size(); ++i) {
    EXPECT_LE(std::fabs(slide.tops[i] - restingTop), std::fabs(slide.tops[i - 1] - restingTop)) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(slide.tops.back(), restingTop) << "and rests on it";
}

class MF2TitleToEndTest : public SampleGameFixture {};

// The title's bars slide in; a new player's Play asks for the difficulty, easy starts the hall
// with the tutorial's question, and its yes turns tutorial mode on, points at the hint button and,
// after the first award, tells of the achievements.
TEST_F(MF2TitleToEndTest, ANewEasyGameAsksForTheTutorialWhoseYesShowsTheWay) {
  LogCapture log;
  {
    std::vector<std::string> texts = {"morrowfane2"};
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    std::unique_ptr<MF2App> app = StartMorrowfane(static_cast<int>(argv.size()), argv.data(), &NoSleep);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->Init());
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    MF2MainMenuState* menu = nullptr;
    for (int frame = 0; frame < kTitleStartFrames && !menu; ++frame) {
      if (flow.GetCurrentStateName() == MF2MainMenuState::kName) menu = dynamic_cast<MF2MainMenuState*>(MainMenu());
      if (!menu) {
        ASSERT_TRUE(app->Tick());
      }
    }
    ASSERT_NE(menu, nullptr) << "the title screen shows";
    ui::UIWidget* top = menu->FindWidget("panel_top");
    ui::UIWidget* bottom = menu->FindWidget("panel_bottom");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    BarSlide topSlide, bottomSlide;
    for (int frame = 0; frame < kTitleStartFrames; ++frame) {
      RecordSlide(menu->GetTopBar(), *top, topSlide);
      RecordSlide(menu->GetBottomBar(), *bottom, bottomSlide);
      if (menu->GetTopBar().GetState() == ui::UIGenSlidingPanel::kOpen &&
          menu->GetBottomBar().GetState() == ui::UIGenSlidingPanel::kOpen) {
        break;
      }
      ASSERT_TRUE(app->Tick());
    }
    // The panel's places: the top bar along the screen's top edge, the buttons' column at 384 of
    // the title's 768 pixels.
    ExpectSlidIn(topSlide, 0.0f, "the top bar");
    ExpectSlidIn(bottomSlide, 384.0f / sample::kScreenHeight, "the button bar");

    ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *menu, "Ada"));
    Click(*app, menu->FindWidget("PLAY_GAME"));
    ASSERT_TRUE(WaitForStillPopup(*app, "difficulty")) << "a new game asks for its difficulty";
    Click(*app, PopupWidget("difficulty", "DIFF_EASY"));
    ASSERT_TRUE(WaitForTutorialQuestion(*app));
    ASSERT_NE(GameScreen(), nullptr);
    EXPECT_TRUE(Settled(MF2GameState::kName));
    ASSERT_NE(GameScreen()->GetRoom(), nullptr);
    EXPECT_EQ(GameScreen()->GetRoom()->GetName(), "hall") << "the question opens the game in the hall";
    EXPECT_EQ(GetProfileValue(profile::kDifficulty), 0);
    EXPECT_EQ(GetProfileValue(profile::kTutorialMode), 0) << "not yet answered";
    EXPECT_EQ(GetProfileValue(profile::kTutorialStage), 1) << "the opening tutorial has begun";

    ASSERT_NO_FATAL_FAILURE(AnswerTheTutorialQuestion(*app, TutorialAnswer::kYes));
    EXPECT_EQ(GetProfileValue(profile::kTutorialMode), 1) << "yes keeps tutorial mode on";
    ASSERT_TRUE(WaitForTutorialPrompt(*app, "tutorial_hint")) << "the hint button's prompt follows";
    EXPECT_EQ(TutorialPromptText("messagebox"), "TUTORIAL_HINT_TXT");
    ASSERT_NO_FATAL_FAILURE(ExpectSpotlightOn(MF2GameUI::kHintButton));
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreenDarkensAroundIt(*app));
    ASSERT_NO_FATAL_FAILURE(CloseTutorialPrompt(*app));
    EXPECT_EQ(hom::HOMTutorial::CurrentEffect(), nullptr) << "the spotlight goes with the tutorial";

    // The first find earns the first award; its notice closed, the achievements' prompt shows.
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));
    ASSERT_TRUE(WaitForTutorialPrompt(*app, "tutorial_achievement")) << "the first award tells of the achievements";
    EXPECT_EQ(TutorialPromptText("messagebox"), "TUTORIAL_ACHIEVEMENT_TXT");
    EXPECT_EQ(GetProfileValue(profile::kAchievementsTutorialShown), 1);
    ASSERT_NO_FATAL_FAILURE(CloseTutorialPrompt(*app));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

// A new game on normal asks the tutorial's question as easy does; one on hard never does and
// counts the opening tutorial as passed. Each from a first start: the save of the first run is
// taken away before the second.
TEST_F(MF2TitleToEndTest, NormalAsksTheTutorialsQuestionAndHardDoesNot) {
  LogCapture log;
  struct Case {
    const char* button;
    int difficulty;
    bool asks;
  };
  for (const Case& level : {Case{"DIFF_NORMAL", 1, true}, Case{"DIFF_HARD", 2, false}}) {
    SCOPED_TRACE(level.button);
    std::string save, backup;
    {
      std::unique_ptr<MF2App> app = StartToMenu();
      ASSERT_NE(app, nullptr);
      save = GameRMS::Instance()->GetSavePath();
      backup = GameRMS::Instance()->GetBackupName();
      ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *MainMenu(), "Ada"));
      Click(*app, MainMenu()->FindWidget("PLAY_GAME"));
      ASSERT_TRUE(WaitForStillPopup(*app, "difficulty"));
      Click(*app, PopupWidget("difficulty", level.button));
      if (level.asks) {
        ASSERT_NO_FATAL_FAILURE(AnswerTheTutorialQuestion(*app, TutorialAnswer::kNo));
      }
      ASSERT_TRUE(WaitForRoom(*app, "hall"));
      TickFrames(*app, 30);
      EXPECT_EQ(GetProfileValue(profile::kDifficulty), level.difficulty);
      EXPECT_FALSE(PopupVisible(gameflow::UIPopupManager::kYesNoName)) << "no question is left to answer";
      EXPECT_EQ(GameScreen()->GetTutorial(), nullptr);
      EXPECT_EQ(GetProfileValue(profile::kTutorialStage), 1) << "the opening tutorial is begun or passed";
      EXPECT_EQ(GetProfileValue(profile::kTutorialMode), 0);
      ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
    }
    std::remove(save.c_str());
    std::remove(backup.c_str());
  }
  ExpectNoErrors(log);
}

// In tutorial mode the first mini-game shows its instructions button and the prompt about it, the
// spotlight on the button; the button then tells how the game is played.
TEST_F(MF2TitleToEndTest, InTutorialModeTheFirstMiniGameExplainsItsInstructionsButton) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *MainMenu(), "Ada"));
    ASSERT_NO_FATAL_FAILURE(PressPlay(*app, TutorialAnswer::kYes));
    ASSERT_TRUE(WaitForTutorialPrompt(*app, "tutorial_hint"));
    ASSERT_NO_FATAL_FAILURE(CloseTutorialPrompt(*app));
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    EXPECT_EQ(GetProfileValue(profile::kHelpTutorialDone), 0);

    ASSERT_NO_FATAL_FAILURE(OpenTheScales(*app));
    ASSERT_TRUE(WaitForTutorialPrompt(*app, "tutorial_help")) << "the mini-game's instructions are explained";
    EXPECT_EQ(TutorialPromptText("messagebox"), "TUTORIAL_HELP_TXT");
    EXPECT_EQ(GetProfileValue(profile::kHelpTutorialDone), 1);
    ASSERT_NE(Scales(), nullptr) << "over the running scale";
    ui::UIWidget* button = BarWidget(MF2GameUI::kInstructionsButton);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsVisibleInTree()) << "the instructions button shows while the mini-game runs";
    ASSERT_NO_FATAL_FAILURE(ExpectSpotlightOn(MF2GameUI::kInstructionsButton));
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreenDarkensAroundIt(*app));
    ASSERT_NO_FATAL_FAILURE(CloseTutorialPrompt(*app));

    MF2GameUI& hud = MF2GameUI::Instance();
    EXPECT_EQ(hud.GetPanelState(MF2GameUI::kInstructionsPanel), MF2GameUI::kHidden);
    Click(*app, button);
    EXPECT_NE(hud.GetPanelState(MF2GameUI::kInstructionsPanel), MF2GameUI::kHidden) << "its click shows the instructions";
    EXPECT_FALSE(hud.IsHintWidgetCleanupPending()) << "and ends the tutorial's pointer at it";
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kScalesGame));
    EXPECT_FALSE(button->IsVisibleInTree()) << "the button goes with the mini-game";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

// The clockwork set right ends the game (the action its setting runs): the end scene, the credits
// and their return to the title, where Play only tells that the game is finished and the epilogue
// starts chapter two from its own mode.
TEST_F(MF2TitleToEndTest, AfterTheEndTheTitleTellsTheGameIsFinishedAndOffersTheEpilogue) {
  LogCapture log;
  {
    // The player's no to the tutorial's question leaves tutorial mode off and ends it there.
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(GetProfileValue(profile::kTutorialMode), 0);
    EXPECT_EQ(GameScreen()->GetTutorial(), nullptr);
    EXPECT_FALSE(PopupVisible(kTutorialPromptBox)) << "no prompt follows a no";
    EXPECT_EQ(GetProfileValue(profile::kMainFinished), 0);
    hom::HOMRoom* hall = GameScreen()->GetRoom();
    ASSERT_NE(hall, nullptr);
    hall->RunActions("sample_end", nullptr, hom::ActionTiming::kNow, std::string());
    ASSERT_TRUE(TickUntilSettled(*app, "endscene")) << "the end scene plays";
    ASSERT_TRUE(TickUntilSettled(*app, "credits")) << "then the credits";
    ui::UIWidget* credits = ui::UIManager::Instance().FindWidget("credits");
    ASSERT_NE(credits, nullptr);
    Click(*app, credits->FindWidget("ReturnWidget"));
    ASSERT_TRUE(TickUntilSettled(*app, MF2MainMenuState::kName)) << "the credits' return leads to the title";
    ASSERT_TRUE(TickUntilMenuShown(*app));
    EXPECT_GT(GetProfileValue(profile::kMainFinished), 0);
    Achievements* achievements = GameApp::CurrentAchievements();
    ASSERT_NE(achievements, nullptr);
    EXPECT_TRUE(achievements->TestKeyword("achiev_endgame"));

    Click(*app, MainMenu()->FindWidget("PLAY_GAME"));
    ASSERT_TRUE(WaitForStillPopup(*app, kTutorialPromptBox));
    EXPECT_EQ(TutorialPromptText("messagebox"), "GAME_OVER_TXT") << "Play on a finished game only tells so";
    EXPECT_FALSE(PopupVisible("difficulty"));
    Click(*app, PopupWidget(kTutorialPromptBox, "btn_ok"));
    ASSERT_TRUE(WaitForPopupGone(*app, kTutorialPromptBox));
    EXPECT_TRUE(Settled(MF2MainMenuState::kName)) << "and the title stays";

    Click(*app, MainMenu()->FindWidget("EPILOGUE"));
    ASSERT_TRUE(TickUntilSettled(*app, MF2GameState::kName)) << "the epilogue starts play";
    const hom::ChapterInfo* chapter = nullptr;
    for (int frame = 0; frame < kPromptFrames && !chapter; ++frame) {
      chapter = hom::ChapterData::Instance().GetCurrentChapter();
      if (!chapter) {
        ASSERT_TRUE(app->Tick());
      }
    }
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->name, "ch2") << "at chapter two";
    // The epilogue begins in its own mode of the profile; the sample's rooms all belong to the
    // main game, so chapter two's room takes the profile back to that mode as it starts.
    EXPECT_TRUE(log.Contains(MSG_COMMENT, "Changing profile mode from 'epilogue' to 'main' when starting chapter 'ch2'"));
    EXPECT_EQ(GetProfileValue(profile::kEpiloguePlays), 1);
    EXPECT_TRUE(achievements->TestKeyword("achiev_endgame")) << "the end stays earned";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

// The program ended during the end scene (as Alt+F4 ends it): the next start shows the credits
// the end owed before the title, and then they are owed no more.
TEST_F(MF2TitleToEndTest, TheCreditsOfAnEndLeftDuringItsSceneShowAtTheNextStart) {
  {
    LogCapture log;
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    hom::HOMRoom* hall = GameScreen()->GetRoom();
    ASSERT_NE(hall, nullptr);
    hall->RunActions("sample_end", nullptr, hom::ActionTiming::kNow, std::string());
    ASSERT_TRUE(TickUntilSettled(*app, "endscene")) << "the end scene plays";
    TickFrames(*app, 30);
    EXPECT_EQ(GetProfileValue(profile::kCreditsPending), 1);
    EndGame(*app);
    ExpectNoErrors(log);
  }
  LogCapture log;
  {
    char name[] = "morrowfane2";
    char* argv[] = {name};
    std::unique_ptr<MF2App> app = StartMorrowfane(1, argv, &NoSleep, nullptr, nullptr);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->Init());
    ASSERT_TRUE(TickUntilSettled(*app, "credits")) << "the credits follow at the next start";
    EXPECT_GT(GetProfileValue(profile::kMainFinished), 0);
    EXPECT_EQ(GetProfileValue(profile::kCreditsPending), 0);
    ui::UIWidget* credits = ui::UIManager::Instance().FindWidget("credits");
    ASSERT_NE(credits, nullptr);
    Click(*app, credits->FindWidget("ReturnWidget"));
    ASSERT_TRUE(TickUntilSettled(*app, MF2MainMenuState::kName));
    ASSERT_TRUE(TickUntilMenuShown(*app));
    TickFrames(*app, 30);
    EXPECT_TRUE(Settled(MF2MainMenuState::kName)) << "and the title stays";
    EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
    EndGame(*app);
  }
  ExpectNoErrors(log);
}

// ---- the whole way on normal ----

// The warnings a normal run writes. The capture opens the log before the program does, so the
// program's own opening finds it open; the sound bank's size and the window's focus are reported
// at every start.
const char* const kNormalRunWarnings[] = {
    "Log already open.. why are you trying to open again?",
    "Audio files ",
    "GAINED FOCUS",
    // The epilogue plays the last chapter again, the one the main game ended in.
    "Warning -- restarting the current chapter 'ch2' !!",
};

bool IsANormalRunWarning(const std::string& text) {
  for (const char* warning : kNormalRunWarnings) {
    if (text.find(warning) != std::string::npos) return true;
  }
  return false;
}

// No error, fatal or bad-data line but the first start's save line, and no warning but a
// normal run's.
void ExpectOnlyANormalRunsLines(const LogCapture& log) {
  ExpectNoErrors(log);
  EXPECT_EQ(log.LinesAt(MSG_BADDATA), std::vector<std::string>{});
  for (const std::string& text : log.LinesAt(MSG_WARNING)) {
    EXPECT_TRUE(IsANormalRunWarning(text)) << text;
  }
}

std::string ShownGoal(const char* goal) {
  return WideToUtf8(lang::StrMan::Instance().GetShownText(std::string(goal) + MF2GameUI::kGoalKeySuffix));
}

// From the study by the map to the tower, the clockwork opened with the key and set right; the
// end scene, the credits and their return to the title.
void SetTheClockworkForTheEnd(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(TravelFromTheStudyToTheTower(app));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "tower_clockwork", sample::kTowerClockworkPlace, kClockworkGame));
  ASSERT_NO_FATAL_FAILURE(SetTheClockworkRight(app));
  ASSERT_TRUE(TickUntilSettled(app, "endscene")) << "the end scene follows the clockwork";
  ASSERT_TRUE(TickUntilSettled(app, "credits")) << "then the credits";
  ui::UIWidget* credits = ui::UIManager::Instance().FindWidget("credits");
  ASSERT_NE(credits, nullptr);
  Click(app, credits->FindWidget("ReturnWidget"));
  ASSERT_TRUE(TickUntilSettled(app, MF2MainMenuState::kName)) << "the credits' return leads to the title";
  ASSERT_TRUE(TickUntilMenuShown(app));
}

// Chapter two's presentation over, in the study with the bell's notices closed.
void WaitForChapterTwoInTheStudy(GameApp& app) {
  ASSERT_TRUE(TickUntilWithin(app, 30.0f, [] { return hom::HOMChapter::Instance().GetCurrent() == nullptr; }))
      << "chapter two's presentation ends";
  ASSERT_TRUE(WaitForRoom(app, "study")) << "chapter two begins in the study";
  ASSERT_TRUE(CloseAchievementNotices(app));
}

TEST_F(MF2TitleToEndTest, OnNormalTheWholeWayToTheEndAndTheEpilogueLogsOnlyANormalRunsLines) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlayingOn(Difficulty::kNormal);
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeTheLetterInTheStudy(*app));
    ASSERT_NO_FATAL_FAILURE(TravelFromTheStudyToTheTower(*app));
    ASSERT_NO_FATAL_FAILURE(RingTheBellIntoChapterTwo(*app));
    ASSERT_NO_FATAL_FAILURE(WaitForChapterTwoInTheStudy(*app));
    ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_scales", sample::kStudyScalesPlace, kScalesGame));
    ASSERT_NO_FATAL_FAILURE(LevelTheScale(*app));
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "brass_key"));
    ASSERT_NO_FATAL_FAILURE(SetTheClockworkForTheEnd(*app));
    EXPECT_GT(GetProfileValue(profile::kMainFinished), 0);
    EXPECT_FALSE(log.Contains(MSG_WARNING, "restarting the current chapter")) << "the main game begins each chapter once";

    Click(*app, MainMenu()->FindWidget("EPILOGUE"));
    ASSERT_TRUE(TickUntilSettled(*app, MF2GameState::kName)) << "the epilogue starts play";
    ASSERT_NO_FATAL_FAILURE(WaitForChapterTwoInTheStudy(*app));
    const std::string roam = ShownGoal("roam_manor");
    EXPECT_TRUE(TickUntilWithin(*app, 2.0f, [&roam] { return GoalText() == roam; }))
        << "after the end the goal line asks nothing more, not \"" << GoalText() << "\"";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectOnlyANormalRunsLines(log);
}

}  // namespace
