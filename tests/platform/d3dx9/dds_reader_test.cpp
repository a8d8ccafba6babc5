#include "platform/d3dx9/dds_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/d3d9/d3d9_format.h"
#include "platform/d3dx9/d3dx9.h"
#include "platform/d3dx9/d3dx9_pixels.h"
#include "tests/support/image_fixtures.h"

namespace {

std::string Words(std::initializer_list<uint32_t> words) {
  std::string out;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
  }
  return out;
}

std::vector<uint8_t> Decode(const DdsImage& image, size_t level = 0) {
  const DdsImage::Level& l = image.levels[level];
  std::vector<uint8_t> bgra(static_cast<size_t>(l.width) * l.height * 4);
  EXPECT_TRUE(D3DDecodePixels(image.format, l.bits, l.pitch, l.width, l.height, bgra.data()));
  return bgra;
}

TEST(DdsReaderTest, UncompressedFormatsAndMipLevels) {
  // 2 × 2 A8R8G8B8 then its 1 × 1 level.
  const std::string bytes = MakeDds("ARGB", 2, 2, 2, Words({0x80112233u, 0xFF445566u, 0, 0x01020304u, 0xAABBCCDDu}));
  DdsImage image;
  ASSERT_TRUE(ReadDds(bytes.data(), bytes.size(), 4096, &image));
  EXPECT_EQ(image.format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(image.mipLevels, 2u);
  ASSERT_EQ(image.levels.size(), 2u);
  EXPECT_EQ(image.levels[1].width, 1u);
  const std::vector<uint8_t> top = Decode(image);
  EXPECT_EQ(top[0], 0x33);  // blue
  EXPECT_EQ(top[3], 0x80);  // alpha
  const std::string opaque = MakeDds("XRGB", 1, 1, 1, Words({0x00112233u}));
  ASSERT_TRUE(ReadDds(opaque.data(), opaque.size(), 4096, &image));
  EXPECT_EQ(image.format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(Decode(image)[3], 255);
}

TEST(DdsReaderTest, CompressedBlocksDecode) {
  // DXT1: colour 0 pure red (0xF800), colour 1 pure blue (0x001F); every texel index 0 but the
  // second, which takes index 1.
  const std::string dxt1 = MakeDds("DXT1", 4, 4, 1, Words({0x001FF800u, 0x00000004u}));
  DdsImage image;
  ASSERT_TRUE(ReadDds(dxt1.data(), dxt1.size(), 4096, &image));
  std::vector<uint8_t> px = Decode(image);
  EXPECT_EQ(px[2], 255);  // texel 0 red
  EXPECT_EQ(px[4], 255);  // texel 1 blue
  EXPECT_EQ(px[7], 255);
  // c0 <= c1 selects three colours and transparent black at index 3.
  const std::string punch = MakeDds("DXT1", 4, 4, 1, Words({0xF800001Fu, 0x000000C0u}));
  ASSERT_TRUE(ReadDds(punch.data(), punch.size(), 4096, &image));
  px = Decode(image);
  EXPECT_EQ(px[3 * 4 + 3], 0);
  // DXT3: explicit 4-bit alpha, texel 0 alpha 0xF, texel 1 alpha 0x0.
  const std::string dxt3 = MakeDds("DXT3", 4, 4, 1, Words({0x0000000Fu, 0, 0x001FF800u, 0}));
  ASSERT_TRUE(ReadDds(dxt3.data(), dxt3.size(), 4096, &image));
  px = Decode(image);
  EXPECT_EQ(px[3], 255);
  EXPECT_EQ(px[7], 0);
  // DXT5: alpha endpoints 255 and 0, texel 0 index 0 (255), texel 1 index 1 (0), texel 2 index 2.
  std::string fixed = MakeDds("DXT5", 4, 4, 1, Words({0, 0, 0x001FF800u, 0}));
  fixed[128] = static_cast<char>(255);
  fixed[129] = 0;
  fixed[130] = static_cast<char>(0x08 | (2 << 6));  // indices: t0=0, t1=1, t2=2 (low bits)
  fixed[131] = 0;
  ASSERT_TRUE(ReadDds(fixed.data(), fixed.size(), 4096, &image));
  EXPECT_EQ(image.format, D3DFMT_DXT5);
  px = Decode(image);
  EXPECT_EQ(px[3], 255);
  EXPECT_EQ(px[7], 0);
  EXPECT_EQ(px[11], (6 * 255 + 1 * 0) / 7);
}

TEST(DdsReaderTest, CubeMapsNeedAllFaces) {
  const std::string faces(6 * 4, '\x7F');
  const std::string cube = MakeDds("XRGB", 1, 1, 1, faces, true);
  DdsImage image;
  ASSERT_TRUE(ReadDds(cube.data(), cube.size(), 4096, &image));
  EXPECT_TRUE(image.cubeMap);
  EXPECT_EQ(image.levels.size(), 6u);
  std::string oneFace = cube;
  oneFace[113] = 0x06;  // cube-map bit and the +X face only
  EXPECT_FALSE(ReadDds(oneFace.data(), oneFace.size(), 4096, &image));
}

// Headers whose sizes disagree with the bytes, impossible sizes and unknown formats are refused.
TEST(DdsReaderTest, BadHeadersAreRefused) {
  DdsImage image;
  const std::string good = MakeDds("ARGB", 4, 4, 1, std::string(64, '\0'));
  ASSERT_TRUE(ReadDds(good.data(), good.size(), 4096, &image));
  const std::string cases[] = {
      good.substr(0, good.size() - 1),                     // one byte short
      good.substr(0, 100),                                  // header cut
      MakeDds("ARGB", 4, 4, 3, std::string(64, '\0')),      // mip levels without their bytes
      MakeDds("ARGB", 0, 0, 1, ""),                         // 0 × 0
      MakeDds("ARGB", 65536, 65536, 1, std::string(64, '\0')),
      MakeDds("DXT2", 4, 4, 1, std::string(16, '\0')),      // a format we do not read
      MakeDds("ARGB", 4, 4, 40, std::string(64, '\0')),     // absurd level count
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(ReadDds(bytes.data(), bytes.size(), 16384, &image));
  D3DXIMAGE_INFO info;
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(cases[0].data(), static_cast<uint32_t>(cases[0].size()), &info),
            D3DXERR_INVALIDDATA);
}

// Random corruption of valid files of every format: refused or read, never out of bounds (the
// sanitizer build checks the reads).
TEST(DdsReaderTest, RandomCorruptionNeverReadsOutside) {
  std::mt19937 random(1234);
  const std::string sources[] = {MakeDds("ARGB", 8, 8, 4, std::string(256 + 64 + 16 + 4, '\x11')),
                                 MakeDds("DXT1", 8, 8, 1, std::string(32, '\x22')),
                                 MakeDds("DXT5", 8, 8, 2, std::string(64 + 16, '\x33')),
                                 MakeDds("XRGB", 2, 2, 1, std::string(6 * 16, '\x44'), true)};
  for (int round = 0; round < 4000; ++round) {
    std::string bytes = sources[round % 4];
    const int flips = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
    if (random() % 4 == 0) bytes.resize(random() % bytes.size());
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());  // exact size for the sanitizer
    DdsImage image;
    if (!ReadDds(copy.data(), copy.size(), 64, &image)) continue;
    for (size_t level = 0; level < image.levels.size(); ++level) Decode(image, level);
  }
}

TEST(D3DXPixelsTest, BoxFilterAveragesFootprints) {
  BgraImage source;
  source.width = 4;
  source.height = 2;
  for (int i = 0; i < 8; ++i) {
    for (int c = 0; c < 4; ++c) source.pixels.push_back(static_cast<uint8_t>(i * 10));
  }
  const BgraImage half = ResampleImage(source, 2, 1, D3DX_FILTER_BOX);
  // Pixels 0, 1, 4, 5 average to 25; pixels 2, 3, 6, 7 to 45.
  EXPECT_EQ(half.pixels[0], 25);
  EXPECT_EQ(half.pixels[4], 45);
  const BgraImage point = ResampleImage(source, 2, 1, D3DX_FILTER_POINT);
  EXPECT_EQ(point.pixels[4], 20);
}

}  // namespace
