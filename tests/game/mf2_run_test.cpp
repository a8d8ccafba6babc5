// The game program on the sample game the build made, as a process of its own: its answer to
// missing or damaged data.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/game_app.h"
#include "core/checksum.h"
#include "game/mf2_app.h"
#include "app/shell/window_handler_win32.h"
#include "platform/win32/win32_display_loss.h"
#include "platform/win32/win32_instance_lock.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/program_end.h"
#include "tests/support/copy_folder.h"
#include "tests/support/file_permissions.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_calls.h"
#include "tools/sample_content/sample_content.h"

extern char** environ;

namespace {

// The game's own folder below $XDG_DATA_HOME, where its log and save are.
constexpr const char* kGameFolderInUserData = "/Kestrix/Morrowfane2_VeilOfEmbersCE/";

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A copy of the sample game in a folder of its own, with the user folder beside it.
class SampleGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (EnvOrEmpty("RVL_SAMPLE_GAME").empty())
      GTEST_SKIP() << "RVL_SAMPLE_GAME names no sample game (run through CTest)";
    ASSERT_TRUE(CopyFolder(EnvOrEmpty("RVL_SAMPLE_GAME"), Game()));
  }

  std::string Game() const { return dir_.File("game"); }

  TempDir dir_;
};

// ---- as a process of its own ----

struct ProgramRun {
  pid_t pid = 0;
  std::string stderrPath;
};

// What the program may do with files: all its user may, or (for a root user) only what the
// mode bits grant, as for a player.
enum class FileRights { kAsStarted, kWithoutRootOverride };

// The exit code of a child that could not give up root's rights.
constexpr int kRightsNotDropped = 126;

// Starts the game program in the game folder, with its user folder beside it, its messages
// quiet and its standard error into a file. These runs are judged by the program's log, files,
// boxes and exit, never by its pixels: it runs in the game's smallest window rather than full
// screen, so that the software renderer has the fewest pixels to fill in every frame of its start.
std::vector<std::string> SmallestWindow() {
  return {"-size", std::to_string(kMinWindowWidth), std::to_string(kMinWindowHeight)};
}

