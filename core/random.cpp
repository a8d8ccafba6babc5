#include "core/random.h"

#include <atomic>
#include <ctime>

namespace {

constexpr int kMiddle = 397;
constexpr uint32_t kTwist = 0x9908B0DFu;
constexpr uint32_t kSeedFactor = 69069u;

constexpr long double kTwoToMinus32 = 1.0L / 4294967296.0L;

}  // namespace

Random& Random::Instance() {
  static Random instance(StartSeed());
  return instance;
}

Random::Random(uint32_t seed) {
  state_[kStateSize] = 0;
  Seed(seed);
}

void Random::Seed(uint32_t seed) {
  uint32_t x = seed | 1u;
  state_[0] = x;
  for (int i = 1; i < kStateSize; ++i) {
    x *= kSeedFactor;
    state_[i] = x;
  }
  left_ = 0;
}

uint32_t Random::Reload() {
  // In place, in order: each step reads the words already replaced where it reaches them.
  for (int k = 0; k < kStateSize; ++k) {
    const uint32_t following = state_[(k + 1) % kStateSize];
    const uint32_t mixed = (state_[k] & 0x80000000u) | (following & 0x7FFFFFFFu);
    state_[k] = state_[(k + kMiddle) % kStateSize] ^ (mixed >> 1) ^ ((following & 1u) ? kTwist : 0u);
  }
  left_ = kStateSize - 1;
  next_ = 1;
  return Temper(state_[0]);
}

double Random::NextUnit() { return static_cast<double>(Next() * kTwoToMinus32); }

int32_t Random::RangeInt(int32_t a, int32_t b) {
  if (a == b) return a;
  const int32_t lo = a < b ? a : b;
  const int32_t hi = a < b ? b : a;
  // The span is taken modulo 2^32: the full 32-bit range (span 0) draws any value.
  const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
  const uint32_t offset = span == 0 ? Next() : Next() % span;
  return static_cast<int32_t>(static_cast<uint32_t>(lo) + offset);
}

float Random::RangeFloat(float a, float b) {
  if (a == b) return a;
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  const long double unit = Next() * kTwoToMinus32;
  const long double exact = lo + unit * (static_cast<long double>(hi) - lo);
  const float r = static_cast<float>(exact);
  if (exact < lo) return lo;
  if (r > hi) return hi;
  return r;
}

Vec2 Random::RangeVec2(const Vec2& lo, const Vec2& hi) {
  const float y = RangeFloat(lo.y, hi.y);
  const float x = RangeFloat(lo.x, hi.x);
  return Vec2(x, y);
}

Vec2 Random::RangeVec2Same(float a, float b) {
  const float y = RangeFloat(a, b);
  const float x = RangeFloat(a, b);
  return Vec2(x, y);
}

namespace {

std::atomic<uint32_t> g_cRandState{1};

uint32_t CRandStep(uint32_t state) { return state * 214013u + 2531011u; }

}  // namespace

int CRand() {
  uint32_t state = g_cRandState.load(std::memory_order_relaxed);
  uint32_t advanced = CRandStep(state);
  while (!g_cRandState.compare_exchange_weak(state, advanced, std::memory_order_relaxed)) {
    advanced = CRandStep(state);
  }
  return static_cast<int>((advanced >> 16) & kCRandMax);
}

void CRandSeed(uint32_t seed) { g_cRandState.store(seed, std::memory_order_relaxed); }

namespace {
bool g_startSeedFixed = false;
uint32_t g_fixedStartSeed = 0;
}  // namespace

uint32_t StartSeed() { return g_startSeedFixed ? g_fixedStartSeed : static_cast<uint32_t>(std::time(nullptr)); }

void SetFixedStartSeed(uint32_t seed) {
  g_startSeedFixed = true;
  g_fixedStartSeed = seed;
}
