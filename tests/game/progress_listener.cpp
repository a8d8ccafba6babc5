// The whole-program tests run for minutes each, and CTest keeps a program's output until it ends:
// each test says when it starts and ends, with the time of day and its length, on standard
// error and, when that is not the terminal, on the terminal the run was started from.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

class ProgressListener : public ::testing::EmptyTestEventListener {
 public:
  ProgressListener() : terminal_(isatty(STDERR_FILENO) ? -1 : open("/dev/tty", O_WRONLY | O_CLOEXEC)) {}
  ~ProgressListener() override {
    if (terminal_ >= 0) close(terminal_);
  }

  void OnTestStart(const ::testing::TestInfo& test) override {
    started_ = std::chrono::steady_clock::now();
    Say("start", test, "");
  }

  void OnTestEnd(const ::testing::TestInfo& test) override {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    char length[64];
    std::snprintf(length, sizeof(length), " %s after %.1f s", test.result()->Failed() ? "FAILED" : "passed", seconds);
    Say("end", test, length);
  }

 private:
  void Say(const char* what, const ::testing::TestInfo& test, const char* detail) const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16];
    std::strftime(clock, sizeof(clock), "%H:%M:%S", &local);
    const std::string line = std::string(clock) + " " + what + " " + test.test_suite_name() + "." + test.name() +
                             detail + "\n";
    std::fputs(line.c_str(), stderr);
    if (terminal_ >= 0) {
      // A terminal that went away loses the line; the tests go on.
      [[maybe_unused]] const ssize_t written = write(terminal_, line.data(), line.size());
    }
  }

  int terminal_;
  std::chrono::steady_clock::time_point started_;
};

// Installed before main runs the tests; the framework owns and deletes it.
const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgressListener);
  return true;
}();

}  // namespace