ProgramRun StartProgram(const std::string& game, const std::string& userData, const std::string& stderrPath,
                        FileRights rights = FileRights::kAsStarted,
                        std::vector<std::string> arguments = SmallestWindow()) {
  ScopedEnv user("XDG_DATA_HOME", userData);
  ScopedEnv quiet(kQuietMessageBoxVariable, "1");
  std::string program = EnvOrEmpty("RVL_GAME_PROGRAM");
  std::vector<char*> argvList = {program.data()};
  for (std::string& argument : arguments) argvList.push_back(argument.data());
  argvList.push_back(nullptr);
  char** argv = argvList.data();
  ProgramRun run;
  run.stderrPath = stderrPath;
  if (rights == FileRights::kWithoutRootOverride) {
    run.pid = fork();
    if (run.pid < 0) run.pid = 0;
    if (run.pid != 0) return run;
    if (!DropRootFileRights()) _exit(kRightsNotDropped);
    const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int out = open("/dev/null", O_WRONLY);
    if (chdir(game.c_str()) != 0 || err < 0 || out < 0 || dup2(err, 2) < 0 || dup2(out, 1) < 0) _exit(127);
    execve(program.c_str(), argv, environ);
    _exit(127);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, game.c_str());
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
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
    const ProgramRun run = StartProgram(Game(), userData, dir_.File("stderr.txt"),
                                        c.damage == Damage::kUnreadable ? FileRights::kWithoutRootOverride
                                                                        : FileRights::kAsStarted);
    ASSERT_NE(run.pid, 0);
    int signal = 0;
    const int code = WaitFor(run.pid, &signal);
    if (c.damage == Damage::kUnreadable && code == kRightsNotDropped) {
      unreadableSkipped = true;
      continue;
    }
    EXPECT_EQ(signal, 0);
    EXPECT_GT(code, 0);
    EXPECT_NE(ReadFileBytes(run.stderrPath).find(c.message), std::string::npos) << ReadFileBytes(run.stderrPath);
    const std::string log = ReadFileBytes(userData + kGameFolderInUserData + MF2App::kLogFile);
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
constexpr const char* kMenuLine = "Entering game state mainmenu";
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

// Where a run's log lines can be read: the log file in the user folder, or standard error
// (which gets every line as well, and the only one when there is no user folder).
enum class LogSource { kUserFolder, kStandardError };

std::string LogPath(const std::string& userData) { return userData + kGameFolderInUserData + MF2App::kLogFile; }

// Waits until the log shows the main menu; false when the program ended first (its status
// then in *status) or the bound passed.
bool WaitForMenu(pid_t pid, const std::string& logPath, int* status, bool* ended) {
  const auto deadline = std::chrono::steady_clock::now() + kMenuWait;
  *ended = false;
  while (!*ended && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (ReadFileBytes(logPath).find(kMenuLine) != std::string::npos) return true;
    *ended = waitpid(pid, status, WNOHANG) == pid;
  }
  return false;
}

// Starts the game, waits until its log shows the main menu (or the program ends, or the bound
// passes), then asks it to close as the desktop does at log-out.
MenuRun RunToMainMenu(const std::string& game, const std::string& userData, const std::string& stderrPath,
                      LogSource source = LogSource::kUserFolder, FileRights rights = FileRights::kAsStarted,
                      std::vector<std::string> arguments = SmallestWindow()) {
  MenuRun result;
  const ProgramRun run = StartProgram(game, userData, stderrPath, rights, std::move(arguments));
  if (run.pid == 0) return result;
  const std::string logPath = source == LogSource::kUserFolder ? LogPath(userData) : stderrPath;
  int status = 0;
  bool ended = false;
  result.reachedMenu = WaitForMenu(run.pid, logPath, &status, &ended);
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
  if (EnvOrEmpty("RVL_SAMPLE_DATA").empty() || !CopyFolder(EnvOrEmpty("RVL_SAMPLE_DATA"), data)) return false;
  WriteText(data + "/" + name, text);
  std::string error;
  const bool packed = sample::PackGame(data, EnvOrEmpty("RVL_SAMPLE_MEDIA"), game, &error);
  EXPECT_TRUE(packed) << error;
  return packed;
}

// A damage to the game's files, the line at the level it is reported with, and further ERROR
// lines that follow from it. Each case is a start of its own.
struct DamageCase {
  const char* what;
  std::function<bool(const std::string& scratch, const std::string& game)> damage;
  const char* level;
  const char* line;
  std::vector<std::string> alsoAllowed;
};

const DamageCase kDamageCases[] = {
    {"config.ini cut short",
     [](const std::string&, const std::string& game) {
       WriteText(game + "/config.ini", "Config = { SaveFile = ");
       return true;
     },
     "[MSG_ERROR]", "Unable to load Script from config.ini!",
     // The shipped settings stand in: no picture's size is checked, as in the shipped game.
     {}},
    {"config.ini missing",
     [](const std::string&, const std::string& game) { return std::remove((game + "/config.ini").c_str()) == 0; },
     "[MSG_WARNING]", "config.ini is missing or damaged: the game's default settings are used",
     {"Unable to load Script from config.ini!"}},
    {"config.ini loops forever",
     [](const std::string&, const std::string& game) {
       WriteText(game + "/config.ini", "while true do end");
       return true;
     },
     "[MSG_ERROR]", "config.ini ran past its bound of", {"Unable to load Script from config.ini!"}},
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
    // The collector's edition's archive cut short: the standard edition starts, and says so.
    {"ce_mf.arc damaged",
     [](const std::string&, const std::string& game) { return truncate((game + "/ce_mf.arc").c_str(), 10) == 0; },
     "[MSG_WARNING]", "ce_mf.arc cannot be used: the game starts as the standard edition",
     // The strategy guide's panels come with the collector's edition.
     {"Unable to load archive ce_mf.arc", "Unable to load UI panel ui/guide_"}},
    // A sound that cannot be played is only a warning: the game goes on without it.
    {"music missing",
     [](const std::string&, const std::string& game) {
       return std::remove((game + "/music/theme_main.ogg").c_str()) == 0;
     },
     "[MSG_WARNING]", "unable to open music/theme_main.ogg",
     {}},
};

class SampleGameDamageTest : public SampleGameTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(SampleGameDamageTest, DamagedOrMissingFilesAreReportedAndTheGameStillReachesItsMenu) {
  const DamageCase& c = kDamageCases[GetParam()];
  SCOPED_TRACE(c.what);
  const std::string scratch = dir_.File("case");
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

// One program start per case, so that each stays within a whole-program test's cost.
INSTANTIATE_TEST_SUITE_P(Damages, SampleGameDamageTest, ::testing::Range(size_t{0}, std::size(kDamageCases)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = kDamageCases[info.param].what;
                           for (char& letter : name) {
                             if (!std::isalnum(static_cast<unsigned char>(letter))) letter = '_';
                           }
                           return name;
                         });

// ---- a second copy and the user folder ----

// Every file below the folder with its bytes.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file()) contents[entry.path().string()] = ReadFileBytes(entry.path().string());
  }
  return contents;
}

