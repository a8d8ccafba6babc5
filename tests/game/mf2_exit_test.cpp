// The ends of a run that do not go through the game's own shutdown, and the main menu's play
// button without a player.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/screens/game_settings.h"
#include "app/shell/exit_guard.h"
#include "game/mf2_app.h"
#include "game/mf2_profile.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "hom/popups/hom_help_screen.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/chapter_player.h"
#include "tests/game/program_end.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/sample_game_folder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "ui/ui_widget.h"

extern char** environ;

namespace {

// Names the user folder of the child run below; only the parent test sets it.
constexpr const char* kChildUserData = "RVL_EXIT_CHILD_USER_DATA";
constexpr const char* kChildTest = "MF2ExitChild.DISABLED_CallsExitFromAFrameWithARoomAndAPopupOpen";
// A bound on the child's whole play, far above what it takes.
constexpr std::chrono::seconds kChildWait(480);

// Run only as the child of the test below, in a process of its own: a new player plays into the
// hall, opens the help pages, and the click on their close button calls exit(1).
TEST(MF2ExitChild, DISABLED_CallsExitFromAFrameWithARoomAndAPopupOpen) {
  const char* userData = std::getenv(kChildUserData);
  if (!userData) GTEST_SKIP() << "run by MF2ExitTest only";
  SampleGameFolder game;
  ASSERT_TRUE(game.IsReady());
  ScopedEnv user("XDG_DATA_HOME", userData);
  Win32SetMessageBoxQuiet(true);
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(app::IsExitGuardArmed());
  ASSERT_NO_FATAL_FAILURE(OpenHelpFromMenu(*app));
  hom::HOMHelpScreen* help = hom::HOMHelpScreen::Instance();
  ASSERT_TRUE(help && help->GetRoot() && help->GetRoot()->IsVisible());
  TickFrames(*app, 60);
  ui::UIWidget* close = help->GetRoot()->FindWidget(help->GetCloseButtonName());
  ASSERT_NE(close, nullptr);
  close->SetEventCallback(ui::UIWidget::kEventLmbRelease, [](int, ui::UIWidget*) { std::exit(1); });
  ClickAt(*app, close->GetAbsolutePos() + close->GetSize() * 0.5f);
  ADD_FAILURE() << "the click never reached the close button";
}

TEST(MF2ExitTest, AnExitCallFromAFrameEndsTheRunWithoutACrashSavedAndSayingWhy) {
  if (!std::getenv("RVL_SAMPLE_GAME")) GTEST_SKIP() << "RVL_SAMPLE_GAME names no sample game (run through CTest)";
  TempDir dir;
  const std::string userData = dir.File("user");
  const std::string stderrPath = dir.File("stderr.txt");
  ScopedEnv child(kChildUserData, userData);
  // A share of a split run would hand the child's one test to another share, and it would run none.
  ScopedEnv wholeShards("GTEST_TOTAL_SHARDS", nullptr);
  ScopedEnv wholeShard("GTEST_SHARD_INDEX", nullptr);
  std::string program = "/proc/self/exe";
  std::string filter = std::string("--gtest_filter=") + kChildTest;
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0);

  int status = 0;
  ASSERT_TRUE(WaitForEnd(pid, kChildWait, &status)) << "the child never ended";
  const std::string told = ReadFileBytes(stderrPath);
  EXPECT_FALSE(WIFSIGNALED(status)) << told;
  ASSERT_TRUE(WIFEXITED(status)) << told;
  EXPECT_EQ(WEXITSTATUS(status), 1) << told;
  ExpectNoCrashReport(told);
  const std::string log = ReadFileBytes(userData + "/Kestrix/Morrowfane2_VeilOfEmbersCE/" + MF2App::kLogFile);
  EXPECT_NE(LastLine(log).find(app::kExitBeforeShutdownReason), std::string::npos) << LastLine(log);
  // What the player did is saved on the way out.
  GameRMS store(userData + "/Kestrix/Morrowfane2_VeilOfEmbersCE/", "morrowfane2_kestrix.rms");
  store.Load();
  ASSERT_EQ(store.GetProfileCount(), 1);
  EXPECT_EQ(store.GetProfileName(0), "Ada");
}

class MF2MenuTest : public SampleGameFixture {};

TEST_F(MF2MenuTest, AFirstStartAsksForAPlayerWhosePlayChoosesTheDifficultyAndLaterResumes) {
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(WaitForStillPopup(*app, GameSettings::kCreateProfilePopup)) << "the first start asks for a name";
    Click(*app, PopupWidget(GameSettings::kCreateProfilePopup, "CancelButton"));
    TickFrames(*app, 30);
    EXPECT_TRUE(PopupVisible(GameSettings::kCreateProfilePopup)) << "without a player the box stays";
    ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *MainMenu(), "Ada"));
    EXPECT_EQ(MainMenu()->FindWidget("PlayerName")->GetText(), "Ada") << "the menu shows the new player at once";

    // A new game asks for its difficulty; easy starts the hall with a play counted.
    Click(*app, MainMenu()->FindWidget("PLAY_GAME"));
    ASSERT_TRUE(WaitForStillPopup(*app, "difficulty"));
    Click(*app, PopupWidget("difficulty", "DIFF_EASY"));
    ASSERT_NO_FATAL_FAILURE(AnswerTheTutorialQuestion(*app, TutorialAnswer::kNo));
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    EXPECT_EQ(GetProfileValue(profile::kDifficulty), 0);
    EXPECT_EQ(GetProfileValue(profile::kMainPlays), 1);
    EXPECT_EQ(GetProfileValue(profile::kMainCountedThisRun), 1);
    EXPECT_EQ(GetProfileValue(profile::kStraightTimerRunning), 1);

    // Back in the menu, Play resumes the hall without asking and without counting a second play.
    GameScreen()->GoToState("mainmenu", -1.0f, HOMGameState::ClosePopups::kYes);
    ASSERT_TRUE(TickUntilMenuShown(*app));
    Click(*app, MainMenu()->FindWidget("PLAY_GAME"));
    EXPECT_FALSE(PopupVisible("difficulty"));
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    EXPECT_EQ(GetProfileValue(profile::kMainPlays), 1);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
}

}  // namespace
