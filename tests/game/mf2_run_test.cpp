// The whole game on the sample game the build made: the program flow from start to the main
// menu and out again, and the program's answers to damaged or missing data.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_rms.h"
#include "core/log.h"
#include "core/vfs.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "platform/win32/win32_message_box.h"
#include "tests/support/game_session.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "tools/sample_content/sample_content.h"

extern char** environ;

namespace {

constexpr const char* kUserFolder = "user/Kestrix/";
constexpr const char* kSaveFile = "morrowfane2_kestrix.rms";
// A first start has no save yet: the store says so at ERROR level and makes a new one.
constexpr const char* kFreshSaveLine = "Savegame doesn't exist. Recreating!";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The log's ERROR and FATAL lines, less the first start's line about the missing save.
std::vector<std::string> BadLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const bool bad = line.find("[MSG_ERROR]") != std::string::npos || line.find("[MSG_FATAL]") != std::string::npos;
    if (bad && line.find(kFreshSaveLine) == std::string::npos) lines.push_back(line);
  }
  return lines;
}

// A copy of the sample game in a folder of its own, with the user folder beside it.
class SampleGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Env("RVL_SAMPLE_GAME").empty()) GTEST_SKIP() << "RVL_SAMPLE_GAME names no sample game (run through CTest)";
    ASSERT_TRUE(CopyFolder(Env("RVL_SAMPLE_GAME"), Game()));
  }

  std::string Game() const { return dir_.File("game"); }
  std::string User(const std::string& name) const { return dir_.File(kUserFolder + name); }

  // Packs the sample data again, with the boot pages cut short and the changes given.
  void Repack(const std::vector<std::pair<std::string, std::string>>& changes) {
    ASSERT_TRUE(CopyFolder(Env("RVL_SAMPLE_DATA"), dir_.File("data")));
    dir_.Write("data/distro/distro.lua",
               "Pages = { { Type = 'sprite', Image = 'boot_logo', StayTime = 0.1, FadeIn = 0.1, FadeOut = 0.1 } }");
    for (const auto& [name, text] : changes) dir_.Write("data/" + name, text);
    std::string error;
    ASSERT_TRUE(sample::PackGame(dir_.File("data"), Env("RVL_SAMPLE_MEDIA"), Game(), &error)) << error;
  }

  TempDir dir_;
};

// ---- in this process: start, boot pages, loading, main menu, screenshot, quit ----

std::unique_ptr<ScreenshotRequest> g_shot;
void KeepShot(ScreenshotRequest* request) {
  g_shot = std::make_unique<ScreenshotRequest>();
  g_shot->width = request->width;
  g_shot->height = request->height;
  g_shot->pixelBytes = request->pixelBytes;
  g_shot->pixels = std::move(request->pixels);
}

size_t DistinctPixels(const ScreenshotRequest& shot) {
  std::set<uint32_t> colours;
  const auto* pixels = reinterpret_cast<const uint32_t*>(shot.pixels.get());
  for (uint32_t i = 0; i < shot.pixelBytes / 4; i += 7) colours.insert(pixels[i] & 0x00FFFFFFu);
  return colours.size();
}

TEST_F(SampleGameTest, TheGameBootsToItsMainMenuAndQuitsWithItsSaveWritten) {
  ScopedEnv user("XDG_DATA_HOME", dir_.File("user"));
  ScopedWorkingFolder folder(Game());
  Win32SetMessageBoxQuiet(true);
  {
    std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->Init());
    ASSERT_TRUE(RunToMainMenu(*app, 100000));
    // The program's own screenshot of the next frame.
    ASSERT_NE(Graphics::Instance(), nullptr);
    Graphics::Instance()->RequestScreenshot("menu", ScreenshotRequest::kKeepPixels, &KeepShot, 0);
    ASSERT_TRUE(app->Tick());
    ASSERT_NE(g_shot, nullptr);
    EXPECT_GE(g_shot->width, 1366);
    EXPECT_GT(DistinctPixels(*g_shot), 50u);
    g_shot.reset();
    // The window is closed, as by its close button.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int frames = 0;
    while (app->Tick() && ++frames < 100) {
    }
    EXPECT_LT(frames, 100);
    EndGame(*app);
  }
  Win32SetMessageBoxQuiet(false);
  vfs::VFS::Instance().UnmountAll();
  Log::Instance().Close();
  const std::string log = ReadFileBytes(User(MF2App::kLogFile));
  EXPECT_NE(log.find("Entering game state loading"), std::string::npos);
  EXPECT_NE(log.find("Entering game state MainMenu"), std::string::npos);
  EXPECT_EQ(BadLines(log), std::vector<std::string>{});
  // The save the run wrote loads again.
  LogCapture capture;
  GameRMS store(dir_.File(kUserFolder), kSaveFile);
  store.Load();
  EXPECT_TRUE(store.IsLoaded());
  EXPECT_EQ(capture.Count(MSG_ERROR, ""), 0);
}