// The names in the folder itself.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The message boxes with this caption, as quiet boxes print them on standard error: a line
// "caption: text" (the text may go on over further lines).
size_t CountBoxes(const std::string& stderrText, const std::string& caption) {
  size_t count = 0;
  std::istringstream lines(stderrText);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(caption + ": ", 0) == 0) ++count;
  }
  return count;
}

TEST_F(SampleGameTest, ASecondCopyLeavesTheRunningOnesFilesAloneAndSaysWhy) {
  const std::string userData = dir_.File("user");
  const ProgramRun first = StartProgram(Game(), userData, dir_.File("first_stderr.txt"));
  ASSERT_NE(first.pid, 0);
  int status = 0;
  bool ended = false;
  const bool atMenu = WaitForMenu(first.pid, LogPath(userData), &status, &ended);
  if (!ended && !atMenu) kill(first.pid, SIGTERM);
  ASSERT_TRUE(atMenu) << ReadFileBytes(first.stderrPath);
  // Stopped, the first copy itself writes nothing while the second one starts and ends.
  kill(first.pid, SIGSTOP);
  const std::map<std::string, std::string> before = FolderContents(userData);
  const ProgramRun second = StartProgram(Game(), userData, dir_.File("second_stderr.txt"));
  int signal = 0;
  const int code = second.pid != 0 ? WaitFor(second.pid, &signal) : -1;
  const std::map<std::string, std::string> after = FolderContents(userData);
  kill(first.pid, SIGCONT);
  kill(first.pid, SIGTERM);
  int firstSignal = 0;
  EXPECT_EQ(WaitFor(first.pid, &firstSignal), 0);
  EXPECT_EQ(firstSignal, 0);

  EXPECT_EQ(signal, 0);
  EXPECT_GT(code, 0);
  ASSERT_EQ(before.count(LogPath(userData)), 1u);
  EXPECT_TRUE(after == before) << "the running copy's log and save are byte for byte as they were";
  const std::string told = ReadFileBytes(second.stderrPath);
  EXPECT_EQ(CountBoxes(told, "Game Already Running"), 1u) << told;
  EXPECT_NE(told.find("The game is already running."), std::string::npos) << told;
}

TEST_F(SampleGameTest, AUserFolderThatCannotBeMadeIsToldOnceAndNothingLandsInTheGameFolder) {
  const std::string userData = dir_.File("user");
  dir_.Write("user/Kestrix", "a file where the folder belongs");
  const std::vector<std::string> gameFiles = FolderNames(Game());
  const MenuRun run = RunToMainMenu(Game(), userData, dir_.File("stderr.txt"), LogSource::kStandardError);
  EXPECT_TRUE(run.reachedMenu) << run.log;
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(CountBoxes(run.log, "Savegame Error"), 1u) << run.log;
  const std::string box = "Savegame Error: Error creating savegame folder!\n" + userData + "/Kestrix/: " +
                          std::strerror(ENOTDIR) + "\nYour progress and settings cannot be saved.\n";
  EXPECT_NE(run.log.find(box), std::string::npos) << run.log;
  // No log, save or loading calibration in the game folder instead.
  EXPECT_EQ(FolderNames(Game()), gameFiles);
}

