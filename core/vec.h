#pragma once

#include <cstdint>

namespace math {

// The program's own angle constants; callers depend on these exact values, not on pi.
constexpr float kDegToRad = 0.01745f;
constexpr float kRadToDeg = 57.2957f;
constexpr float kQuarterTurn = 1.57079f;
constexpr float kHalfTurn = 3.14158f;

// Floats (and vector components) closer than this are equal.
constexpr float kEpsilon = 0.00001f;

// The sort order of breakpoint lists.
inline bool FloatLess(float a, float b) { return a < b; }
inline bool FloatNear(float a, float b) { return b - kEpsilon <= a && a <= b + kEpsilon; }

// Float to int as the CPU's truncating conversion does it: toward zero, and INT32_MIN for NaN or a
// value out of range (so callers that keep the low bits get 0 rather than undefined behaviour).
int32_t TruncateToInt(float value);

}  // namespace math

// A 2D vector; positions, sizes and directions in screen units (0..1 of the back buffer).
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  Vec2() = default;
  Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

  void SetZero() { x = y = 0.0f; }
  void Clear() { SetZero(); }
  void Reset() { SetZero(); }
  void Splat(float v) { x = y = v; }

  static Vec2 Subtract(const Vec2& a, const Vec2& b) { return Vec2(a.x - b.x, a.y - b.y); }
  static float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
  // (v.y, -v.x) of unit length; the zero vector stays zero.
  static Vec2 UnitNormal(const Vec2& v);

  float Length() const;
  // Divides by the length; the zero vector stays zero.
  void Normalize();
  // Turns by the angle in degrees (converted with the program's own factor).
  void Rotate(float degrees);

  Vec2 operator-() const { return Vec2(-x, -y); }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // By the reciprocal: one division, two multiplications.
  Vec2& operator/=(float s) { return *this *= 1.0f / s; }
};

inline Vec2 operator+(const Vec2& a, const Vec2& b) { return Vec2(a.x + b.x, a.y + b.y); }
inline Vec2 operator-(const Vec2& a, const Vec2& b) { return Vec2::Subtract(a, b); }
inline Vec2 operator*(const Vec2& v, float s) { return Vec2(v.x * s, v.y * s); }
inline Vec2 operator*(float s, const Vec2& v) { return v * s; }
inline Vec2 operator*(const Vec2& a, const Vec2& b) { return Vec2(a.x * b.x, a.y * b.y); }
inline Vec2 operator/(const Vec2& v, float s) { return v * (1.0f / s); }
// Equal within the tolerance on each component, bounds included.
bool operator==(const Vec2& a, const Vec2& b);
inline bool operator!=(const Vec2& a, const Vec2& b) { return !(a == b); }

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vec3() = default;
  Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

  void Clear() { x = y = z = 0.0f; }
  void CopyFrom(const Vec3& o) { *this = o; }
  float Length() const;
  // Divides by the length; the zero vector stays zero.
  void Normalize();

  // Unit tangent axes of a flat primitive facing d: axis × d with the axis (0, 0, 1) or (1, 0, 0)
  // respectively, switching to (0, 1, 0) when d lies almost along the preferred axis.
  static Vec3 PerpendicularA(const Vec3& d);
  static Vec3 PerpendicularB(const Vec3& d);
};

// Four floats; as a colour x, y, z, w are red, green, blue and alpha, each 0..1.
struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  Vec4() = default;
  Vec4(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  void Clear() { x = y = z = w = 0.0f; }
  void CopyFrom(const Vec4& o) { *this = o; }

  Vec4& operator+=(const Vec4& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  Vec4& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
  }
};

inline Vec4 operator+(const Vec4& a, const Vec4& b) {
  return Vec4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline Vec4 operator-(const Vec4& a, const Vec4& b) {
  return Vec4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline Vec4 operator*(const Vec4& v, float s) { return Vec4(v.x * s, v.y * s, v.z * s, v.w * s); }
inline Vec4 operator*(float s, const Vec4& v) { return v * s; }

struct Matrix4 {
  float m[16] = {};

  void SetIdentity();
  void CopyFrom(const Matrix4& o) { *this = o; }
};

namespace math {

// A plane as normal and distance; the camera keeps six of them.
struct HalfSpace {
  float x = 0.0f;
  float y = 1.0f;
  float z = 0.0f;
  float d = 0.0f;

  HalfSpace() = default;
};

}  // namespace math

// alpha << 24 | red << 16 | green << 8 | blue, each channel × 255 truncated and kept to its low
// eight bits. No clamping: a channel outside 0..1 wraps, which stored colours rely on.
uint32_t MakeColorARGB(float red, float green, float blue, float alpha);
// The channels of a packed colour as red, green, blue and alpha, each byte ÷ 255.
Vec4 UnpackColorARGB(uint32_t argb);

// Ceiling and floor taken in double precision, returned as float.
float CeilF(float value);
float FloorF(float value);
