#pragma once
// What the whole-program benchmarks do to bring the sample game to the screen they measure.
#include <cstdint>

// The frame pacing's sleep taken out, so that a frame costs only its own work.
void NoSleep(uint32_t milliseconds);

// The named state is current, with no state pending and no screen transition running.
bool Settled(const char* state);

// A key going down and up, which skips the boot page on show.
void PressSpace();
