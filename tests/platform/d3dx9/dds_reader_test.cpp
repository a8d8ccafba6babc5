/*
 * Builds DDS files in memory, reads them with ReadDds and compares the decoded pixels, the
 * reported image facts or the logged refusals with values worked out by hand. Words and Bytes make
 * the payload, MakeDds puts a header in front of it, ReadDds fills a DdsImage, and Decode turns
 * one of its levels into B, G, R, A bytes. Some files also go through
 * D3DXGetImageInfoFromFileInMemory, which has to agree with the reader. The refusal tests share a
 * global list that a process-wide log function fills, so their fixture installs and removes that
 * function around each test. The last test feeds ResampleImage directly and uses no DDS file.
 */
#include "platform/d3dx9/dds_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/d3d9/d3d9_format.h"
#include "platform/d3dx9/d3dx9.h"
#include "platform/d3d9/d3d9_log.h"
#include "platform/d3dx9/d3dx9_pixels.h"
#include "tests/support/image_fixtures.h"

namespace {

// Writes the words low byte first, whatever the host's byte order. 0x80112233 becomes 33 22 11 80,
// which is blue, green, red, alpha in an A8R8G8B8 pixel.
std::string Words(std::initializer_list<uint32_t> words) {
  std::string out;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
  }
  return out;
}

// The level index is not checked, so a caller must first know that the read succeeded and that the
// level exists. The result has no row padding: pixel i starts at byte 4 * i. A failed decode is
// recorded with EXPECT because ASSERT cannot be used in a function that returns a value; the
// buffer is returned all the same.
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
  // The unused top byte is 0 here, so an alpha of 255 shows that it is ignored and not passed on
  // as transparency.
  const std::string opaque = MakeDds("XRGB", 1, 1, 1, Words({0x00112233u}));
  ASSERT_TRUE(ReadDds(opaque.data(), opaque.size(), 4096, &image));
  EXPECT_EQ(image.format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(Decode(image)[3], 255);
}

// Built from a range, so zero bytes count towards the length; a string made from a plain literal
// would end at the first 0x00.
std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// One stored pixel of a layout and the B, G, R, A bytes it stands for.
struct Sample {
  // Its length is the layout's bytes per pixel, as levels are made by joining these strings
  // without padding.
  std::string stored;
  std::array<uint8_t, 4> bgra;
};

// The layouts as writers such as ImageMagick and D3DX store them, each with pixels whose meaning
// is worked out by hand.
struct LayoutCase {
  const char* name;
  // Flags, bit count, then the red, green, blue and alpha masks, the order in which the refusal
  // messages below print them.
  DdsPixelFormat header;
  D3DFORMAT format;
  std::vector<Sample> samples;
};