TEST_F(SampleGameTest, AUserFolderThatCannotBeWrittenIsToldOnce) {
  const std::string userData = dir_.File("user");
  const std::string folder = userData + kGameFolderInUserData;
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const std::vector<std::string> gameFiles = FolderNames(Game());
  const MenuRun run = RunToMainMenu(Game(), userData, dir_.File("stderr.txt"), LogSource::kStandardError,
                                    FileRights::kWithoutRootOverride);
  chmod(folder.c_str(), 0755);
  if (run.code == kRightsNotDropped) GTEST_SKIP() << "root's rights over files cannot be dropped here";
  EXPECT_TRUE(run.reachedMenu) << run.log;
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(CountBoxes(run.log, "Savegame Error"), 1u) << run.log;
  const std::string box = "Savegame Error: The savegame folder cannot be written to!\n" + folder + ": " +
                          std::strerror(EACCES) + "\nYour progress and settings cannot be saved.\n";
  EXPECT_NE(run.log.find(box), std::string::npos) << run.log;
  EXPECT_TRUE(FolderNames(folder).empty());
  EXPECT_EQ(FolderNames(Game()), gameFiles);
}

TEST_F(SampleGameTest, WithAReadOnlyUserFolderASecondCopyIsStillRefused) {
  const std::string userData = dir_.File("user");
  const std::string folder = userData + kGameFolderInUserData;
  const std::string runtime = dir_.File("run");
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  ASSERT_TRUE(std::filesystem::create_directories(runtime));
  ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime);
  if (geteuid() == 0) {
    // Stripped of root's rights the copies run as a user the file system does not know, who may
    // open an existing file its mode allows but make none: the lock file a former start of this
    // user left stands ready for them.
    const std::string lock = Win32InstanceLock::RuntimePath(folder, WindowHandlerWin32::kInstanceLockFile);
    std::ofstream(lock).put('\n');
    ASSERT_EQ(chmod(lock.c_str(), 0666), 0);
  }
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const ProgramRun first =
      StartProgram(Game(), userData, dir_.File("first_stderr.txt"), FileRights::kWithoutRootOverride);
  ASSERT_NE(first.pid, 0);
  int status = 0;
  bool ended = false;
  const bool atMenu = WaitForMenu(first.pid, first.stderrPath, &status, &ended);
  if (ended && WIFEXITED(status) && WEXITSTATUS(status) == kRightsNotDropped) {
    chmod(folder.c_str(), 0755);
    GTEST_SKIP() << "root's rights over files cannot be dropped here";
  }
  if (!ended && !atMenu) kill(first.pid, SIGTERM);
  ASSERT_TRUE(atMenu) << ReadFileBytes(first.stderrPath);
  const ProgramRun second =
      StartProgram(Game(), userData, dir_.File("second_stderr.txt"), FileRights::kWithoutRootOverride);
  ASSERT_NE(second.pid, 0);
  // A second copy let through would run on: it is stopped once it shows its menu.
  int secondStatus = 0;
  bool secondEnded = false;
  const bool secondAtMenu = WaitForMenu(second.pid, second.stderrPath, &secondStatus, &secondEnded);
  int signal = 0;
  int code = -1;
  if (secondEnded) {
    code = WIFEXITED(secondStatus) ? WEXITSTATUS(secondStatus) : -1;
    signal = WIFSIGNALED(secondStatus) ? WTERMSIG(secondStatus) : 0;
  } else {
    kill(second.pid, SIGTERM);
    WaitFor(second.pid, &signal);
  }
  EXPECT_FALSE(secondAtMenu) << "a second copy ran beside the first";
  EXPECT_TRUE(secondEnded);
  kill(first.pid, SIGTERM);
  int firstSignal = 0;
  EXPECT_EQ(WaitFor(first.pid, &firstSignal), 0);
  chmod(folder.c_str(), 0755);

  const std::string firstLog = ReadFileBytes(first.stderrPath);
  EXPECT_EQ(firstLog.find("the check for another running copy is skipped"), std::string::npos) << firstLog;
  EXPECT_EQ(signal, 0);
  EXPECT_GT(code, 0);
  const std::string told = ReadFileBytes(second.stderrPath);
  EXPECT_EQ(CountBoxes(told, "Game Already Running"), 1u) << told;
  // The lock stayed out of the read-only folder.
  EXPECT_TRUE(FolderNames(folder).empty());
}

// ---- the terminal ----

