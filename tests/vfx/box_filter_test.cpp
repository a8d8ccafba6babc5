/*
 * Pins down, pixel by pixel, how the box filter sums, divides and clips on images small enough to
 * work out by hand. Image and Dots build the input, Params wraps a square kernel, and Filtered
 * runs the in-place filter on its own copy, so the input stays free for comparison. Two tests go
 * through a fake pixel cache instead, and the last one checks a larger noise image against
 * DirectBoxSums, a plain summing loop. The expected numbers show that the weights count through
 * their total and not one by one.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_pixel_cache.h"
#include "vfx/box_filter.h"

namespace {

using vfx::BoxFilterImage;
using vfx::BoxFilterParams;
using vfx::BoxFilterPixels;
using vfx::BoxFilterRect;

constexpr uint32_t kSize = 5;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The same value in all four channels.
constexpr uint32_t Grey(uint32_t v) { return v << 24 | v << 16 | v << 8 | v; }

// Nine ones total 9, which becomes the divisor where a test passes a divisor of 0.
const int kOnes3x3[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
const int kOnes4x4[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// A 5 × 5 image written as rows of grey levels, top row first.
using Rows = std::vector<std::vector<uint32_t>>;

std::vector<uint32_t> Image(const Rows& rows) {
  std::vector<uint32_t> pixels;
  for (const auto& row : rows) {
    for (uint32_t v : row) pixels.push_back(Grey(v));
  }
  return pixels;
}

// A black 5 × 5 image with the listed pixels (x, y) white.
std::vector<uint32_t> Dots(std::initializer_list<std::pair<int, int>> white) {
  std::vector<uint32_t> pixels(kSize * kSize, 0u);
  // Pixels lie row after row, so (2, 2) is element 2 × 5 + 2 = 12.
  for (const auto& [x, y] : white) pixels[static_cast<size_t>(y) * kSize + x] = kWhite;
  return pixels;
}

// Uses one number for both kernel sides and leaves the rectangle at its default, which is the
// whole image. A divisor of 0 asks for the sum of the weights.
BoxFilterParams Params(const int* weights, int kernel, int divisor) {
  BoxFilterParams params;
  params.weights = weights;
  params.kernelWidth = kernel;
  params.kernelHeight = kernel;
  params.divisor = divisor;
  return params;
}

std::vector<uint32_t> Filtered(std::vector<uint32_t> pixels, const BoxFilterParams& params) {
  BoxFilterPixels(pixels.data(), kSize, kSize, params);
  return pixels;
}

// The divisor stays 9 at the rim although fewer pixels are summed: 6 × 90 ÷ 9 = 60 and 4 × 90 ÷ 9
// = 40.
TEST(BoxFilterTest, AThreeByThreeBoxOfOnesAveragesAndDarkensTheRim) {
  // Interior pixels average nine; an edge sums six and a corner four, still divided by nine.
  EXPECT_EQ(Filtered(Image(Rows(5, std::vector<uint32_t>(5, 90))), Params(kOnes3x3, 3, 0)),
            Image({{40, 60, 60, 60, 40},
                   {60, 90, 90, 90, 60},
                   {60, 90, 90, 90, 60},
                   {60, 90, 90, 90, 60},
                   {40, 60, 60, 60, 40}}));
}

// The filter writes over its input, so it must keep the old values its later boxes need. Reading
// back the 113 already written at (0, 0) instead of 255 would lower the sum at (1, 0). Fractions
// are dropped: two white pixels give 510 ÷ 9 = 56 and one gives 28.
TEST(BoxFilterTest, ResultsAreTakenFromTheUnfilteredImage) {
  // A white square in the top-left corner: 4 × 255 ÷ 9 = 113 wherever the box holds all four.
  const std::vector<uint32_t> corner = Dots({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  EXPECT_EQ(Filtered(corner, Params(kOnes3x3, 3, 0)),
            Image({{113, 113, 56, 0, 0},
                   {113, 113, 56, 0, 0},
                   {56, 56, 28, 0, 0},
                   {0, 0, 0, 0, 0},
                   {0, 0, 0, 0, 0}}));
}

TEST(BoxFilterTest, AnEvenKernelReachesTwoBackAndOneOn) {
  // Around x the box covers x − 2 to x + 1, so one white dot at (2, 2) reaches x and y of 1 to 4.
  EXPECT_EQ(Filtered(Dots({{2, 2}}), Params(kOnes4x4, 4, 1)),
            Image({{0, 0, 0, 0, 0},
                   {0, 255, 255, 255, 255},
                   {0, 255, 255, 255, 255},
                   {0, 255, 255, 255, 255},
                   {0, 255, 255, 255, 255}}));
}

// The quotient is cut to a whole number and then wrapped, not clamped; clamping would give 255
// throughout.
TEST(BoxFilterTest, SumsBeyondAByteKeepTheirLowEightBits) {
  // 9 × 255 ÷ 4 = 573 → 61; 6 × 255 ÷ 4 = 382 → 126; 4 × 255 ÷ 4 = 255.
  EXPECT_EQ(Filtered(Image(Rows(5, std::vector<uint32_t>(5, 255))), Params(kOnes3x3, 3, 4)),
            Image({{255, 126, 126, 126, 255},
                   {126, 61, 61, 61, 126},
                   {126, 61, 61, 61, 126},
                   {126, 61, 61, 61, 126},
                   {255, 126, 126, 126, 255}}));
}

TEST(BoxFilterTest, WeightsSummingToNothingOrLessWriteTheSums) {
  // With these weights a true weighted sum would be 0 at the centre, yet 90 is expected: the nine
  // greys of 10 are added unweighted, and a total of 0 or less is not used as a divisor. The
  // corner holds four pixels, hence 40.
  const int zero[9] = {1, -1, 0, 0, 0, 0, 0, 0, 0};
  const int negative[9] = {-1, -1, -1, 0, 0, 0, 0, 0, 0};
  for (const int* weights : {zero, negative}) {
    const std::vector<uint32_t> out =
        Filtered(Image(Rows(5, std::vector<uint32_t>(5, 10))), Params(weights, 3, 0));
    EXPECT_EQ(out[2 * kSize + 2], Grey(90));
    EXPECT_EQ(out[0], Grey(40));
  }
}

TEST(BoxFilterTest, OnlyTheRectangleIsFilteredAndMinusOneMeansTheLastRowOrColumn) {
  // The dot lies in row 2, above the rectangle. It is therefore left as it was, but the boxes of
  // row 3 still read it; row 4 is too far away and stays black.
  const std::vector<uint32_t> dot = Dots({{2, 2}});
  BoxFilterParams params = Params(kOnes3x3, 3, 1);
  params.rect = BoxFilterRect{1, 2, 3, -1};  // columns 1–2, rows 3–4
  EXPECT_EQ(Filtered(dot, params),
            Image({{0, 0, 0, 0, 0},
                   {0, 0, 0, 0, 0},
                   {0, 0, 255, 0, 0},
                   {0, 255, 255, 0, 0},
                   {0, 0, 0, 0, 0}}));
  params.rect = BoxFilterRect{};  // (0, -1, 0, -1): all of it
  EXPECT_EQ(Filtered(dot, params),
            Image({{0, 0, 0, 0, 0},
                   {0, 255, 255, 255, 0},
                   {0, 255, 255, 255, 0},
                   {0, 255, 255, 255, 0},
                   {0, 0, 0, 0, 0}}));
}

// A null rectangle filters the whole image, and the result must match the direct call on the same
// pixels.
TEST(BoxFilterTest, AnImageCacheIsFilteredThroughItsPixels) {
  FakePixelCache cache(kSize, kSize);
  cache.pixels = Dots({{2, 2}});
  EXPECT_TRUE(BoxFilterImage(&cache, kOnes3x3, 3, 3, 1, nullptr));
  EXPECT_EQ(cache.calls, 1);
  EXPECT_EQ(cache.pixels, Filtered(Dots({{2, 2}}), Params(kOnes3x3, 3, 1)));

  // The first run changed the pixels in place, so the dot has to be set again.
  cache.pixels = Dots({{2, 2}});
  const BoxFilterRect rect{2, 2, 2, 2};
  EXPECT_TRUE(BoxFilterImage(&cache, kOnes3x3, 3, 3, 9, &rect));
  std::vector<uint32_t> expected = Dots({});
  // One white pixel in the box gives 255 ÷ 9 = 28, and the one-pixel rectangle leaves the rest
  // black.
  expected[2 * kSize + 2] = Grey(28);
  EXPECT_EQ(cache.pixels, expected);
}

// Each refusal returns false, and the unchanged pixels and zero call count show that nothing was
// begun before the inputs were turned down.
TEST(BoxFilterTest, MissingInputsAndCachesOfAnotherDepthAreLeftAlone) {
  FakePixelCache cache(kSize, kSize);
  FakePixelCache sixteen(kSize, kSize, 16);
  const std::vector<uint32_t> dot = Dots({{2, 2}});
  cache.pixels = dot;
  sixteen.pixels = dot;
  EXPECT_FALSE(BoxFilterImage(nullptr, kOnes3x3, 3, 3, 0, nullptr));
  EXPECT_FALSE(BoxFilterImage(&cache, nullptr, 3, 3, 0, nullptr));
  EXPECT_FALSE(BoxFilterImage(&cache, kOnes3x3, 0, 3, 0, nullptr));
  EXPECT_FALSE(BoxFilterImage(&cache, kOnes3x3, 3, 0, 0, nullptr));
  EXPECT_FALSE(BoxFilterImage(&sixteen, kOnes3x3, 3, 3, 0, nullptr));
  EXPECT_EQ(cache.pixels, dot);
  EXPECT_EQ(sixteen.pixels, dot);
  EXPECT_EQ(cache.calls + sixteen.calls, 0);
}

// Each channel of each pixel of the rectangle summed straight over its box, for comparison.
std::vector<uint32_t> DirectBoxSums(const std::vector<uint32_t>& source, int width, int height, int kernelWidth,
                                    int kernelHeight, const BoxFilterRect& rect, float factor) {
  // Starting from a copy keeps the pixels outside the rectangle. The bounds are inclusive and must
  // be spelled out, since a −1 here would simply end the loop at once.
  std::vector<uint32_t> out = source;
  for (int y = rect.top; y <= rect.bottom; ++y) {
    for (int x = rect.left; x <= rect.right; ++x) {
      uint32_t result = 0;
      for (int c = 0; c < 4; ++c) {
        int64_t sum = 0;
        // Halving rounds down, so a height of 3 covers y − 1 to y + 1 and a height of 4 covers y −
        // 2 to y + 1.
        for (int sy = y - kernelHeight / 2; sy < y - kernelHeight / 2 + kernelHeight; ++sy) {
          for (int sx = x - kernelWidth / 2; sx < x - kernelWidth / 2 + kernelWidth; ++sx) {
            if (sx >= 0 && sy >= 0 && sx < width && sy < height) sum += (source[sy * width + sx] >> (c * 8)) & 0xFFu;
          }
        }
        // Multiplying by a float reciprocal can land just beside the exact quotient, and
        // truncation then changes the byte. Exact equality with the filter depends on both sides
        // rounding alike.
        result |= (static_cast<uint32_t>(static_cast<int64_t>(sum * factor)) & 0xFFu) << (c * 8);
      }
      out[static_cast<size_t>(y) * width + x] = result;
    }
  }
  return out;
}

TEST(BoxFilterTest, EveryKernelShapeGivesTheDirectSumsOverItsBox) {
  // Unequal sides make a mix-up of width and height show in the results.
  constexpr int kWidth = 13;
  constexpr int kHeight = 9;
  std::vector<uint32_t> source(kWidth * kHeight);
  uint32_t seed = 12345u;
  for (uint32_t& pixel : source) {
    // Unsigned arithmetic wraps, so the fixed seed gives the same noise on each run.
    seed = seed * 1664525u + 1013904223u;
    pixel = seed;
  }
  // All zero on purpose: the explicit divisor replaces their sum. The 64 entries suit the largest
  // kernel, 8 × 8.
  const int weights[64] = {0};
  struct Case {
    int kernelWidth, kernelHeight;
    BoxFilterRect rect;
  };
  // The rectangles include single pixels and ones at the rim. For the 7 × 2 kernel at x = 12 the
  // box spans 9 to 15 and is clipped after 12.
  const Case cases[] = {{1, 1, {0, 12, 0, 8}}, {2, 3, {0, 12, 0, 8}}, {5, 5, {3, 9, 2, 6}},
                        {6, 4, {0, 0, 8, 8}},  {7, 2, {11, 12, 0, 3}}, {8, 8, {4, 4, 4, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kernelWidth) + "x" + std::to_string(c.kernelHeight));
    BoxFilterParams params;
    params.weights = weights;
    params.kernelWidth = c.kernelWidth;
    params.kernelHeight = c.kernelHeight;
    params.divisor = c.kernelWidth * c.kernelHeight;
    params.rect = c.rect;
    std::vector<uint32_t> pixels = source;
    BoxFilterPixels(pixels.data(), kWidth, kHeight, params);
    EXPECT_EQ(pixels, DirectBoxSums(source, kWidth, kHeight, c.kernelWidth, c.kernelHeight, c.rect,
                                    1.0f / static_cast<float>(params.divisor)));
  }
}

}  // namespace
