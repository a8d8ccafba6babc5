// The application over the real window handler, with SDL's dummy video driver (no OpenGL).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/game_app.h"
#include "app/shell/window_handler_win32.h"
#include "core/log.h"
#include "core/strman.h"
#include "graphics/graphics.h"
#include "platform/win32/win32_message_box.h"
#include "tests/support/dummy_video.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

const char kTitle[] = "Morrowfane 2: Veil of Embers Collector's Edition";

TEST(GameAppWin32Test, WithoutAGraphicsDeviceTheRunEndsWithAnError) {
  TempDir game;
  TempDir data;
  ScopedWorkingFolder folder(game.Path());
  // The working folder and the user data folder are both temporary, so the run does not touch the
  // real user's data.
  ScopedEnv dataEnv("XDG_DATA_HOME", data.Path());
  // The locale has to be set before the application is built. The German text is already there
  // right after construction, before RunGame is called.
  ScopedEnv language("LC_ALL", "de_DE.UTF-8");
  ScopedDummyVideo video;
  ASSERT_TRUE(video.IsRunning());
  ASSERT_TRUE(lang::WriteStringTable(game.Write("localization/german.bin", ""), {{"HELLO", L"Hallo"}}));
  LogCapture log;
  // A fatal error would otherwise bring up a message box that waits for someone to close it. The
  // switch is process-wide, so it is turned back afterwards.
  Win32SetMessageBoxQuiet(true);
  {
    GameApp app(std::make_unique<WindowHandlerWin32>());
    EXPECT_EQ(lang::StrMan::Instance().GetText("HELLO", L""), L"Hallo");
    // Creating the window succeeds even with the dummy driver, so the run's failure comes from the
    // later graphics step.
    ASSERT_TRUE(app.GetWindowHandler()->CreateAppWindow(kTitle, kTitle, 0, 0, 1366, 768));
    EXPECT_EQ(RunGame(app), 1);
  }
  Win32SetMessageBoxQuiet(false);
  EXPECT_TRUE(log.Contains(MSG_FATAL, "The game could not start"));
  EXPECT_TRUE(log.Contains(MSG_INIT, "Graphics shutdown"));
  EXPECT_EQ(Graphics::Instance(), nullptr);
  EXPECT_EQ(lang::StrMan::Instance().GetText("HELLO", L""), L"") << "the run's tables end with its shutdown";
}

}  // namespace