TEST_F(SampleGameTest, TheTerminalShowsWarningsAndErrorsAndEveryLineOnlyWhenAsked) {
  struct Case {
    const char* what;
    const char* verbose;  // RVL_VERBOSE, or null
    bool everyLine;
  };
  const Case cases[] = {{"by default", nullptr, false}, {"RVL_VERBOSE=1", "1", true}};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv verbose(kVerboseTerminalVariable, c.verbose);
    const std::string scratch = dir_.File("terminal" + std::to_string(index++));
    ASSERT_TRUE(std::filesystem::create_directories(scratch));
    const MenuRun run = RunToMainMenu(Game(), scratch + "/user", scratch + "/stderr.txt");
    ASSERT_TRUE(run.reachedMenu) << run.log;
    EXPECT_EQ(run.code, 0);
    const std::string terminal = ReadFileBytes(scratch + "/stderr.txt");
    for (const char* level : {"[MSG_INIT]", "[MSG_LOAD]", "[MSG_COMMENT]"}) {
      EXPECT_FALSE(LinesOfLevel(run.log, level).empty()) << "the log file keeps every " << level;
      EXPECT_EQ(LinesOfLevel(terminal, level).empty(), !c.everyLine) << level << "\n" << terminal;
    }
    // A first start's missing save is an error: the terminal shows it either way.
    EXPECT_NE(terminal.find(kFreshSaveLine), std::string::npos) << terminal;
  }
}

// ---- a window taken away ----

// The X library's calls a test makes on the game's window, looked up in the library SDL loaded.
// Its headers are not included: their short names clash with the engine's.
using XDisplay = void;
using XId = unsigned long;
constexpr XId kCardinalAtom = 6;  // XA_CARDINAL
constexpr int kXSuccess = 0;

struct XCalls {
  XDisplay* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(XDisplay*) = nullptr;
  XId (*rootWindow)(XDisplay*) = nullptr;
  int (*queryTree)(XDisplay*, XId, XId*, XId*, XId**, unsigned int*) = nullptr;
  XId (*internAtom)(XDisplay*, const char*, int) = nullptr;
  int (*getProperty)(XDisplay*, XId, XId, long, long, int, XId, XId*, int*, unsigned long*, unsigned long*,
                     unsigned char**) = nullptr;
  int (*free)(void*) = nullptr;
  int (*destroyWindow)(XDisplay*, XId) = nullptr;
  int (*killClient)(XDisplay*, XId) = nullptr;
  int (*sync)(XDisplay*, int) = nullptr;

  bool Load() {
    void* library = OpenXLibrary();
    return library && FindXCall(library, "XOpenDisplay", &openDisplay) && FindXCall(library, "XCloseDisplay", &closeDisplay) &&
           FindXCall(library, "XDefaultRootWindow", &rootWindow) && FindXCall(library, "XQueryTree", &queryTree) &&
           FindXCall(library, "XInternAtom", &internAtom) && FindXCall(library, "XGetWindowProperty", &getProperty) &&
           FindXCall(library, "XFree", &free) && FindXCall(library, "XDestroyWindow", &destroyWindow) &&
           FindXCall(library, "XKillClient", &killClient) && FindXCall(library, "XSync", &sync);
  }
};

// The top-level window whose _NET_WM_PID (which SDL sets) is the process's; 0 when none.
XId FindWindowOf(const XCalls& x, XDisplay* display, pid_t pid) {
  const XId pidAtom = x.internAtom(display, "_NET_WM_PID", 1);
  if (pidAtom == 0) return 0;
  XId root = 0, parent = 0;
  XId* children = nullptr;
  unsigned int count = 0;
  if (!x.queryTree(display, x.rootWindow(display), &root, &parent, &children, &count)) return 0;
  XId found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XId type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    if (x.getProperty(display, children[i], pidAtom, 0, 1, 0, kCardinalAtom, &type, &format, &items, &after,
                      &value) == kXSuccess &&
        value && items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid) {
      found = children[i];
    }
    if (value) x.free(value);
  }
  if (children) x.free(children);
  return found;
}

// A bound on the game's end once its window is gone.
constexpr std::chrono::seconds kEndWait(60);

