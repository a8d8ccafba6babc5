// The game program on the sample game the build made: its answer to missing or damaged data.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/mf2_app.h"
#include "platform/win32/win32_message_box.h"
#include "tests/support/copy_folder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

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

}  // namespace
