/*
 * Computes registry keys, rounds sizes up to powers of two and searches strings without regard to
 * case.
 */
#include "core/hash_name.h"

#include <strings.h>

uint32_t HashName(const char* name, bool ignoreCase) {
  uint32_t hash = 17;
  if (!name) return hash;
  for (const char* p = name; *p; ++p) {
    char c = *p;
    if (ignoreCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Stored keys were made with signed bytes: 0x80..0xFF contribute 0xFFFFFF80..0xFFFFFFFF.
    const int32_t extended = static_cast<signed char>(c);
    // The product wraps modulo 2^32 by unsigned arithmetic. "A" gives 17 * 65599 = 1115183, then ^
    // 65 = 1115246.
    hash = (hash * 65599u) ^ static_cast<uint32_t>(extended);
  }
  return hash;
}

int32_t NextPowerOfTwo(int32_t n) {
  constexpr int32_t kLargest = 1 << 30;
  // Without this guard the doubling would have to pass 2^30 and overflow the signed type.
  if (n > kLargest) return 0;
  int32_t power = 2;
  while (power < n) power <<= 1;
  return power;
}

bool StringVectorContainsNoCase(const std::vector<std::string>& strings, const char* text) {
  if (!text) return false;
  for (const std::string& s : strings) {
    if (strcasecmp(s.c_str(), text) == 0) return true;
  }
  return false;
}
