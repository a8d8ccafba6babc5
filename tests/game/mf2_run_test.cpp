// The game program on the sample game the build made, as a process of its own: its answer to
// missing or damaged data.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/mf2_app.h"
#include "platform/win32/win32_message_box.h"
#include "tests/support/copy_folder.h"
#include "tests/support/file_permissions.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_content/sample_content.h"

extern char** environ;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A copy of the sample game in a folder of its own, with the user folder beside it.
class SampleGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Env("RVL_SAMPLE_GAME").empty()) GTEST_SKIP() << "RVL_SAMPLE_GAME names no sample game (run through CTest)";
    ASSERT_TRUE(CopyFolder(Env("RVL_SAMPLE_GAME"), Game()));
  }

  std::string Game() const { return dir_.File("game"); }

  TempDir dir_;
};

// ---- as a process of its own ----

struct ProgramRun {
  pid_t pid = 0;
  std::string stderrPath;
};

// The exit code of a child that could not set aside root's overriding of file permissions.
constexpr int kCannotKeepPermissions = 125;

// Starts the game program as StartProgram does, with file permissions binding it even when it
// runs as root; a child that cannot arrange that exits with kCannotKeepPermissions instead.
ProgramRun StartProgramKeepingPermissions(const std::string& game, const std::string& userData,
                                          const std::string& stderrPath) {
  ScopedEnv user("XDG_DATA_HOME", userData);
  ScopedEnv quiet(kQuietMessageBoxVariable, "1");
  const std::string program = Env("RVL_GAME_PROGRAM");
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  ProgramRun run;
  run.stderrPath = stderrPath;
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here: the test process may have other threads.
    const int error = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nothing = open("/dev/null", O_WRONLY);
    if (error < 0 || nothing < 0 || dup2(error, 2) < 0 || dup2(nothing, 1) < 0 || chdir(game.c_str()) != 0) _exit(126);
    if (!KeepFilePermissionsAcrossExec()) _exit(kCannotKeepPermissions);
    execve(program.c_str(), argv, environ);
    _exit(127);
  }
  run.pid = pid > 0 ? pid : 0;
  return run;
}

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
  enum class Damage { kUnreadable, kTruncated, kRemoved };
  struct Case {
    const char* what;
    Damage damage;
    const char* message;
  };
  // In this order: each case damages the same copy further.
  const Case cases[] = {
      {"mf.arc nobody may read", Damage::kUnreadable, "\"mf.arc\" cannot be read"},
      {"truncated mf.arc", Damage::kTruncated, "\"mf.arc\" is damaged"},
      {"no mf.arc", Damage::kRemoved, "\"mf.arc\" is missing from the game folder"},
  };
  bool unreadableSkipped = false;
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string archive = Game() + "/mf.arc";
    if (c.damage == Damage::kUnreadable) {
      ASSERT_EQ(chmod(archive.c_str(), 0), 0);
    }
    if (c.damage == Damage::kTruncated) {
      ASSERT_EQ(chmod(archive.c_str(), 0644), 0);
      ASSERT_EQ(truncate(archive.c_str(), 1000), 0);
    }
    if (c.damage == Damage::kRemoved) std::remove(archive.c_str());
    const std::string userData = dir_.File("user_" + std::to_string(index++));
    // The unreadable case is run with file permissions binding the program even as root.
    const ProgramRun run = c.damage == Damage::kUnreadable
                               ? StartProgramKeepingPermissions(Game(), userData, dir_.File("stderr.txt"))
                               : StartProgram(Game(), userData, dir_.File("stderr.txt"));
    ASSERT_NE(run.pid, 0);
    int signal = 0;
    const int code = WaitFor(run.pid, &signal);
    if (c.damage == Damage::kUnreadable && code == kCannotKeepPermissions) {
      unreadableSkipped = true;
      continue;
    }
    EXPECT_EQ(signal, 0);
    EXPECT_GT(code, 0);
    EXPECT_NE(ReadFileBytes(run.stderrPath).find(c.message), std::string::npos) << ReadFileBytes(run.stderrPath);
    const std::string log = ReadFileBytes(userData + "/Kestrix/" + MF2App::kLogFile);
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_NE(log.find("[MSG_FATAL]"), std::string::npos);
    // Only the real reason: no other case's message.
    for (const Case& other : cases) {
      if (&other != &c) {
        EXPECT_EQ(log.find(other.message), std::string::npos) << other.message;
      }
    }
  }
  if (unreadableSkipped) GTEST_SKIP() << "root's overriding of file permissions could not be set aside";
}