// Narrow channels widen by repeating their top bits. Bytes 10 84 are the R5G6B5 word 0x8410, with
// red 16, green 32 and blue 16: 16 gives 128 + 4 = 132, and 32 gives 128 + 2 = 130. In A4R4G4B4 an
// alpha of 8 becomes 0x88 = 136. A layout without alpha decodes as opaque: the bytes 00 7C have
// alpha 0 as A1R5G5B5 but 255 as X1R5G5B5. A8 has no colour and decodes to black.
const LayoutCase kLayoutCases[] = {
    {"A8R8G8B8", {0x41, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, D3DFMT_A8R8G8B8,
     {{Bytes({0x10, 0x20, 0x30, 0x40}), {0x10, 0x20, 0x30, 0x40}},
      {Bytes({0xFF, 0x00, 0x80, 0xC0}), {0xFF, 0x00, 0x80, 0xC0}}}},
    // The alpha mask of the alpha variant left in place, without the flag that makes it count.
    {"X8R8G8B8", {0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, D3DFMT_X8R8G8B8,
     {{Bytes({0x10, 0x20, 0x30, 0x40}), {0x10, 0x20, 0x30, 0xFF}},
      {Bytes({0xFF, 0x00, 0x80, 0x00}), {0xFF, 0x00, 0x80, 0xFF}}}},
    {"A8B8G8R8", {0x41, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000}, D3DFMT_A8B8G8R8,
     {{Bytes({0x10, 0x20, 0x30, 0x40}), {0x30, 0x20, 0x10, 0x40}},
      {Bytes({0xFF, 0x00, 0x80, 0xC0}), {0x80, 0x00, 0xFF, 0xC0}}}},
    {"X8B8G8R8", {0x40, 32, 0xFF, 0xFF00, 0xFF0000, 0}, D3DFMT_X8B8G8R8,
     {{Bytes({0x10, 0x20, 0x30, 0x40}), {0x30, 0x20, 0x10, 0xFF}},
      {Bytes({0xFF, 0x00, 0x80, 0x00}), {0x80, 0x00, 0xFF, 0xFF}}}},
    {"R8G8B8", {0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0}, D3DFMT_R8G8B8,
     {{Bytes({0x10, 0x20, 0x30}), {0x10, 0x20, 0x30, 0xFF}},
      {Bytes({0xFF, 0x00, 0x80}), {0xFF, 0x00, 0x80, 0xFF}},
      {Bytes({0x00, 0x00, 0x00}), {0x00, 0x00, 0x00, 0xFF}}}},
    {"R5G6B5", {0x40, 16, 0xF800, 0x7E0, 0x1F, 0}, D3DFMT_R5G6B5,
     {{Bytes({0x00, 0xF8}), {0, 0, 255, 255}},
      {Bytes({0xE0, 0x07}), {0, 255, 0, 255}},
      {Bytes({0x1F, 0x00}), {255, 0, 0, 255}},
      {Bytes({0x10, 0x84}), {132, 130, 132, 255}}}},  // 16, 32, 16: the top bits repeated below
    {"A1R5G5B5", {0x41, 16, 0x7C00, 0x3E0, 0x1F, 0x8000}, D3DFMT_A1R5G5B5,
     {{Bytes({0x00, 0x7C}), {0, 0, 255, 0}},
      {Bytes({0x1F, 0x80}), {255, 0, 0, 255}},
      {Bytes({0xE0, 0x83}), {0, 255, 0, 255}}}},
    {"X1R5G5B5", {0x40, 16, 0x7C00, 0x3E0, 0x1F, 0}, D3DFMT_X1R5G5B5,
     {{Bytes({0x00, 0x7C}), {0, 0, 255, 255}}, {Bytes({0x1F, 0x80}), {255, 0, 0, 255}}}},
    {"A4R4G4B4", {0x41, 16, 0xF00, 0xF0, 0xF, 0xF000}, D3DFMT_A4R4G4B4,
     {{Bytes({0x00, 0x8F}), {0, 0, 255, 136}},
      {Bytes({0xF0, 0x00}), {0, 255, 0, 0}},
      {Bytes({0x0F, 0xF0}), {255, 0, 0, 255}}}},
    {"A8", {0x2, 8, 0, 0, 0, 0xFF}, D3DFMT_A8,
     {{Bytes({0x80}), {0, 0, 0, 0x80}}, {Bytes({0xFF}), {0, 0, 0, 0xFF}}}},
    {"L8", {0x20000, 8, 0xFF, 0, 0, 0}, D3DFMT_L8,
     {{Bytes({0x80}), {0x80, 0x80, 0x80, 0xFF}}, {Bytes({0x00}), {0, 0, 0, 0xFF}},
      {Bytes({0xFF}), {0xFF, 0xFF, 0xFF, 0xFF}}}},
    {"A8L8", {0x20001, 16, 0xFF, 0, 0, 0xFF00}, D3DFMT_A8L8,
     {{Bytes({0x40, 0x80}), {0x40, 0x40, 0x40, 0x80}}, {Bytes({0xFF, 0x00}), {0xFF, 0xFF, 0xFF, 0}}}},
};

// Pixel i of level l holds sample (i + l) mod n, so that neighbours and levels differ.
const Sample& SampleAt(const LayoutCase& c, size_t level, size_t pixel) {
  // A case needs at least one sample, or the remainder divides by zero, and at least two for
  // neighbours to differ. With two samples, level 1 starts at sample 1.
  return c.samples[(pixel + level) % c.samples.size()];
}

TEST(DdsReaderTest, EveryUncompressedLayoutKeepsEveryLevelPixelForPixel) {
  // Both sides halve from level to level and stop at 1. The narrow levels also test the row pitch:
  // a 24-bit row of one pixel takes 3 bytes, so a reader that rounded rows up to 4 would expect
  // more bytes than the file has.
  const uint32_t sizes[3][2] = {{4, 2}, {2, 1}, {1, 1}};
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    std::string levels;
    for (size_t level = 0; level < 3; ++level) {
      for (size_t i = 0; i < sizes[level][0] * sizes[level][1]; ++i) levels += SampleAt(c, level, i).stored;
    }
    const std::string file = MakeDds(c.header, 4, 2, 3, levels);
    DdsImage image;
    ASSERT_TRUE(ReadDds(file.data(), file.size(), 4096, &image));
    EXPECT_EQ(image.format, c.format);
    EXPECT_EQ(image.mipLevels, 3u);
    ASSERT_EQ(image.levels.size(), 3u);
    for (size_t level = 0; level < 3; ++level) {
      EXPECT_EQ(image.levels[level].width, sizes[level][0]);
      EXPECT_EQ(image.levels[level].height, sizes[level][1]);
      const std::vector<uint8_t> bgra = Decode(image, level);
      for (size_t i = 0; i < bgra.size() / 4; ++i) {
        const std::array<uint8_t, 4> pixel = {bgra[4 * i], bgra[4 * i + 1], bgra[4 * i + 2], bgra[4 * i + 3]};
        EXPECT_EQ(pixel, SampleAt(c, level, i).bgra) << "level " << level << ", pixel " << i;
      }
    }
    // The same file through the D3DX entry point, which reports the size of the top level and the
    // count of all levels.
    D3DXIMAGE_INFO info;
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(file.data(), static_cast<uint32_t>(file.size()), &info), D3D_OK);
    EXPECT_EQ(info.Format, c.format);
    EXPECT_EQ(info.MipLevels, 3u);
    EXPECT_EQ(info.Width, 4u);
    EXPECT_EQ(info.Height, 2u);
  }
}