TEST_F(SampleGameTest, AWindowTakenAwayFromOutsideEndsTheGameWithoutACrashAndTheLogSaysWhy) {
  XCalls x;
  if (!x.Load()) GTEST_SKIP() << "no X library";
  enum class Takeaway { kDestroyWindow, kKillClient };
  struct Case {
    const char* what;
    Takeaway takeaway;
    const char* reason;
  };
  const Case cases[] = {
      {"the window destroyed by another program", Takeaway::kDestroyWindow, kWindowDestroyedReason},
      {"the game's display connection killed", Takeaway::kKillClient, kDisplayLostReason},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string scratch = dir_.File("takeaway" + std::to_string(index++));
    ASSERT_TRUE(std::filesystem::create_directories(scratch));
    const std::string userData = scratch + "/user";
    const ProgramRun run = StartProgram(Game(), userData, scratch + "/stderr.txt");
    ASSERT_NE(run.pid, 0);
    int status = 0;
    bool ended = false;
    const bool atMenu = WaitForMenu(run.pid, LogPath(userData), &status, &ended);
    XDisplay* display = x.openDisplay(nullptr);
    const XId window = atMenu && display ? FindWindowOf(x, display, run.pid) : 0;
    if (window != 0) {
      if (c.takeaway == Takeaway::kDestroyWindow) x.destroyWindow(display, window);
      if (c.takeaway == Takeaway::kKillClient) x.killClient(display, window);
      x.sync(display, 0);
    }
    if (display) x.closeDisplay(display);
    if (!ended) ended = WaitForEnd(run.pid, kEndWait, &status);
    ASSERT_TRUE(atMenu) << ReadFileBytes(run.stderrPath);
    ASSERT_NE(window, 0u) << "the game's window was not found";
    ASSERT_TRUE(ended) << "the game went on without its window";
    const std::string told = ReadFileBytes(run.stderrPath);
    EXPECT_FALSE(WIFSIGNALED(status)) << told;
    ASSERT_TRUE(WIFEXITED(status)) << told;
    EXPECT_LE(WEXITSTATUS(status), 1) << told;
    ExpectNoCrashReport(told);
    const std::string last = LastLine(ReadFileBytes(LogPath(userData)));
    EXPECT_NE(last.find(c.reason), std::string::npos) << last;
  }
}

// ---- the end signals ----

// The save file of the shipped settings.
constexpr const char* kSaveFile = "morrowfane2_kestrix.rms";

TEST_F(SampleGameTest, TheEndSignalsSaveLogWhyAndExitCleanly) {
  struct Case {
    int signal;
    const char* name;
  };
  // SIGTERM ends the other runs of this file.
  const Case cases[] = {{SIGHUP, "SIGHUP"}, {SIGQUIT, "SIGQUIT"}};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string scratch = dir_.File("signal" + std::to_string(index++));
    const std::string userData = scratch + "/user";
    const ProgramRun run = StartProgram(Game(), userData, scratch + ".stderr.txt");
    ASSERT_NE(run.pid, 0);
    int status = 0;
    bool ended = false;
    const bool atMenu = WaitForMenu(run.pid, LogPath(userData), &status, &ended);
    if (!ended && !atMenu) kill(run.pid, SIGKILL);
    ASSERT_TRUE(atMenu) << ReadFileBytes(run.stderrPath);
    // Only the save on the way out can bring the file back.
    const std::string save = userData + kGameFolderInUserData + kSaveFile;
    ASSERT_EQ(std::remove(save.c_str()), 0);
    kill(run.pid, c.signal);
    ASSERT_TRUE(WaitForEnd(run.pid, kEndWait, &status));
    ExpectNoCrashReport(ReadFileBytes(run.stderrPath));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(save));
    const std::string log = ReadFileBytes(LogPath(userData));
    EXPECT_NE(log.find(std::string("Signal ") + c.name + " ("), std::string::npos) << log;
    EXPECT_NE(log.find("the game saves and ends"), std::string::npos);
  }
}

// ---- a disk that fails the save ----

