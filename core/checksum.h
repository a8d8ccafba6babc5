#pragma once

#include <cstddef>
#include <cstdint>

// h = 17, then h = h × 65599 XOR b for each byte b (0..255), zero bytes included: the name hash's
// recurrence over raw bytes, without case folding. The save store's file checksum.
uint32_t HashBytes(const void* data, size_t length);
