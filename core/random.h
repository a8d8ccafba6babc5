#pragma once

#include <cstdint>

#include "core/vec.h"

// The process's Mersenne Twister (MT19937) with its own seeding: the seed with its lowest bit set,
// then each state word the previous one × 69069. Every random choice of the program draws from
// the one instance; it is not locked.
class Random {
 public:
  static constexpr int kStateSize = 624;

  // The generator, seeded with StartSeed() at first use.
  static Random& Instance();

  explicit Random(uint32_t seed);
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;

  // Restarts the sequence; an even seed gives the same sequence as the seed + 1.
  void Seed(uint32_t seed);
  // Inline: draws sit on per-frame paths.
  uint32_t Next() {
    if (--left_ < 0) return Reload();
    return Temper(state_[next_++]);
  }
  // Regenerates the state and returns the first output of the new state.
  uint32_t Reload();
  // [0, 1).
  double NextUnit();
  // Between a and b inclusive, in either order; nothing is drawn when they are equal.
  int32_t RangeInt(int32_t a, int32_t b);
  // Between a and b inclusive, in either order; nothing is drawn when they are equal.
  float RangeFloat(float a, float b);
  // y is drawn before x.
  Vec2 RangeVec2(const Vec2& lo, const Vec2& hi);
  Vec2 RangeVec2Same(float a, float b);

 private:
  static uint32_t Temper(uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
  }

  uint32_t state_[kStateSize + 1];  // the last word is spare
  int next_ = 0;
  int left_ = 0;
};

// The program's stand-in for the C library's rand() and srand(): a linear congruential generator
// with RAND_MAX 0x7FFF, shared by the whole process, so that tests can seed it. It starts as if
// seeded with 1.
constexpr int kCRandMax = 0x7FFF;
int CRand();
void CRandSeed(uint32_t seed);

// The seed a program start gives both generators: the clock's whole seconds, unless a fixed one
// was set, which makes every start of a test run draw the same numbers whatever the time or the
// tests before it. Set before the program starts, on its thread.
uint32_t StartSeed();
void SetFixedStartSeed(uint32_t seed);
