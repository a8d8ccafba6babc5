/*
 * Keeps a render target's pixels in a plain array, sized and zeroed by Create, and lends them to
 * pixel callbacks and the blur routine.
 */
#include "tests/support/fake_pixel_cache.h"

#include <algorithm>

FakePixelCache::FakePixelCache(uint32_t width, uint32_t height, uint32_t depth) {
  FakePixelCache::Create(width, height, depth);
}

bool FakePixelCache::Create(uint32_t width, uint32_t height, uint32_t depth) {
  width_ = width;
  height_ = height;
  depth_ = depth;
  // Widening before the multiplication keeps a 64-bit build from wrapping the product at 32 bits.
  pixels.assign(static_cast<size_t>(width) * height, 0u);
  return true;
}

void FakePixelCache::Clear(uint32_t colour) { std::fill(pixels.begin(), pixels.end(), colour); }

bool FakePixelCache::ProcessPixels(PixelCallback callback, void* userData) {
  ++calls;
  if (depth_ != 32 || callback == nullptr) return false;
  // While the callback runs, pixels still holds the old image.
  std::vector<uint32_t> copy = pixels;
  callback(copy.data(), width_, height_, userData);
  pixels = copy;
  return true;
}

int FakePixelCache::Blur(void* parameters, int a, int b, int c) {
  ImageCacheBlurRoutine routine = GetImageCacheBlurRoutine();
  return routine ? routine(this, parameters, a, b, c, nullptr) : 0;
}
