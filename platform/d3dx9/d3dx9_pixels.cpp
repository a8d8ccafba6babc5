/*
 * Rescales four-byte pixels by mapping each output pixel back to a span of source pixels and
 * averaging that span per channel. Equal sizes give a plain copy whatever the filter.
 * D3DX_FILTER_NONE copies the overlap unscaled and leaves the rest zero, and D3DX_FILTER_POINT
 * cuts the span to its first pixel.
 */
#include "platform/d3dx9/d3dx9_pixels.h"

#include <algorithm>
#include <cstring>

#include "platform/d3dx9/d3dx9.h"

namespace {

// The source span [first, last) a destination index covers when n source pixels map onto m.
void Footprint(uint32_t index, uint32_t n, uint32_t m, uint32_t* first, uint32_t* last) {
  *first = static_cast<uint32_t>(uint64_t{index} * n / m);
  *last = std::max(*first + 1, static_cast<uint32_t>((uint64_t{index} + 1) * n / m));
}

}  // namespace

BgraImage ResampleImage(const BgraImage& source, uint32_t width, uint32_t height, uint32_t filter) {
  BgraImage out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  if (width == source.width && height == source.height) {
    out.pixels = source.pixels;
    return out;
  }
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* pixel = &out.pixels[(static_cast<size_t>(y) * width + x) * 4];
      if (filter == D3DX_FILTER_NONE) {
        if (x < source.width && y < source.height) {
          std::memcpy(pixel, &source.pixels[(static_cast<size_t>(y) * source.width + x) * 4], 4);
        }
        continue;
      }
      uint32_t x0, x1, y0, y1;
      // Shrinking 4 pixels to 2 gives index 1 the span [2, 4); enlarging 2 to 4 gives it [0, 1),
      // since a span holds at least one pixel.
      Footprint(x, source.width, width, &x0, &x1);
      Footprint(y, source.height, height, &y0, &y1);
      if (filter == D3DX_FILTER_POINT) {
        x1 = x0 + 1;
        y1 = y0 + 1;
      }
      uint32_t sum[4] = {0, 0, 0, 0};
      for (uint32_t sy = y0; sy < y1; ++sy) {
        for (uint32_t sx = x0; sx < x1; ++sx) {
          const uint8_t* in = &source.pixels[(static_cast<size_t>(sy) * source.width + sx) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += in[c];
        }
      }
      const uint32_t count = (x1 - x0) * (y1 - y0);
      // Adding half the count rounds to nearest: a sum of 3 over 2 pixels gives (3 + 1) / 2 = 2.
      for (int c = 0; c < 4; ++c) pixel[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}
