#include "vfx/box_filter.h"

#include <algorithm>
#include <vector>

#include "graphics/image_cache.h"

namespace vfx {
namespace {

// 1 ÷ the divisor, or 1 ÷ the weight sum when it is above 0, else 1.
float FilterFactor(const BoxFilterParams& params) {
  if (params.divisor >= 1) return 1.0f / static_cast<float>(params.divisor);
  if (params.weights == nullptr) return 1.0f;
  int64_t sum = 0;
  const int64_t count = static_cast<int64_t>(std::max(params.kernelWidth, 0)) *
                        std::max(params.kernelHeight, 0);
  for (int64_t i = 0; i < count; ++i) sum += params.weights[i];
  return sum > 0 ? 1.0f / static_cast<float>(sum) : 1.0f;
}

// Compared as unsigned, so a negative value becomes the last index.
uint32_t ClampIndex(int value, uint32_t size) {
  return std::min(static_cast<uint32_t>(value), size - 1);
}

void FilterPixel(const uint32_t* source, uint32_t width, uint32_t height, int x, int y,
                 const BoxFilterParams& params, float factor, uint32_t* out) {
  const int x0 = x - params.kernelWidth / 2;
  const int y0 = y - params.kernelHeight / 2;
  const int x1 = std::min(x0 + params.kernelWidth - 1, static_cast<int>(width) - 1);
  const int y1 = std::min(y0 + params.kernelHeight - 1, static_cast<int>(height) - 1);
  int64_t sums[4] = {0, 0, 0, 0};
  for (int sy = std::max(y0, 0); sy <= y1; ++sy) {
    const uint32_t* row = source + static_cast<size_t>(sy) * width;
    for (int sx = std::max(x0, 0); sx <= x1; ++sx) {
      for (int c = 0; c < 4; ++c) sums[c] += (row[sx] >> (c * 8)) & 0xFFu;
    }
  }
  uint32_t result = 0;
  for (int c = 0; c < 4; ++c) {
    // Only the low 8 bits are kept: a sum above 255 wraps, as in every colour channel here.
    const auto channel = static_cast<uint32_t>(static_cast<int64_t>(sums[c] * factor));
    result |= (channel & 0xFFu) << (c * 8);
  }
  *out = result;
}

void FilterCallback(uint32_t* pixels, uint32_t width, uint32_t height, void* userData) {
  BoxFilterPixels(pixels, width, height, *static_cast<const BoxFilterParams*>(userData));
}

}  // namespace

void BoxFilterPixels(uint32_t* pixels, uint32_t width, uint32_t height,
                     const BoxFilterParams& params) {
  if (pixels == nullptr || width == 0 || height == 0) return;
  const std::vector<uint32_t> source(pixels, pixels + static_cast<size_t>(width) * height);
  const float factor = FilterFactor(params);
  const uint32_t left = ClampIndex(params.rect.left, width);
  const uint32_t right = ClampIndex(params.rect.right, width);
  const uint32_t top = ClampIndex(params.rect.top, height);
  const uint32_t bottom = ClampIndex(params.rect.bottom, height);
  for (uint32_t y = top; y <= bottom; ++y) {
    for (uint32_t x = left; x <= right; ++x) {
      FilterPixel(source.data(), width, height, static_cast<int>(x), static_cast<int>(y), params,
                  factor, &pixels[static_cast<size_t>(y) * width + x]);
    }
  }
}

bool BoxFilterImage(ImageCache* cache, const int* weights, int kernelWidth, int kernelHeight,
                    int divisor, const BoxFilterRect* rect) {
  if (cache == nullptr || weights == nullptr || kernelWidth == 0 || kernelHeight == 0 ||
      cache->GetDepth() != 32) {
    return false;
  }
  BoxFilterParams params;
  params.weights = weights;
  params.kernelWidth = kernelWidth;
  params.kernelHeight = kernelHeight;
  params.divisor = divisor;
  if (rect != nullptr) params.rect = *rect;
  return cache->ProcessPixels(&FilterCallback, &params);
}

}  // namespace vfx
