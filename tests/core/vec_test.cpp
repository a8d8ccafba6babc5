/*
 * Holds the colour packing, the float helpers and the small vector and matrix types to values
 * worked out by hand. Colours are packed, unpacked and packed again, so the two functions have to
 * agree on byte order and scale. Comparing Vec2 values goes through their tolerant equality, while
 * components of the larger types are compared one float at a time. Several cases feed zero-length
 * vectors or channels outside 0 to 1, where a plain division or conversion would go wrong.
 */
#include "core/vec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(MakeColorARGB, PacksTruncatedChannelsInArgbOrder) {
  struct Case {
    float r, g, b, a;
    uint32_t expected;
  };
  // Each channel is multiplied by 255 and cut, not rounded: in the last row 63.75, 127.5 and
  // 191.25 give 0x3F, 0x7F and 0xBF.
  const Case cases[] = {
      {1, 1, 1, 1, 0xFFFFFFFFu},
      {1, 0, 0, 0.5f, 0x7FFF0000u},   // 127.5 truncates to 127
      {0, 0.999f, 0, 0, 0x0000FE00u},  // 254.745 truncates to 254
      {0, 0, 1.2f, 0, 0x00000032u},   // 306 wraps to 0x32, no clamping
      {0, 0, 0, 0, 0x00000000u},
      {0.25f, 0.5f, 0.75f, 1.0f, 0xFF3F7FBFu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeColorARGB(c.r, c.g, c.b, c.a), c.expected) << c.r << " " << c.g << " " << c.b
                                                               << " " << c.a;
  }
}

TEST(MakeColorARGB, NegativeAndUnrepresentableChannelsKeepLowBitsOfTruncation) {
  // -1 × 255 = -255 → low byte 0x01; -0.5 × 255 = -127.5 → -127 → 0x81.
  EXPECT_EQ(MakeColorARGB(-1.0f, -0.5f, 0, 0), 0x00018100u);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN and 1e20 × 255 fit no integer and leave a zero byte, so just the alpha of 1 shows.
  EXPECT_EQ(MakeColorARGB(nan, 1e20f, 0, 1), 0xFF000000u);
}