std::vector<std::string> g_reported;
// The function has no parameter for a context, hence the global list. Each line is copied into a
// string, so the caller's text need not outlive the call.
void Report(const char* line) { g_reported.push_back(line); }

// The image helpers' error function is process-wide: installed for each test, removed after.
class DdsRefusalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reported.clear();
    D3DSetErrorLog(&Report);
  }
  void TearDown() override {
    D3DSetErrorLog(nullptr);
    g_reported.clear();
  }
};

TEST_F(DdsRefusalTest, UnknownLayoutsAreReportedWithTheirBitCountAndMasks) {
  const struct {
    DdsPixelFormat header;
    const char* line;
  } cases[] = {
      {{0x40, 16, 0xF00, 0xF0, 0xF, 0},
       "DDS pixel layout not supported: flags 0x40, 16 bits, masks R 0xF00 G 0xF0 B 0xF A 0x0"},
      {{0x41, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000},
       "DDS pixel layout not supported: flags 0x41, 32 bits, masks R 0x3FF00000 G 0xFFC00 B 0x3FF "
       "A 0xC0000000"},
      {{0x20, 8, 0, 0, 0, 0},  // palette indices
       "DDS pixel layout not supported: flags 0x20, 8 bits, masks R 0x0 G 0x0 B 0x0 A 0x0"},
      {{0x40, 16, 0xFF0000, 0xFF00, 0xFF, 0},
       "DDS pixel layout not supported: flags 0x40, 16 bits, masks R 0xFF0000 G 0xFF00 B 0xFF A 0x0"},
  };
  for (const auto& c : cases) {
    g_reported.clear();
    // 16 bytes are enough for 2 × 2 pixels at 32 bits, the widest case here, so the pixel data is
    // never too short and the layout alone is at fault.
    const std::string file = MakeDds(c.header, 2, 2, 1, std::string(16, '\0'));
    DdsImage image;
    EXPECT_FALSE(ReadDds(file.data(), file.size(), 4096, &image)) << c.line;
    // Comparing the whole list also catches a refusal that is logged twice or not at all.
    EXPECT_EQ(g_reported, std::vector<std::string>{c.line});
  }
  g_reported.clear();
  // A four-character code is refused with a message of its own. Its number is the text read low
  // byte first: D is 0x44, X 0x58, T 0x54 and 2 is 0x32.
  const std::string dxt2 = MakeDds("DXT2", 4, 4, 1, std::string(16, '\0'));
  D3DXIMAGE_INFO info;
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(dxt2.data(), static_cast<uint32_t>(dxt2.size()), &info),
            D3DXERR_INVALIDDATA);
  EXPECT_EQ(g_reported, std::vector<std::string>{"DDS compression \"DXT2\" (0x32545844) is not supported"});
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
  // The payload starts at byte 128, after the 4-byte magic and the 124-byte header. Two alpha
  // endpoints come first, then three-bit indices from byte 130.
  fixed[128] = static_cast<char>(255);
  fixed[129] = 0;
  fixed[130] = static_cast<char>(0x08 | (2 << 6));  // indices: t0=0, t1=1, t2=2 (low bits)
  // Texel 2's index straddles two bytes: its low two bits end byte 130 and its top bit starts this
  // one, so this must be 0 for the index to stay 2.
  fixed[131] = 0;
  ASSERT_TRUE(ReadDds(fixed.data(), fixed.size(), 4096, &image));
  EXPECT_EQ(image.format, D3DFMT_DXT5);
  px = Decode(image);
  EXPECT_EQ(px[3], 255);
  EXPECT_EQ(px[7], 0);
  // The first endpoint is the larger, which selects six blended steps between the two. Index 2 is
  // 1530 / 7, cut to 218.
  EXPECT_EQ(px[11], (6 * 255 + 1 * 0) / 7);
}

