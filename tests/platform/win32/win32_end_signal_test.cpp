// The end signals are noted, not obeyed, and come out of the message pump as a close.
#include "platform/win32/win32_end_signal.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>

#include "platform/win32/win32_message.h"

namespace {

// Signal handlers belong to the whole process, so the fixture stores the four it replaces and puts
// them back; otherwise later tests would run with these handlers.
class EndSignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const int signal : kSignals) sigaction(signal, nullptr, &previous_[Index(signal)]);
    Win32CatchEndSignals();
    // Discards a signal noted earlier, so that a test sees only its own.
    Win32TakeEndSignal();
  }
  void TearDown() override {
    for (const int signal : kSignals) sigaction(signal, &previous_[Index(signal)], nullptr);
  }
  // Gives the slot for a signal in previous_. An unlisted signal would get slot 0, so callers pass
  // entries of kSignals only.
  static size_t Index(int signal) {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
      if (kSignals[i] == signal) return i;
    }
    return 0;
  }

  static constexpr int kSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
  struct sigaction previous_[std::size(kSignals)] {};
};

TEST_F(EndSignalTest, EachEndSignalIsNotedOnceAndNamed) {
  const struct {
    int signal;
    const char* name;
  } cases[] = {{SIGHUP, "SIGHUP (the terminal"}, {SIGINT, "SIGINT"}, {SIGQUIT, "SIGQUIT"}, {SIGTERM, "SIGTERM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(raise(c.signal), 0);  // the process goes on
    // raise returns after the handler has run in this thread, so no wait is needed. Taking the
    // signal clears it, hence 0 the second time.
    EXPECT_EQ(Win32TakeEndSignal(), c.signal);
    EXPECT_EQ(Win32TakeEndSignal(), 0);
    EXPECT_EQ(std::strncmp(Win32EndSignalText(c.signal), c.name, std::strlen(c.name)), 0) << Win32EndSignalText(c.signal);
  }
}

TEST_F(EndSignalTest, TheMessagePumpTurnsTheSignalIntoACloseThatNamesIt) {
  ASSERT_EQ(raise(SIGHUP), 0);
  Win32Message message;
  ASSERT_TRUE(Win32PeekMessage(nullptr, &message));
  EXPECT_EQ(message.message, WM_CLOSE);
  EXPECT_EQ(message.code, SIGHUP);
}

}  // namespace
