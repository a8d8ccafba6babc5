/*
 * Computes vector lengths, rotation, tangent axes and packed colours. Normalising divides through
 * SafeDivisor, and the tangent axes are cross products normalised the same way. Packing a colour
 * takes each channel through TruncateToInt before its low byte is kept.
 */
#include "core/vec.h"

#include <cmath>

namespace math {

int32_t TruncateToInt(float value) {
  // The range test is negated so that NaN, which fails both comparisons, also takes this branch.
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace math

namespace {

// A length of exactly zero divides as one, so the zero vector normalises to itself.
float SafeDivisor(float length) { return length == 0.0f ? 1.0f : length; }

uint32_t ChannelByte(float channel) {
  // 0.5 gives 127.5, kept as 127; 1.5 gives 382, whose low byte is 126.
  return static_cast<uint32_t>(math::TruncateToInt(channel * 255.0f)) & 0xFFu;
}

}  // namespace

Vec2 Vec2::UnitNormal(const Vec2& v) { return Vec2(v.y, -v.x) / SafeDivisor(v.Length()); }

float Vec2::Length() const { return std::sqrt(x * x + y * y); }

void Vec2::Normalize() { *this /= SafeDivisor(Length()); }

void Vec2::Rotate(float degrees) {
  const float theta = degrees * math::kDegToRad;
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  *this = Vec2(x * c - y * s, x * s + y * c);
}

// The tolerance makes this non-transitive: a may equal b and b equal c while a differs from c.
bool operator==(const Vec2& a, const Vec2& b) {
  return std::fabs(a.x - b.x) <= math::kEpsilon && std::fabs(a.y - b.y) <= math::kEpsilon;
}

float Vec3::Length() const { return std::sqrt(x * x + y * y + z * z); }

void Vec3::Normalize() {
  const float length = SafeDivisor(Length());
  x /= length;
  y /= length;
  z /= length;
}

namespace {

Vec3 Cross(const Vec3& a, const Vec3& d) {
  return Vec3(a.y * d.z - a.z * d.y, a.z * d.x - a.x * d.z, a.x * d.y - a.y * d.x);
}

Vec3 UnitCross(const Vec3& axis, const Vec3& d) {
  Vec3 result = Cross(axis, d);
  result.Normalize();
  return result;
}

// Compared with one component of d, so it presumes a unit d; 0.99 is then about 8 degrees from the
// axis.
constexpr float kNearlyAlong = 0.99f;

}  // namespace

// For d = (0, 0, 1) the axis becomes (0, 1, 0) and the result (1, 0, 0); crossing with the
// preferred axis would give zero.
Vec3 Vec3::PerpendicularA(const Vec3& d) {
  const Vec3 axis = std::fabs(d.z) > kNearlyAlong ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
  return UnitCross(axis, d);
}

Vec3 Vec3::PerpendicularB(const Vec3& d) {
  const Vec3 axis = std::fabs(d.x) > kNearlyAlong ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  return UnitCross(axis, d);
}

void Matrix4::SetIdentity() {
  for (float& e : m) e = 0.0f;
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

uint32_t MakeColorARGB(float red, float green, float blue, float alpha) {
  return ChannelByte(alpha) << 24 | ChannelByte(red) << 16 | ChannelByte(green) << 8 |
         ChannelByte(blue);
}

// 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128 / 255, about 0.502.
Vec4 UnpackColorARGB(uint32_t argb) {
  const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
  return Vec4(channel(16), channel(8), channel(0), channel(24));
}

float CeilF(float value) { return static_cast<float>(std::ceil(static_cast<double>(value))); }

float FloorF(float value) { return static_cast<float>(std::floor(static_cast<double>(value))); }
