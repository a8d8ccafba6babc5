/*
 * Holds numbers read from data to a range and logs one line for each value or pair found outside
 * it. BoundInt and BoundFloat decide: a value in range passes through, any other is clamped or
 * refused by the rule. ClampInt and ClampFloat call them with a result preset to what a refusal
 * should leave, while ClampPair clamps for itself so that both parts share one line.
 */
#include "core/bounded_number.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "core/log.h"

namespace num {

namespace {

// Whole numbers as integers ("2147483647", not "2.14748e+09"), others as the stream writes them.
std::string NumberText(double value) {
  if (std::isnan(value)) return "nan";
  // The 1e18 limit keeps the cast inside int64_t, which ends near 9.22e18; larger values and
  // infinities go to the stream.
  if (std::isfinite(value) && std::fabs(value) < 1e18 && value == std::trunc(value)) {
    return std::to_string(static_cast<int64_t>(value));
  }
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string PairText(const Vec2& value) { return "(" + NumberText(value.x) + ", " + NumberText(value.y) + ")"; }

void LogOutOfRange(const DataPlace& place, const char* key, const std::string& value, double low, double high,
                   const std::string& outcome) {
  LOG_BADDATA(place.file << ": " << place.record << ": \"" << key << "\" " << value << " is outside "
                         << NumberText(low) << " to " << NumberText(high) << "; " << outcome);
}

void LogOutOfRange(const DataPlace& place, const char* key, double value, double low, double high) {
  LogOutOfRange(place, key, NumberText(value), low, high, "refused");
}

void LogOutOfRange(const DataPlace& place, const char* key, double value, double low, double high, double used) {
  LogOutOfRange(place, key, NumberText(value), low, high, "using " + NumberText(used));
}

bool InRange(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

}  // namespace

bool BoundInt(double value, int low, int high, OutOfRange rule, const DataPlace& place, const char* key,
              int* out) {
  if (InRange(value, low, high)) {
    // Inside the range of int by the test above, so the truncation is defined.
    *out = static_cast<int>(value);
    return true;
  }
  // An infinity still clamps here, since it compares with both ends; NaN has no nearest end. With
  // a range of 0 to 100, 250 gives 100 and minus infinity gives 0.
  if (rule == OutOfRange::kRefuse || std::isnan(value)) {
    LogOutOfRange(place, key, value, low, high);
    return false;
  }
  *out = value < low ? low : high;
  LogOutOfRange(place, key, value, low, high, *out);
  return true;
}

bool BoundFloat(double value, float low, float high, OutOfRange rule, const DataPlace& place, const char* key,
                float* out) {
  if (InRange(value, low, high)) {
    *out = static_cast<float>(value);
    return true;
  }
  // Stricter than BoundInt: infinities are refused too, which is how ClampFloat comes to return
  // its fallback for them.
  if (rule == OutOfRange::kRefuse || !std::isfinite(value)) {
    LogOutOfRange(place, key, value, low, high);
    return false;
  }
  *out = value < low ? low : high;
  LogOutOfRange(place, key, value, low, high, *out);
  return true;
}

int ClampInt(double value, int low, int high, const DataPlace& place, const char* key) {
  // BoundInt leaves this untouched when it refuses, so a NaN comes back as low.
  int result = low;
  BoundInt(value, low, high, OutOfRange::kClamp, place, key, &result);
  return result;
}

float ClampFloat(double value, float low, float high, float fallback, const DataPlace& place, const char* key) {
  float result = fallback;
  BoundFloat(value, low, high, OutOfRange::kClamp, place, key, &result);
  return result;
}

Vec2 ClampPair(const Vec2& value, float low, float high, const Vec2& fallback, const DataPlace& place,
               const char* key) {
  if (InRange(value.x, low, high) && InRange(value.y, low, high)) return value;
  const auto clamp = [&](float component, float otherwise) {
    return !std::isfinite(component) ? otherwise : component < low ? low : component > high ? high : component;
  };
  // Each part is settled alone: (5, NaN) in 0 to 1 with fallback (0, 0.5) becomes (1, 0.5). The
  // fallback itself is not checked against the range.
  const Vec2 used(clamp(value.x, fallback.x), clamp(value.y, fallback.y));
  LogOutOfRange(place, key, PairText(value), low, high, "using " + PairText(used));
  return used;
}

}  // namespace num
