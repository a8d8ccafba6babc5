/*
 * Checks Random draw by draw against the standard library's MT19937 and against fixed outputs,
 * then checks the helpers that turn draws into ranges. Many tests seed several generators alike
 * and step them side by side, so the number and order of draws are verified along with the values.
 * CRand and HashBytes are tested at the end.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/checksum.h"

namespace {

// A standard MT19937 whose state holds the program's seeding of s (s | 1, then × 69069 per word),
// positioned so that its first draw regenerates the state, as a freshly seeded Random does.
std::mt19937 ReferenceFor(uint32_t seed) {
  std::ostringstream words;
  // Setting the lowest bit keeps the first word odd, and an odd multiplier keeps all later words
  // odd; the products wrap at 32 bits.
  uint32_t x = seed | 1u;
  for (int i = 0; i < Random::kStateSize; ++i) {
    words << x << ' ';
    x *= 69069u;
  }
  std::mt19937 reference;
  std::istringstream in(words.str());
  in >> reference;
  return reference;
}

TEST(Random, MatchesStandardTwistingAndTemperingUnderItsOwnSeeding) {
  for (uint32_t seed : {1u, 4357u, 0xDEADBEEFu}) {
    Random random(seed);
    std::mt19937 reference = ReferenceFor(seed);
    // Three regenerations' worth, so the in-place reload is checked across its wrap.
    for (int i = 0; i < 3 * Random::kStateSize + 5; ++i) {
      ASSERT_EQ(random.Next(), reference()) << "seed " << seed << " draw " << i;
    }
  }
}

TEST(Random, KnownFirstOutputsOfSeed4357) {
  // The generator's classic published test sequence, which used this seeding.
  Random random(4357);
  EXPECT_EQ(random.Next(), 3510405877u);
  EXPECT_EQ(random.Next(), 4290933890u);
  EXPECT_EQ(random.Next(), 2191955339u);
}

// 1000 | 1 is 1001, so both seeds fill the state identically. 700 draws go past the 624 words of
// one state and into the next regeneration.
TEST(Random, EvenSeedDrawsLikeTheNextOddOne) {
  Random even(1000);
  Random odd(1001);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(even.Next(), odd.Next()) << i;
}

TEST(Random, SeedRestartsAndReloadHandsOutTheRestOfTheState) {
  Random random(42);
  const uint32_t first = random.Next();
  for (int i = 0; i < 100; ++i) random.Next();
  random.Seed(42);
  EXPECT_EQ(random.Next(), first);

  // Reload returns the new first word and continues with the second.
  Random a(7);
  Random b(7);
  a.Next();
  const uint32_t second = a.Next();
  for (int i = 2; i < Random::kStateSize; ++i) a.Next();
  const uint32_t afterOneState = a.Next();  // the second regeneration's first word
  // Reload stands in for b's first draw, so b's next value is the second word. After the remaining
  // kStateSize - 2 words, both generators have used up one state.
  b.Reload();
  EXPECT_EQ(b.Next(), second);
  for (int i = 2; i < Random::kStateSize; ++i) b.Next();
  EXPECT_EQ(b.Next(), afterOneState);
}

TEST(Random, NextUnitScalesTheDrawIntoTheUnitInterval) {
  Random random(9);
  Random copy(9);
  for (int i = 0; i < 1000; ++i) {
    const double u = random.NextUnit();
    // The divisor is 2^32, so the largest draw, 2^32 - 1, still lands below 1, and a double holds
    // the quotient exactly.
    ASSERT_EQ(u, copy.Next() / 4294967296.0);
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

TEST(Random, RangeIntTakesEitherOrderAndDrawsNothingForOneValue) {
  Random forward(5);
  Random backward(5);
  Random raw(5);
  bool seen[5] = {};
  for (int i = 0; i < 500; ++i) {
    const int32_t v = forward.RangeInt(3, 7);
    ASSERT_EQ(backward.RangeInt(7, 3), v);
    // The range 3 to 7 includes both ends, hence five values and a remainder by 5.
    ASSERT_EQ(v, 3 + static_cast<int32_t>(raw.Next() % 5u));
    seen[v - 3] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);

  // Equal next draws show that the one-value range left the generator where it was.
  Random untouched(5);
  Random drawing(5);
  EXPECT_EQ(drawing.RangeInt(5, 5), 5);
  EXPECT_EQ(drawing.Next(), untouched.Next());
}

TEST(Random, RangeIntSpansNegativeAndFullRanges) {
  Random random(11);
  for (int i = 0; i < 200; ++i) {
    const int32_t v = random.RangeInt(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
  }
  // The full range has 2^32 values, a count that does not fit in 32 bits, so no remainder can be
  // taken. The raw draw is added to the lowest value with wrap-around instead.
  Random full(11);
  Random raw(11);
  EXPECT_EQ(full.RangeInt(INT32_MIN, INT32_MAX),
            static_cast<int32_t>(0x80000000u + raw.Next()));
}

TEST(Random, RangeFloatStaysWithinItsBoundsInEitherOrder) {
  Random random(3);
  for (int i = 0; i < 2000; ++i) {
    // Bounds given in reverse must work as well.
    const float v = random.RangeFloat(1.0f, 0.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  // A draw of (almost) 1 rounds up to the upper bound rather than past it.
  for (int i = 0; i < 2000; ++i) {
    const float v = random.RangeFloat(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
  }
  Random untouched(3);
  Random drawing(3);
  EXPECT_EQ(drawing.RangeFloat(2.0f, 2.0f), 2.0f);
  EXPECT_EQ(drawing.Next(), untouched.Next());
}

// Drawing x first would swap which draw lands on which axis and change every seeded sequence that
// uses vectors, so the order is fixed here.
TEST(Random, RangeVec2DrawsYBeforeX) {
  Random vec(21);
  Random floats(21);
  const Vec2 v = vec.RangeVec2(Vec2(0, 10), Vec2(1, 20));
  const float y = floats.RangeFloat(10, 20);
  const float x = floats.RangeFloat(0, 1);
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);

  const Vec2 same = vec.RangeVec2Same(-1, 1);
  const float sy = floats.RangeFloat(-1, 1);
  const float sx = floats.RangeFloat(-1, 1);
  EXPECT_EQ(same.x, sx);
  EXPECT_EQ(same.y, sy);
}

TEST(Random, InstanceIsOneGenerator) {
  Random& a = Random::Instance();
  EXPECT_EQ(&a, &Random::Instance());
  // Reseeds the generator shared by the whole process, so later users of Instance continue from
  // this sequence.
  a.Seed(77);
  Random fresh(77);
  EXPECT_EQ(Random::Instance().Next(), fresh.Next());
}

TEST(CRand, IsSeedableAndStaysWithinItsRange) {
  CRandSeed(123);
  int first[50];
  bool varied = false;
  for (int& v : first) {
    v = CRand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, kCRandMax);
    // The first pass compares first[0] with itself, so varied can turn true from the second draw
    // on.
    varied = varied || v != first[0];
  }
  EXPECT_TRUE(varied);
  CRandSeed(123);
  for (int v : first) ASSERT_EQ(CRand(), v);
  CRandSeed(124);
  int same = 0;
  for (int v : first) same += CRand() == v;
  // A few of the 50 draws may match by chance, so a small number is allowed.
  EXPECT_LT(same, 5);
}

// Starting from 17, each byte multiplies the hash by 65599 and is then XORed in. A zero byte still
// multiplies: alone it turns 17 into 1115183, which is why a trailing zero changes the result.
TEST(HashBytes, FollowsTheNameHashRecurrenceOverRawBytes) {
  EXPECT_EQ(HashBytes("abc", 3), 0x2655C4D3u);
  EXPECT_EQ(HashBytes("", 0), 17u);
  // Zero bytes and high bytes count as themselves (0..255), with no case folding.
  const unsigned char bytes[] = {0x00, 0xFF, 'A'};
  uint32_t h = 17;
  h = h * 65599u ^ 0x00u;
  h = h * 65599u ^ 0xFFu;
  h = h * 65599u ^ 0x41u;
  EXPECT_EQ(HashBytes(bytes, sizeof(bytes)), h);
  EXPECT_NE(HashBytes("ABC", 3), HashBytes("abc", 3));
  EXPECT_NE(HashBytes("ab\0", 3), HashBytes("ab", 2));
}

}  // namespace
