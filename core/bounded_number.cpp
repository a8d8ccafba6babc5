#include "core/bounded_number.h"

#include <cmath>

#include "core/log.h"

namespace num {

namespace {

// kRefused for a refusal, else the value used in its place.
constexpr double kRefused = NAN;

void LogOutOfRange(const DataPlace& place, const char* key, double value, double low, double high, double used) {
  if (std::isnan(used)) {
    LOG_BADDATA(place.file << ": " << place.record << ": \"" << key << "\" " << value << " is outside " << low
                           << " to " << high << "; refused");
  } else {
    LOG_BADDATA(place.file << ": " << place.record << ": \"" << key << "\" " << value << " is outside " << low
                           << " to " << high << "; using " << used);
  }
}

}  // namespace

bool BoundInt(double value, int low, int high, OutOfRange rule, const DataPlace& place, const char* key,
              int* out) {
  if (std::isfinite(value) && value >= low && value <= high) {
    // Inside the range of int by the test above, so the truncation is defined.
    *out = static_cast<int>(value);
    return true;
  }
  if (rule == OutOfRange::kRefuse || std::isnan(value)) {
    LogOutOfRange(place, key, value, low, high, kRefused);
    return false;
  }
  *out = value < low ? low : high;
  LogOutOfRange(place, key, value, low, high, *out);
  return true;
}

bool BoundFloat(double value, float low, float high, OutOfRange rule, const DataPlace& place, const char* key,
                float* out) {
  if (std::isfinite(value) && value >= low && value <= high) {
    *out = static_cast<float>(value);
    return true;
  }
  if (rule == OutOfRange::kRefuse || !std::isfinite(value)) {
    LogOutOfRange(place, key, value, low, high, kRefused);
    return false;
  }
  *out = value < low ? low : high;
  LogOutOfRange(place, key, value, low, high, *out);
  return true;
}

int ClampInt(double value, int low, int high, const DataPlace& place, const char* key) {
  int result = low;
  BoundInt(value, low, high, OutOfRange::kClamp, place, key, &result);
  return result;
}

float ClampFloat(double value, float low, float high, float fallback, const DataPlace& place, const char* key) {
  float result = fallback;
  BoundFloat(value, low, high, OutOfRange::kClamp, place, key, &result);
  return result;
}

}  // namespace num
