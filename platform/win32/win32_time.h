#pragma once

#include <cstdint>

// Clocks and sleeps in the shape the engine's timing code expects of the Windows API.
namespace win32 {

// Suspends the calling thread for at least the given number of milliseconds.
void Sleep(uint32_t milliseconds);

// Milliseconds of a monotonic clock as a 32-bit counter that wraps like the multimedia timer's.
uint32_t TimeGetTime();

// Asks for the given multimedia timer resolution in milliseconds; true when it is in effect.
bool TimeBeginPeriod(uint32_t milliseconds);

// The high-resolution counter and its ticks per second.
int64_t QueryPerformanceCounter();
int64_t QueryPerformanceFrequency();

}  // namespace win32