// ---- as a process of its own ----

struct ProgramRun {
  pid_t pid = 0;
  std::string stderrPath;
};

// Starts the game program in the game folder, with its user folder beside it, its messages
// quiet and its standard error into a file.
ProgramRun StartProgram(const std::string& game, const std::string& userData, const std::string& stderrPath) {
  ScopedEnv user("XDG_DATA_HOME", userData);
  ScopedEnv quiet(kQuietMessageBoxVariable, "1");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, game.c_str());
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const std::string program = Env("RVL_GAME_PROGRAM");
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  ProgramRun run;
  run.stderrPath = stderrPath;
  if (posix_spawn(&run.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) run.pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// The exit code, or -1 with the signal's number in *signal when a signal ended it.
int WaitFor(pid_t pid, int* signal) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SampleGameTest, WithoutItsDataTheGameSaysWhyAndExitsWithAnError) {
  struct Case {
    const char* what;
    long archiveBytes;  // -1: no archive
    const char* message;
  };
  const Case cases[] = {
      {"truncated mf.arc", 1000, "\"mf.arc\" is damaged"},
      {"no mf.arc", -1, "\"mf.arc\" is missing from the game folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string archive = Game() + "/mf.arc";
    if (c.archiveBytes < 0) {
      std::remove(archive.c_str());
    } else {
      ASSERT_EQ(truncate(archive.c_str(), c.archiveBytes), 0);
    }
    const std::string userData = dir_.File(std::string("user_") + (c.archiveBytes < 0 ? "missing" : "truncated"));
    const ProgramRun run = StartProgram(Game(), userData, dir_.File("stderr.txt"));
    ASSERT_NE(run.pid, 0);
    int signal = 0;
    const int code = WaitFor(run.pid, &signal);
    EXPECT_EQ(signal, 0);
    EXPECT_GT(code, 0);
    EXPECT_NE(ReadFileBytes(run.stderrPath).find(c.message), std::string::npos) << ReadFileBytes(run.stderrPath);
    const std::string log = ReadFileBytes(userData + "/Kestrix/" + MF2App::kLogFile);
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_NE(log.find("[MSG_FATAL]"), std::string::npos);
  }
}

// Runs the program until its log shows the main menu, then ends it as the system asks a program
// to end; its exit code, and its log in *log.
int RunToMenuAndClose(const std::string& game, const std::string& userData, const std::string& stderrPath,
                      std::string* log) {
  const ProgramRun run = StartProgram(game, userData, stderrPath);
  if (run.pid == 0) return -1;
  const std::string logPath = userData + "/Kestrix/" + MF2App::kLogFile;
  // A bound on a hung program, not a measure of speed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (ReadFileBytes(logPath).find("Entering game state MainMenu") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(run.pid, SIGTERM);
  int signal = 0;
  const int code = WaitFor(run.pid, &signal);
  *log = ReadFileBytes(logPath);
  return signal ? -signal : code;
}

TEST_F(SampleGameTest, DamagedOrMissingFilesAreReportedAndTheMenuStillShows) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> changes;
    const char* removed;  // a file of the game folder taken away
    const char* errorLine;
  };
  const Case cases[] = {
      {"damaged config.ini", {{"config.ini", "Config = { SaveFile = 'kestrix', LogTimestamp = "}}, nullptr,
       "config.ini"},
      {"missing string table", {}, "localization/english.bin", "localization/english.bin"},
      {"broken panel", {{"ui/credits.ui", "Panel = { Name = 'credits', Children = { { Name = "}}, nullptr,
       "ui/credits.ui"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Repack(c.changes);
    if (c.removed) std::remove((Game() + "/" + c.removed).c_str());
    const std::string userData = dir_.File(std::string("user_") + std::to_string(&c - cases));
    std::string log;
    EXPECT_EQ(RunToMenuAndClose(Game(), userData, dir_.File("stderr.txt"), &log), 0);
    EXPECT_NE(log.find("Entering game state MainMenu"), std::string::npos) << log;
    bool reported = false;
    for (const std::string& line : BadLines(log)) {
      EXPECT_EQ(line.find("[MSG_FATAL]"), std::string::npos) << line;
      reported = reported || line.find(c.errorLine) != std::string::npos;
    }
    EXPECT_TRUE(reported) << log;
    ASSERT_TRUE(CopyFolder(Env("RVL_SAMPLE_GAME") + "/localization", Game() + "/localization"));
  }
}

}  // namespace