TEST_F(SampleGameTest, AFullDiskIsToldOnceAndTheLastGoodSaveIsKept) {
  const std::string userData = dir_.File("user");
  const std::string save = userData + kGameFolderInUserData + kSaveFile;
  const MenuRun first = RunToMainMenu(Game(), userData, dir_.File("first_stderr.txt"));
  ASSERT_TRUE(first.reachedMenu) << first.log;
  const std::string good = ReadFileBytes(save);
  ASSERT_GE(good.size(), 285696u);
  MenuRun full;
  {
    // Every file can grow to less than one save: the log fits, no save does.
    ScopedFileSizeLimit disk(200000);
    ASSERT_TRUE(disk.Applied());
    full = RunToMainMenu(Game(), userData, dir_.File("full_stderr.txt"));
  }
  EXPECT_TRUE(full.reachedMenu) << full.log;
  EXPECT_EQ(full.signal, 0);
  EXPECT_EQ(full.code, 0);
  const std::string told = ReadFileBytes(dir_.File("full_stderr.txt"));
  EXPECT_EQ(CountBoxes(told, "Savegame Error"), 1u) << told;
  const std::string tmp = userData + kGameFolderInUserData + "morrowfane2_kestrix.tmp";
  EXPECT_NE(told.find("Savegame Error: Your progress could not be saved!\n" + tmp + ": " + std::strerror(EFBIG) + "\n"),
            std::string::npos)
      << told;
  // The game tried at each save point on its way out, and kept the last good save.
  EXPECT_GE(LinesOfLevel(full.log, ("Unable to write " + tmp).c_str()).size(), 2u) << full.log;
  EXPECT_EQ(ReadFileBytes(save), good);
  EXPECT_FALSE(std::filesystem::exists(tmp));
}

// ---- saves of another version ----

// The save image as another version of the game would have written it: its version field changed
// and its checksum made to match again.
std::string OfVersion(std::string image, uint32_t version) {
  std::memcpy(&image[4], &version, 4);
  std::memset(&image[12], 0, 4);
  const uint32_t checksum = HashBytes(image.data(), image.size());
  std::memcpy(&image[12], &checksum, 4);
  return image;
}

uint32_t VersionOf(const std::string& image) {
  uint32_t version = 0;
  std::memcpy(&version, image.data() + 4, 4);
  return version;
}

// Whether the backup beside another version's save is of this version.
enum class BackupVersion { kThis, kAnother };

// A save of the next version, with a backup of this version or of the one before, in a user
// folder of their own: every file of another version is kept byte for byte under its own name
// and named in one box, and what the game saves on its way out is of this version. The good
// save of this version is the one a first start writes.
void ExpectOtherVersionsKept(const std::string& root, const std::string& game, BackupVersion backup) {
  const std::string firstUser = root + "/first";
  const MenuRun first = RunToMainMenu(game, firstUser, root + "/first_stderr.txt");
  ASSERT_TRUE(first.reachedMenu) << first.log;
  const std::string good = ReadFileBytes(firstUser + kGameFolderInUserData + kSaveFile);
  ASSERT_GE(good.size(), 285696u);
  const uint32_t version = VersionOf(good);
  const std::string older = OfVersion(good, version - 1);
  const std::string newer = OfVersion(good, version + 1);
  const std::string save = std::string(kSaveFile);
  const std::string v = ".v";
  const bool backupOfThis = backup == BackupVersion::kThis;
  std::vector<std::pair<std::string, const std::string*>> kept = {{save + v + std::to_string(version + 1), &newer}};
  if (!backupOfThis) kept.emplace_back(save + "_" + v + std::to_string(version - 1), &older);
  const std::string scratch = root + "/versions";
  const std::string folder = scratch + "/user" + kGameFolderInUserData;
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  WriteText(folder + save, newer);
  WriteText(folder + save + "_", backupOfThis ? good : older);
  const MenuRun run = RunToMainMenu(game, scratch + "/user", scratch + "/stderr.txt");
  ASSERT_TRUE(run.reachedMenu) << run.log;
  EXPECT_EQ(run.code, 0);
  const char* line = backupOfThis ? "Savegame restored from the backup of this version"
                                  : "Unable to load RMS.. invalid version# or Magic#";
  EXPECT_FALSE(LinesOfLevel(run.log, line).empty()) << run.log;
  const std::string told = ReadFileBytes(scratch + "/stderr.txt");
  EXPECT_EQ(CountBoxes(told, "Saved Game From Another Version"), 1u) << told;
  std::string names;
  for (const auto& [name, bytes] : kept) {
    EXPECT_EQ(ReadFileBytes(folder + name), *bytes) << name;
    names += (names.empty() ? "" : ", ") + name;
  }
  // The box names the files on a line of their own, without their folder.
  EXPECT_NE(told.find("as:\n" + names + "\n"), std::string::npos) << told;
  // What the game saved on its way out is of this version, and so is its backup.
  EXPECT_EQ(VersionOf(ReadFileBytes(folder + save)), version);
  EXPECT_EQ(VersionOf(ReadFileBytes(folder + save + "_")), version);
}