TEST_F(SampleGameTest, WithoutADisplayTheGameSaysSoAndExitsWithAnError) {
  ScopedEnv x11("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  const ProgramRun run = StartProgram(Game(), dir_.File("user"), dir_.File("stderr.txt"));
  ASSERT_NE(run.pid, 0);
  int signal = 0;
  EXPECT_GT(WaitFor(run.pid, &signal), 0);
  EXPECT_EQ(signal, 0);
  EXPECT_NE(ReadFileBytes(run.stderrPath).find("No display was found"), std::string::npos)
      << ReadFileBytes(run.stderrPath);
}

// ---- damaged data the game starts with all the same ----

// The line the game state machine writes when the main menu comes up.
constexpr const char* kMenuLine = "Entering game state MainMenu";
// A first start has no save yet: the store says so at ERROR level and makes a new one.
constexpr const char* kFreshSaveLine = "Savegame doesn't exist. Recreating!";
// A bound on a hung start; the boot pages alone stay several seconds.
constexpr auto kMenuWait = std::chrono::minutes(3);

struct MenuRun {
  bool reachedMenu = false;
  int code = -1;
  int signal = 0;
  std::string log;
};

// Starts the game, waits until its log shows the main menu (or the program ends, or the bound
// passes), then asks it to close as the desktop does at log-out.
MenuRun RunToMainMenu(const std::string& game, const std::string& userData, const std::string& stderrPath) {
  MenuRun result;
  const ProgramRun run = StartProgram(game, userData, stderrPath);
  if (run.pid == 0) return result;
  const std::string logPath = userData + "/Kestrix/" + MF2App::kLogFile;
  const auto deadline = std::chrono::steady_clock::now() + kMenuWait;
  int status = 0;
  bool ended = false;
  while (!result.reachedMenu && !ended && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    result.reachedMenu = ReadFileBytes(logPath).find(kMenuLine) != std::string::npos;
    ended = waitpid(run.pid, &status, WNOHANG) == run.pid;
  }
  if (ended) {
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  } else {
    kill(run.pid, SIGTERM);
    result.code = WaitFor(run.pid, &result.signal);
  }
  result.log = ReadFileBytes(logPath);
  return result;
}

// The log's lines of the level ("[MSG_ERROR]" ...).
std::vector<std::string> LinesOfLevel(const std::string& log, const char* level) {
  std::vector<std::string> found;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(level) != std::string::npos) found.push_back(line);
  }
  return found;
}

bool ContainsAny(const std::string& line, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The archive packed again from a copy of the game's data in which one file is replaced.
bool RepackWith(const std::string& scratch, const std::string& game, const std::string& name, const std::string& text) {
  const std::string data = scratch + "/data";
  if (Env("RVL_SAMPLE_DATA").empty() || !CopyFolder(Env("RVL_SAMPLE_DATA"), data)) return false;
  WriteText(data + "/" + name, text);
  std::string error;
  const bool packed = sample::PackGame(data, Env("RVL_SAMPLE_MEDIA"), game, &error);
  EXPECT_TRUE(packed) << error;
  return packed;
}

TEST_F(SampleGameTest, DamagedOrMissingFilesAreReportedAndTheGameStillReachesItsMenu) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& scratch, const std::string& game)> damage;
    const char* level;
    const char* line;
    // Further ERROR lines that follow from the damage.
    std::vector<std::string> alsoAllowed;
  };
  const Case cases[] = {
      {"config.ini cut short",
       [](const std::string&, const std::string& game) {
         WriteText(game + "/config.ini", "Config = { SaveFile = ");
         return true;
       },
       "[MSG_ERROR]", "Unable to load Script from config.ini!",
       // Without its settings the game checks every picture's size, as a developer's copy does.
       {"Only pow2 textures will run correctly"}},
      {"string table missing",
       [](const std::string&, const std::string& game) {
         return std::remove((game + "/localization/english.bin").c_str()) == 0;
       },
       "[MSG_ERROR]", "Unable to load Language file localization/english.bin!",
       {}},
      {"settings panel broken",
       [](const std::string& scratch, const std::string& game) {
         return RepackWith(scratch, game, "ui/settings.ui", "Panel = Frame(\"Settings\", ");
       },
       "[MSG_ERROR]", "Unable to load UI panel ui/settings.ui!",
       {}},
      // A sound that cannot be played is only a warning: the game goes on without it.
      {"music missing",
       [](const std::string&, const std::string& game) {
         return std::remove((game + "/music/theme_main.ogg").c_str()) == 0;
       },
       "[MSG_WARNING]", "unable to open music/theme_main.ogg",
       {}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string scratch = dir_.File("case" + std::to_string(index++));
    const std::string game = scratch + "/game";
    ASSERT_TRUE(CopyFolder(Game(), game));
    ASSERT_TRUE(c.damage(scratch, game));
    const MenuRun run = RunToMainMenu(game, scratch + "/user", scratch + "/stderr.txt");
    EXPECT_TRUE(run.reachedMenu) << run.log;
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.code, 0) << ReadFileBytes(scratch + "/stderr.txt");
    const std::vector<std::string> reported = LinesOfLevel(run.log, c.level);
    EXPECT_TRUE(std::any_of(reported.begin(), reported.end(),
                            [&](const std::string& line) { return ContainsAny(line, {c.line}); }))
        << run.log;
    std::vector<std::string> allowed = c.alsoAllowed;
    allowed.push_back(kFreshSaveLine);
    allowed.push_back(c.line);
    for (const char* level : {"[MSG_ERROR]", "[MSG_FATAL]"}) {
      for (const std::string& line : LinesOfLevel(run.log, level)) {
        if (!ContainsAny(line, allowed)) ADD_FAILURE() << line;
      }
    }
  }
}

}  // namespace
