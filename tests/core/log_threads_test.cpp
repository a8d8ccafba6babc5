#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "core/log.h"
#include "tests/core/log_fixture.h"

namespace {

constexpr int kLines = 300;

enum class LockUse {
  kSwitchedOn,       // as the loading state does before its worker starts
  kNever,            // threads that log without anyone switching the lock on
  kToggledMeanwhile, // switched on and off while the threads log
};

struct ThreadCase {
  const char* name;
  LockUse lock;
  bool openFirst;  // false: the lines are queued and replayed when the file opens
};

class LogThreadsTest : public LogFixture, public ::testing::WithParamInterface<ThreadCase> {};

// Every worker line of the file, whole; interleaved appends would break the pattern.
int CountWorkerLines(const std::string& text) {
  const std::regex line(R"(\.\\worker\.cpp\(1\)> (first|second) line \d+ end  \[MSG_COMMENT\])");
  std::istringstream lines(text);
  std::string one;
  int count = 0;
  while (std::getline(lines, one)) {
    if (one.find("first") == std::string::npos && one.find("second") == std::string::npos) continue;
    EXPECT_TRUE(std::regex_match(one, line)) << one;
    ++count;
  }
  return count;
}

TEST_P(LogThreadsTest, EntriesFromTwoThreadsNeverInterleave) {
  const ThreadCase& c = GetParam();
  if (c.openFirst) Open();
  if (c.lock == LockUse::kSwitchedOn) log().EnableLock(true);
  auto writer = [](const char* name) {
    for (int i = 0; i < kLines; ++i) {
      // Several appends per entry, so that entries written at once would mix.
      log().SetContext(MSG_COMMENT, ".\\worker.cpp", 1).Write(name).Write(" line ").WriteInt(i).Write(" end").EndEntry();
    }
  };
  std::atomic<bool> writing{true};
  std::thread toggler;
  if (c.lock == LockUse::kToggledMeanwhile) {
    toggler = std::thread([&writing] {
      for (bool on = true; writing; on = !on) log().EnableLock(on);
    });
  }
  std::thread first(writer, "first");
  std::thread second(writer, "second");
  first.join();
  second.join();
  writing = false;
  if (toggler.joinable()) {
    toggler.join();
    log().EnableLock(false);  // as the loading state does after its last unit
  }
  EXPECT_EQ(log().HasLock(), c.lock == LockUse::kSwitchedOn);
  if (!c.openFirst) Open();
  log().Close();
  EXPECT_FALSE(log().HasLock());
  EXPECT_EQ(CountWorkerLines(ReadFileBytes(path_)), 2 * kLines);
}

const ThreadCase kThreadCases[] = {
    {"LockSwitchedOn", LockUse::kSwitchedOn, true},
    {"NoLockSwitchedOn", LockUse::kNever, true},
    {"NoLockBeforeTheFileOpens", LockUse::kNever, false},
    {"LockToggledWhileLogging", LockUse::kToggledMeanwhile, true},
};

INSTANTIATE_TEST_SUITE_P(Threads, LogThreadsTest, ::testing::ValuesIn(kThreadCases),
                         [](const ::testing::TestParamInfo<ThreadCase>& info) { return info.param.name; });

}  // namespace
