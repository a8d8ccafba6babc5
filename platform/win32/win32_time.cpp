#include "platform/win32/win32_time.h"

#include <chrono>
#include <thread>

namespace win32 {

namespace {

using MonotonicClock = std::chrono::steady_clock;

}  // namespace

void Sleep(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

uint32_t TimeGetTime() {
  const auto now = MonotonicClock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// The monotonic clock already ticks far finer than a millisecond.
bool TimeBeginPeriod(uint32_t milliseconds) { return milliseconds >= 1; }

int64_t QueryPerformanceCounter() {
  const auto now = MonotonicClock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

int64_t QueryPerformanceFrequency() { return 1000000000; }

}  // namespace win32