TEST(UnpackColorARGB, GivesEachByteOverTwoFiftyFiveAndRoundTripsWithThePacker) {
  // The top byte goes to w, not x: 0x80 is alpha, then 0xFF, 0x33 and 0x00 are x, y and z.
  const Vec4 colour = UnpackColorARGB(0x80FF3300u);
  EXPECT_FLOAT_EQ(colour.x, 1.0f);
  EXPECT_FLOAT_EQ(colour.y, 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(colour.z, 0.0f);
  EXPECT_FLOAT_EQ(colour.w, 128 / 255.0f);
  // The packer truncates, so a product slightly below the whole number would come back one lower;
  // these words check their bytes against that.
  for (const uint32_t argb : {0u, 0xFFFFFFFFu, 0x01020304u, 0xFE7F8081u}) {
    const Vec4 c = UnpackColorARGB(argb);
    EXPECT_EQ(MakeColorARGB(c.x, c.y, c.z, c.w), argb) << std::hex << argb;
  }
}

TEST(FloatHelpers, TruncateAndRoundInDoubleAndCompareWithinTolerance) {
  EXPECT_EQ(math::TruncateToInt(2.9f), 2);
  EXPECT_EQ(math::TruncateToInt(-2.9f), -2);
  // 3e9 is above the largest 32-bit integer, 2147483647; the result is the minimum, not a clamped
  // maximum.
  EXPECT_EQ(math::TruncateToInt(3e9f), INT32_MIN);
  EXPECT_EQ(CeilF(1.2f), 2.0f);
  EXPECT_EQ(FloorF(-1.2f), -2.0f);
  // This pair brackets the tolerance: a difference of 0.000009 is near, 0.00002 is not.
  EXPECT_TRUE(math::FloatNear(1.0f, 1.000009f));
  EXPECT_FALSE(math::FloatNear(1.0f, 1.00002f));
  EXPECT_TRUE(math::FloatLess(0.1f, 0.2f));
  EXPECT_FALSE(math::FloatLess(0.2f, 0.2f));
}

TEST(Vec2, EqualityIsWithinToleranceOnEachComponent) {
  EXPECT_TRUE(Vec2(0.5f, 0.5f) == Vec2(0.500005f, 0.499995f));
  EXPECT_FALSE(Vec2(0.5f, 0.5f) == Vec2(0.50002f, 0.5f));
  EXPECT_FALSE(Vec2(0.5f, 0.5f) == Vec2(0.5f, 0.49998f));
  EXPECT_TRUE(Vec2(0.5f, 0.5f) != Vec2(0.50002f, 0.5f));
}

TEST(Vec2, ArithmeticIsComponentWise) {
  const Vec2 a(1, 2);
  const Vec2 b(3, 5);
  EXPECT_EQ(a + b, Vec2(4, 7));
  EXPECT_EQ(a - b, Vec2(-2, -3));
  EXPECT_EQ(Vec2::Subtract(b, a), Vec2(2, 3));
  EXPECT_EQ(-a, Vec2(-1, -2));
  EXPECT_EQ(a * 2.0f, Vec2(2, 4));
  EXPECT_EQ(2.0f * a, Vec2(2, 4));
  EXPECT_EQ(a * b, Vec2(3, 10));
  EXPECT_EQ(b / 2.0f, Vec2(1.5f, 2.5f));
  EXPECT_FLOAT_EQ(Vec2::Dot(a, b), 13.0f);
  // Traced: (1, 2) + (3, 5) = (4, 7), less (1, 1) = (3, 6), doubled = (6, 12), over 4 = (1.5, 3).
  Vec2 c = a;
  c += b;
  c -= Vec2(1, 1);
  c *= 2.0f;
  c /= 4.0f;
  EXPECT_EQ(c, Vec2(1.5f, 3.0f));
  c.Splat(7);
  EXPECT_EQ(c, Vec2(7, 7));
  c.Reset();
  EXPECT_EQ(c, Vec2(0, 0));
}

TEST(Vec2, NormalizeAndUnitNormalLeaveZeroAlone) {
  Vec2 v(3, 4);
  EXPECT_FLOAT_EQ(v.Length(), 5.0f);
  v.Normalize();
  EXPECT_EQ(v, Vec2(0.6f, 0.8f));
  // This fixes the side of the normal: (y, -x) over the length, not (-y, x), which would give (-1,
  // 0).
  EXPECT_EQ(Vec2::UnitNormal(Vec2(0, 2)), Vec2(1, 0));

  Vec2 zero;
  zero.Normalize();
  // Compared as exact floats, because the tolerant equality of Vec2 would also accept a tiny
  // remainder.
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  EXPECT_FALSE(std::isnan(Vec2::UnitNormal(zero).x));
  EXPECT_EQ(Vec2::UnitNormal(zero), Vec2(0, 0));
}

TEST(Vec2, RotateUsesTheProgramsDegreeFactor) {
  Vec2 v(1, 0);
  v.Rotate(90);
  // θ = 90 × 0.01745 = 1.5705, a little short of a quarter turn.
  EXPECT_NEAR(v.x, std::cos(1.5705f), 1e-6f);
  // π/2 - 1.5705 is about 0.0003; the margin of 0.00002 shuts out the zero an exact quarter turn
  // would give.
  EXPECT_NEAR(v.x, 0.0003f, 0.00002f);
  EXPECT_NEAR(v.y, 1.0f, 1e-6f);
}

TEST(Vec3, PerpendicularsAreUnitAndSwitchAxisNearTheirOwn) {
  // For a unit d with the default axes: (-d.y, d.x, 0) and (0, -d.z, d.y), normalised.
  const Vec3 a = Vec3::PerpendicularA(Vec3(0, 0.6f, 0.8f));
  EXPECT_FLOAT_EQ(a.x, -1.0f);
  EXPECT_FLOAT_EQ(a.y, 0.0f);
  EXPECT_FLOAT_EQ(a.z, 0.0f);
  const Vec3 b = Vec3::PerpendicularB(Vec3(0, 0.6f, 0.8f));
  EXPECT_FLOAT_EQ(b.x, 0.0f);
  EXPECT_FLOAT_EQ(b.y, -0.8f);
  EXPECT_FLOAT_EQ(b.z, 0.6f);

  // Along z, A crosses with (0, 1, 0) instead: (0, 1, 0) × (0, 0, 1) = (1, 0, 0).
  const Vec3 alongZ = Vec3::PerpendicularA(Vec3(0, 0, 1));
  EXPECT_FLOAT_EQ(alongZ.x, 1.0f);
  EXPECT_FLOAT_EQ(alongZ.y, 0.0f);
  EXPECT_FLOAT_EQ(alongZ.z, 0.0f);
  // Along x, B crosses with (0, 1, 0): (0, 0, -1).
  const Vec3 alongX = Vec3::PerpendicularB(Vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(alongX.x, 0.0f);
  EXPECT_FLOAT_EQ(alongX.y, 0.0f);
  EXPECT_FLOAT_EQ(alongX.z, -1.0f);

  Vec3 zero;
  zero.Normalize();
  EXPECT_EQ(zero.x + zero.y + zero.z, 0.0f);
}

TEST(Vec4, ArithmeticIsComponentWise) {
  const Vec4 a(0.1f, 0.2f, 0.3f, 0.4f);
  const Vec4 sum = a + Vec4(1, 1, 1, 1) - Vec4(0.5f, 0.5f, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(sum.x, 0.6f);
  EXPECT_FLOAT_EQ(sum.w, 0.9f);
  const Vec4 scaled = 2.0f * a;
  EXPECT_FLOAT_EQ(scaled.z, 0.6f);
  Vec4 c;
  c.CopyFrom(a);
  c += a;
  c *= 0.5f;
  EXPECT_FLOAT_EQ(c.y, 0.2f);
  c.Clear();
  EXPECT_EQ(c.x + c.y + c.z + c.w, 0.0f);
}

TEST(Matrix4, IdentityHasOnesOnTheDiagonalOnly) {
  Matrix4 m;
  // Filling with 5 first shows that SetIdentity writes the zeros as well as the ones.
  for (float& e : m.m) e = 5.0f;
  m.SetIdentity();
  // In a 4 × 4 array the diagonal sits at indices 0, 5, 10 and 15, the multiples of 5.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  Matrix4 copy;
  copy.CopyFrom(m);
  EXPECT_EQ(copy.m[15], 1.0f);
  EXPECT_EQ(copy.m[1], 0.0f);
}

TEST(HalfSpace, DefaultsToUpNormalAtZeroDistance) {
  const math::HalfSpace h;
  EXPECT_EQ(h.x, 0.0f);
  EXPECT_EQ(h.y, 1.0f);
  EXPECT_EQ(h.z, 0.0f);
  EXPECT_EQ(h.d, 0.0f);
}

// Four bytes per float and nothing else: 2, 3, 4 and 16 floats. A virtual method or an extra field
// would break these sizes.
static_assert(sizeof(Vec2) == 8 && sizeof(Vec3) == 12 && sizeof(Vec4) == 16 &&
                  sizeof(Matrix4) == 64,
              "the value types are plain floats, as vertex and file layouts expect");

}  // namespace