TEST(DdsReaderTest, CubeMapsNeedAllFaces) {
  const std::string faces(6 * 4, '\x7F');
  const std::string cube = MakeDds("XRGB", 1, 1, 1, faces, true);
  DdsImage image;
  ASSERT_TRUE(ReadDds(cube.data(), cube.size(), 4096, &image));
  EXPECT_TRUE(image.cubeMap);
  // One level for each face, as the file has a single mip level.
  EXPECT_EQ(image.levels.size(), 6u);
  std::string oneFace = cube;
  // The bytes of all six faces stay in the file, so the refusal comes from the face flags and not
  // from a short payload.
  oneFace[113] = 0x06;  // cube-map bit and the +X face only
  EXPECT_FALSE(ReadDds(oneFace.data(), oneFace.size(), 4096, &image));
}

// Headers whose sizes disagree with the bytes, impossible sizes and unknown formats are refused.
TEST(DdsReaderTest, BadHeadersAreRefused) {
  DdsImage image;
  // 4 × 4 pixels of 4 bytes are exactly 64. Accepting this file first shows that the refusals
  // below come from what each case changes.
  const std::string good = MakeDds("ARGB", 4, 4, 1, std::string(64, '\0'));
  ASSERT_TRUE(ReadDds(good.data(), good.size(), 4096, &image));
  // Three levels from 4 × 4 need 64 + 16 + 4 = 84 bytes, not 64. The size 65536 × 65536 × 4 is
  // 2^34, which wraps to 0 in 32 bits and would then seem to fit any file. A 4 × 4 image has only
  // three levels down to 1 × 1, so 40 cannot be real.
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
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(1234);
  // Each payload has exactly the size its header calls for, so the files are valid until bytes are
  // changed: DXT1 at 8 × 8, for example, is four blocks of 8 bytes.
  const std::string sources[] = {MakeDds("ARGB", 8, 8, 4, std::string(256 + 64 + 16 + 4, '\x11')),
                                 MakeDds("DXT1", 8, 8, 1, std::string(32, '\x22')),
                                 MakeDds("DXT5", 8, 8, 2, std::string(64 + 16, '\x33')),
                                 MakeDds("XRGB", 2, 2, 1, std::string(6 * 16, '\x44'), true)};
  for (int round = 0; round < 4000; ++round) {
    std::string bytes = sources[round % 4];
    const int flips = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
    // About one file in four is also cut to a random shorter length, which may be 0.
    if (random() % 4 == 0) bytes.resize(random() % bytes.size());
    // A string keeps a terminator after its last byte, so a read one past the end of it could go
    // unnoticed.
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());  // exact size for the sanitizer
    DdsImage image;
    if (!ReadDds(copy.data(), copy.size(), 64, &image)) continue;
    // An accepted file must also decode at every level, since a wrong pointer, pitch or size in a
    // level shows only when its pixels are read.
    for (size_t level = 0; level < image.levels.size(); ++level) Decode(image, level);
  }
}

TEST(D3DXPixelsTest, BoxFilterAveragesFootprints) {
  BgraImage source;
  source.width = 4;
  source.height = 2;
  // All four channels of pixel i hold i * 10, so the rows are 0, 10, 20, 30 and 40, 50, 60, 70.
  for (int i = 0; i < 8; ++i) {
    for (int c = 0; c < 4; ++c) source.pixels.push_back(static_cast<uint8_t>(i * 10));
  }
  const BgraImage half = ResampleImage(source, 2, 1, D3DX_FILTER_BOX);
  // Pixels 0, 1, 4, 5 average to 25; pixels 2, 3, 6, 7 to 45.
  EXPECT_EQ(half.pixels[0], 25);
  EXPECT_EQ(half.pixels[4], 45);
  // Point filtering takes a single source pixel: the second output pixel is source pixel 2, with
  // value 20, where the box gave 45.
  const BgraImage point = ResampleImage(source, 2, 1, D3DX_FILTER_POINT);
  EXPECT_EQ(point.pixels[4], 20);
}

}  // namespace
