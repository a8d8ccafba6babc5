#pragma once

#include <cstdint>
#include <vector>

// Images in 32-bit B, G, R, A bytes, rows without padding: the common form of every conversion.
struct BgraImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;
};

// The image at another size, with a D3DX_FILTER_* value.
BgraImage ResampleImage(const BgraImage& source, uint32_t width, uint32_t height, uint32_t filter);
