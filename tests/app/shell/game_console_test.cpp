/*
 * Starts and stops the game's developer console over a temporary game folder and checks its
 * start-up script, its toggle key and its shutdown. The console belongs to the whole process, so
 * the fixture restores the key before each test and stops the console after it.
 */
#include "app/shell/game_console.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "script/scripthelper.h"
#include "tests/support/app_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/dev/console.h"

namespace {

using console::Console;

// A game folder with a console script as the working folder, and the process's console put
// back to its start-up key and shut down after each test.
class GameConsoleTest : public ::testing::Test {
 protected:
  GameConsoleTest() : working_(dir_.Path()) {
    dir_.Write("scripts/console.lua", "function Greet(name) greeting = 'hi ' .. name end\n");
  }
  void SetUp() override { Console::Instance().SetToggleKey(Console::kDefaultToggleKey); }
  void TearDown() override { StopGameConsole(); }

  // The folder is declared before the member that enters it. Destruction runs the other way round,
  // so the old working folder is restored before this one is deleted.
  TempDir dir_;
  ScopedWorkingFolder working_;
  FakeGameApp app_{new FakeWindowHandler(1366, 768, 1920, 1080)};
};

TEST_F(GameConsoleTest, StartUpRunsTheScriptThatLaterLinesCall) {
  StartGameConsole(app_);
  EXPECT_EQ(Console::Instance().GetToggleKey(), 122);
  Console::Instance().Execute("Greet('flow')");
  // Greet comes from the script file and the call from a later line, so the result 'hi ' .. 'flow'
  // shows that both ran in the same Lua state.
  EXPECT_EQ(script::ToString(script::GetGlobal(Console::Instance().GetLuaState(), "greeting"), ""),
            "hi flow");
}

TEST_F(GameConsoleTest, RemapConsoleChoosesTheToggleKey) {
  // The setting has to be in place before the console starts, since the key is checked straight
  // after that call.
  app_.config["RemapConsole"] = 120;
  StartGameConsole(app_);
  EXPECT_EQ(Console::Instance().GetToggleKey(), 120);
}

TEST_F(GameConsoleTest, ShutdownShutsDownAndLogs) {
  StartGameConsole(app_);
  LogCapture log;
  // TearDown stops the console a second time, so stopping has to work on a console that is already
  // down.
  StopGameConsole();
  EXPECT_EQ(Console::Instance().GetLuaState(), nullptr);
  EXPECT_TRUE(log.Contains(MSG_INIT, "Console shutdown"));
}

}  // namespace
