/*
 * Folds each byte into a running 32-bit hash, wrapping on overflow.
 */
#include "core/checksum.h"

uint32_t HashBytes(const void* data, size_t length) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  uint32_t h = 17;
  for (size_t i = 0; i < length; ++i) h = (h * 65599u) ^ bytes[i];
  return h;
}
