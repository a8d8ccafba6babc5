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

// The channel sums of the row boxes: sums[(r + 1) × columns × 4 + i × 4 + c] is the sum of channel c
// over the boxes' columns around column left + i, over rows firstRow to firstRow + r (inside the
// image). A box's sum is then the difference of two entries, whatever the kernel's size.
struct BoxColumnSums {
  std::vector<int64_t> sums;
  int firstRow = 0;
  int columns = 0;
};

// The first and last index a box of the size around the index reaches inside 0 … size − 1; the
// last lies before the first for an empty box.
void BoxSpan(int index, int kernel, int size, int* first, int* last) {
  *first = std::max(index - kernel / 2, 0);
  *last = std::min(index - kernel / 2 + kernel - 1, size - 1);
}

BoxColumnSums SumBoxRows(const uint32_t* pixels, int width, int height, int left, int right, int top,
                         int bottom, const BoxFilterParams& params) {
  BoxColumnSums table;
  table.columns = right - left + 1;
  int lastRow = 0;
  int unused = 0;
  BoxSpan(top, params.kernelHeight, height, &table.firstRow, &unused);
  BoxSpan(bottom, params.kernelHeight, height, &unused, &lastRow);
  const int rows = std::max(lastRow - table.firstRow + 1, 0);
  const size_t rowStride = static_cast<size_t>(table.columns) * 4;
  table.sums.assign((static_cast<size_t>(rows) + 1) * rowStride, 0);
  std::vector<int64_t> rowPrefix((static_cast<size_t>(width) + 1) * 4, 0);
  for (int r = 0; r < rows; ++r) {
    const uint32_t* row = pixels + static_cast<size_t>(table.firstRow + r) * width;
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 4; ++c) rowPrefix[(x + 1) * 4 + c] = rowPrefix[x * 4 + c] + ((row[x] >> (c * 8)) & 0xFFu);
    }
    const int64_t* above = &table.sums[r * rowStride];
    int64_t* out = &table.sums[(r + 1) * rowStride];
    for (int i = 0; i < table.columns; ++i) {
      int x0 = 0;
      int x1 = 0;
      BoxSpan(left + i, params.kernelWidth, width, &x0, &x1);
      for (int c = 0; c < 4; ++c) {
        const int64_t box = x1 >= x0 ? rowPrefix[(x1 + 1) * 4 + c] - rowPrefix[x0 * 4 + c] : 0;
        out[i * 4 + c] = above[i * 4 + c] + box;
      }
    }
  }
  return table;
}

void FilterCallback(uint32_t* pixels, uint32_t width, uint32_t height, void* userData) {
  BoxFilterPixels(pixels, width, height, *static_cast<const BoxFilterParams*>(userData));
}

}  // namespace

void BoxFilterPixels(uint32_t* pixels, uint32_t width, uint32_t height,
                     const BoxFilterParams& params) {
  if (pixels == nullptr || width == 0 || height == 0) return;
  const float factor = FilterFactor(params);
  const int left = static_cast<int>(ClampIndex(params.rect.left, width));
  const int right = static_cast<int>(ClampIndex(params.rect.right, width));
  const int top = static_cast<int>(ClampIndex(params.rect.top, height));
  const int bottom = static_cast<int>(ClampIndex(params.rect.bottom, height));
  if (left > right || top > bottom) return;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  // Every sum is taken from the unfiltered pixels before the first one is written.
  const BoxColumnSums table = SumBoxRows(pixels, w, h, left, right, top, bottom, params);
  const size_t rowStride = static_cast<size_t>(table.columns) * 4;
  for (int y = top; y <= bottom; ++y) {
    int y0 = 0;
    int y1 = 0;
    BoxSpan(y, params.kernelHeight, h, &y0, &y1);
    for (int i = 0; i < table.columns; ++i) {
      uint32_t result = 0;
      for (int c = 0; c < 4; ++c) {
        const int64_t sum = y1 >= y0 ? table.sums[(y1 - table.firstRow + 1) * rowStride + i * 4 + c] -
                                           table.sums[(y0 - table.firstRow) * rowStride + i * 4 + c]
                                     : 0;
        // Only the low 8 bits are kept: a sum above 255 wraps, as in every colour channel here.
        const auto channel = static_cast<uint32_t>(static_cast<int64_t>(sum * factor));
        result |= (channel & 0xFFu) << (c * 8);
      }
      pixels[static_cast<size_t>(y) * width + static_cast<size_t>(left + i)] = result;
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