// Two tests, so that each stays within its share of CI's time: every start of the game costs
// several seconds under the sanitizers.
TEST_F(SampleGameTest, AnotherVersionsSaveIsKeptByteForByteAndTheBackupOfThisVersionLoads) {
  ExpectOtherVersionsKept(dir_.Path(), Game(), BackupVersion::kThis);
}

TEST_F(SampleGameTest, ASaveAndABackupOfOtherVersionsAreBothKeptByteForByte) {
  ExpectOtherVersionsKept(dir_.Path(), Game(), BackupVersion::kAnother);
}

// ---- a window larger than the display ----

TEST_F(SampleGameTest, AHugeWindowSizeStartsAtTheDesktopsSize) {
  const std::string userData = dir_.File("user");
  const MenuRun run = RunToMainMenu(Game(), userData, dir_.File("stderr.txt"), LogSource::kUserFolder,
                                    FileRights::kAsStarted, {"-size", "100000", "100000"});
  ExpectNoCrashReport(ReadFileBytes(dir_.File("stderr.txt")));
  ASSERT_TRUE(run.reachedMenu) << run.log;
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, 0);
  // The test display is 1920 x 1080 (tools/run_test.sh).
  EXPECT_EQ(LinesOfLevel(run.log, "Window size 100000x100000 is larger than the desktop (1920x1080)").size(), 1u)
      << run.log;
  EXPECT_FALSE(LinesOfLevel(run.log, "; using 1920x1080").empty());
  EXPECT_TRUE(LinesOfLevel(run.log, "GL_OUT_OF_MEMORY").empty()) << run.log;
}

// ---- what the user folder may hold ----

// Every file below the folder, by path.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(SampleGameTest, ASaveNameThatLeadsOutOfTheUserFolderIsRefused) {
  WriteText(Game() + "/config.ini", "Config = { SaveFile = \"x/../../../../../escape\", EnableBaby = false }");
  const std::string userData = dir_.File("data/home/user");
  // With a folder of the name's first part, the system resolves the name's way out.
  ASSERT_TRUE(std::filesystem::create_directories(userData + kGameFolderInUserData + "morrowfane2_x"));
  const std::vector<std::string> before = FilesBelow(dir_.Path());
  const MenuRun run = RunToMainMenu(Game(), userData, dir_.File("stderr.txt"));
  ASSERT_TRUE(run.reachedMenu) << run.log;
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(LinesOfLevel(run.log, "\"SaveFile\" in config.ini is not a plain file name").size(), 1u) << run.log;
  EXPECT_TRUE(std::filesystem::exists(userData + kGameFolderInUserData + kSaveFile));
  for (const std::string& file : FilesBelow(dir_.Path())) {
    const bool wasThere = std::binary_search(before.begin(), before.end(), file);
    const bool inUserFolder = file.rfind(userData, 0) == 0;
    EXPECT_TRUE(wasThere || inUserFolder || file == dir_.File("stderr.txt")) << file;
    EXPECT_EQ(file.find("escape"), std::string::npos) << file;
  }
}

TEST_F(SampleGameTest, LinksPlantedInTheUserFolderAreRefusedNotFollowed) {
  const std::string userData = dir_.File("user");
  const std::string folder = userData + kGameFolderInUserData;
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  const std::vector<std::string> planted = {MF2App::kLogFile, "morrowfane2_kestrix.tmp", "loading.lua.tmp"};
  for (const std::string& name : planted) {
    const std::string target = dir_.Write("targets/" + name, "the player's own file");
    ASSERT_EQ(symlink(target.c_str(), (folder + name).c_str()), 0) << name;
  }
  // Without its log file every line goes to standard error.
  const MenuRun run = RunToMainMenu(Game(), userData, dir_.File("stderr.txt"), LogSource::kStandardError);
  ASSERT_TRUE(run.reachedMenu) << run.log;
  EXPECT_EQ(run.code, 0);
  for (const std::string& name : planted) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadFileBytes(dir_.File("targets/" + name)), "the player's own file");
    EXPECT_TRUE(std::filesystem::is_symlink(folder + name));
    EXPECT_FALSE(
        LinesOfLevel(run.log, ("Refusing to write " + folder + name + ": a symbolic link stands in its place").c_str())
            .empty())
        << run.log;
  }
}

}  // namespace
