/*
 * Checks that a sleep of five milliseconds moves both the millisecond clock and the performance
 * counter forward by at least that much, with the timer period first set to one millisecond.
 */
#include "platform/win32/win32_time.h"

#include <gtest/gtest.h>

namespace {

TEST(Win32TimeTest, SleepAdvancesBothClocksByAtLeastItsLength) {
  ASSERT_TRUE(win32::TimeBeginPeriod(1));
  const uint32_t milliseconds = win32::TimeGetTime();
  const int64_t counter = win32::QueryPerformanceCounter();
  win32::Sleep(5);
  EXPECT_GE(win32::TimeGetTime() - milliseconds, 5u);
  const int64_t elapsed = win32::QueryPerformanceCounter() - counter;
  EXPECT_GE(elapsed, win32::QueryPerformanceFrequency() * 5 / 1000);
}

}  // namespace
