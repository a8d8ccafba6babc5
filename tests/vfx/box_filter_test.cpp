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
  for (const auto& [x, y] : white) pixels[static_cast<size_t>(y) * kSize + x] = kWhite;
  return pixels;
}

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

TEST(BoxFilterTest, AThreeByThreeBoxOfOnesAveragesAndDarkensTheRim) {
  // Interior pixels average nine; an edge sums six and a corner four, still divided by nine.
  EXPECT_EQ(Filtered(Image(Rows(5, std::vector<uint32_t>(5, 90))), Params(kOnes3x3, 3, 0)),
            Image({{40, 60, 60, 60, 40},
                   {60, 90, 90, 90, 60},
                   {60, 90, 90, 90, 60},
                   {60, 90, 90, 90, 60},
                   {40, 60, 60, 60, 40}}));
}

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

TEST(BoxFilterTest, AnImageCacheIsFilteredThroughItsPixels) {
  FakePixelCache cache(kSize, kSize);
  cache.pixels = Dots({{2, 2}});
  EXPECT_TRUE(BoxFilterImage(&cache, kOnes3x3, 3, 3, 1, nullptr));
  EXPECT_EQ(cache.calls, 1);
  EXPECT_EQ(cache.pixels, Filtered(Dots({{2, 2}}), Params(kOnes3x3, 3, 1)));

  cache.pixels = Dots({{2, 2}});
  const BoxFilterRect rect{2, 2, 2, 2};
  EXPECT_TRUE(BoxFilterImage(&cache, kOnes3x3, 3, 3, 9, &rect));
  std::vector<uint32_t> expected = Dots({});
  expected[2 * kSize + 2] = Grey(28);
  EXPECT_EQ(cache.pixels, expected);
}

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

}  // namespace
