/*
 * Judges how a child process ended, by its wait status, by crash words in its standard error and
 * by the last line it printed.
 */
#include "tests/game/program_end.h"

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

bool WaitForEnd(pid_t pid, std::chrono::seconds bound, int* status) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  // The blocking wait after the kill reaps the child, so no zombie stays behind and *status is
  // filled before the caller reads it.
  waitpid(pid, status, 0);
  return false;
}

void ExpectNoCrashReport(const std::string& stderrText) {
  for (const char* crash : {"runtime error", "AddressSanitizer", "SEGV", "Segmentation fault"}) {
    EXPECT_EQ(stderrText.find(crash), std::string::npos) << crash << "\n" << stderrText;
  }
}

std::string LastLine(const std::string& text) {
  std::istringstream lines(text);
  std::string last;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) last = line;
  }
  return last;
}
