#pragma once

#include <cstdint>

class ImageCache;

namespace vfx {

// The rectangle of pixels to filter, edges included. Values are clamped to the image as unsigned
// numbers, so -1 as right or bottom means the last column or row.
struct BoxFilterRect {
  int left = 0;
  int right = -1;
  int top = 0;
  int bottom = -1;
};

struct BoxFilterParams {
  const int* weights = nullptr;  // kernelWidth × kernelHeight; only their sum is used
  int kernelWidth = 0;
  int kernelHeight = 0;
  int divisor = 0;  // 1 or more: the divisor; otherwise the sum of the weights
  BoxFilterRect rect;
};

// Replaces each pixel of the rectangle with the sum of the pixels of the kernel's box around it
// (those inside the image; all read from the unfiltered image) times 1 ÷ the divisor, each of the
// four 8-bit channels alike, keeping the low 8 bits. A weight sum of 0 or less counts as 1.
// Pixels are 0xAARRGGBB words, rows packed, top row first.
void BoxFilterPixels(uint32_t* pixels, uint32_t width, uint32_t height,
                     const BoxFilterParams& params);

// BoxFilterPixels over a 32-bit cache's pixels (the whole image when rect is null), read and
// written back through ImageCache::ProcessPixels. False, changing nothing, for a null cache or
// weights, a kernel size of 0 or a cache of another depth.
bool BoxFilterImage(ImageCache* cache, const int* weights, int kernelWidth, int kernelHeight,
                    int divisor, const BoxFilterRect* rect);

}  // namespace vfx
