/*
 * Builds cursor, icon and animated cursor files in memory and checks what ReadCursorFile makes of
 * them. A file that reads well yields frames, with top-row-first pixels and a hot spot, and for an
 * animation also steps that point into those frames by index; a still cursor has no steps. A file
 * that is refused leaves both lists empty and returns a reason. The last test damages valid files
 * at random and checks that whatever still reads is consistent.
 */
#include "platform/win32/cursor_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/image_fixtures.h"

namespace {

using win32::CursorFile;
using win32::CursorFileError;

CursorFileError Read(const std::string& bytes, CursorFile* out) {
  return win32::ReadCursorFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

// A 3 × 2 picture whose every pixel differs, so a flipped or shifted row shows.
const std::vector<uint32_t> kPicture = {0xFF102030u, 0x80405060u, 0x00000000u,
                                        0xFFFF0000u, 0xFF00FF00u, 0x400000FFu};

TEST(CursorFileTest, A32BitImageKeepsItsPixelsTopRowFirstAndItsHotSpot) {
  // The pixels carry their own alpha, so the result must be the same with or without a mask behind
  // them.
  for (bool withMask : {true, false}) {
    CursorFile file;
    const std::string bytes = MakeCursorFile({{3, 2, 2, 1, MakeCursorDib(3, 2, kPicture, withMask)}});
    ASSERT_EQ(Read(bytes, &file), CursorFileError::kNone) << withMask;
    ASSERT_EQ(file.frames.size(), 1u);
    EXPECT_TRUE(file.steps.empty());
    const win32::CursorImage& image = file.frames[0];
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.hotX, 2);
    EXPECT_EQ(image.hotY, 1);
    EXPECT_EQ(image.pixels, kPicture);
  }
}

TEST(CursorFileTest, AWrittenCursorReadsBackWithItsPixelsAndHotSpot) {
  const win32::CursorImage image{3, 2, 2, 1, kPicture};
  const std::vector<uint8_t> bytes = win32::WriteCursorFile(image);
  CursorFile file;
  ASSERT_EQ(win32::ReadCursorFile(bytes.data(), bytes.size(), &file), CursorFileError::kNone);
  ASSERT_EQ(file.frames.size(), 1u);
  EXPECT_EQ(file.frames[0].width, 3);
  EXPECT_EQ(file.frames[0].height, 2);
  EXPECT_EQ(file.frames[0].hotX, 2);
  EXPECT_EQ(file.frames[0].hotY, 1);
  EXPECT_EQ(file.frames[0].pixels, kPicture);
  // Sizes no cursor file can hold, and pixels that do not fill the image, write nothing.
  EXPECT_TRUE(win32::WriteCursorFile({win32::kMaxCursorSide + 1, 1, 0, 0,
                                      std::vector<uint32_t>(win32::kMaxCursorSide + 1)})
                  .empty());
  EXPECT_TRUE(win32::WriteCursorFile({3, 2, 0, 0, {1, 2, 3}}).empty());
}

TEST(CursorFileTest, A32BitImageWithoutAlphaIsDrawnThroughItsMask) {
  // Old 32-bit cursors leave alpha at zero; the mask then says what is transparent.
  std::string dib = MakeMonochromeDib(2, 1, {0, 0}, {0, 1});
  CursorFile file;
  std::string opaque = MakeCursorDib(2, 1, {0x00112233u, 0x00445566u}, false);
  // The 1-bit file's mask rows (one padded row) follow the colour rows of the 32-bit image.
  opaque += dib.substr(dib.size() - 4);
  // One mask row takes one bit per pixel, padded to 4 bytes. Its bits 0 and 1 make the first pixel
  // opaque, 0xFF112233, and the second fully transparent, where the colour is dropped as well.
  ASSERT_EQ(Read(MakeCursorFile({{2, 1, 0, 0, opaque}}), &file), CursorFileError::kNone);
  EXPECT_EQ(file.frames[0].pixels, (std::vector<uint32_t>{0xFF112233u, 0x00000000u}));
}

TEST(CursorFileTest, MonochromePixelsFollowTheirColourAndMaskBits) {
  // colour 0 / mask 0: black; 1 / 0: white; 0 / 1: transparent; 1 / 1: inverts, shown black.
  CursorFile file;
  const std::string dib = MakeMonochromeDib(4, 1, {0, 1, 0, 1}, {0, 0, 1, 1});
  ASSERT_EQ(Read(MakeCursorFile({{4, 1, 0, 0, dib}}), &file), CursorFileError::kNone);
  EXPECT_EQ(file.frames[0].pixels, (std::vector<uint32_t>{0xFF000000u, 0xFFFFFFFFu, 0u, 0xFF000000u}));
}

TEST(CursorFileTest, APngImageInsideTheDirectoryIsDecoded) {
  CursorFile file;
  const std::string png = EncodeImage("png", 3, 2, kPicture);
  ASSERT_EQ(Read(MakeCursorFile({{3, 2, 1, 0, png}}), &file), CursorFileError::kNone);
  EXPECT_EQ(file.frames[0].pixels, kPicture);
  EXPECT_EQ(file.frames[0].hotX, 1);
}

TEST(CursorFileTest, TheImageNearestTheStandardSizeIsTakenThenTheOneWithMoreBits) {
  auto solid = [](uint32_t side, uint32_t colour) {
    return CursorImageRecord{side, side, 0, 0, MakeCursorDib(side, side, std::vector<uint32_t>(side * side, colour))};
  };
  CursorFile file;
  // Sides 16 and 48 are both 16 away from 32 and 30 is only 2 away, so neither the first nor the
  // largest entry wins.
  ASSERT_EQ(Read(MakeCursorFile({solid(16, 0xFF000001u), solid(48, 0xFF000002u), solid(30, 0xFF000003u)}), &file),
            CursorFileError::kNone);
  EXPECT_EQ(file.frames[0].width, 30);

  const std::vector<uint8_t> zeros(32 * 32, 0);
  const CursorImageRecord mono{32, 32, 0, 0, MakeMonochromeDib(32, 32, zeros, zeros)};
  // Both images are 32 pixels wide, so the bit depth decides. The 1-bit one comes first and would
  // give opaque black, which shows that directory order does not settle the tie.
  ASSERT_EQ(Read(MakeCursorFile({mono, solid(32, 0xFF0000FFu)}), &file), CursorFileError::kNone);
  EXPECT_EQ(file.frames[0].pixels[0], 0xFF0000FFu);
}

TEST(CursorFileTest, AnIconHasItsHotSpotAtTheCorner) {
  CursorFile file;
  CursorImageRecord image{3, 2, 2, 1, MakeCursorDib(3, 2, kPicture)};
  // Type 1 marks an icon, whose directory uses the hot spot fields for planes and bit count; the 2
  // and 1 stored there must not be taken as a position.
  ASSERT_EQ(Read(MakeCursorFile({image}, 1), &file), CursorFileError::kNone);
  EXPECT_EQ(file.frames[0].hotX, 0);
  EXPECT_EQ(file.frames[0].hotY, 0);
}

TEST(CursorFileTest, AnAnimatedCursorHasItsFramesAndItsStepsInJiffies) {
  const std::vector<std::string> frames = {MakeSolidCursorFile(4, 0xFFFF0000u, 1, 1),
                                           MakeSolidCursorFile(4, 0xFF00FF00u, 2, 2)};
  CursorFile file;
  // With no rates or sequence each frame gets one step of the default rate: 6 jiffies of 1/60 s
  // are 0.1 s.
  ASSERT_EQ(Read(MakeAniFile(frames, 6, {}, {}), &file), CursorFileError::kNone);
  ASSERT_EQ(file.frames.size(), 2u);
  EXPECT_EQ(file.frames[1].pixels[0], 0xFF00FF00u);
  EXPECT_EQ(file.frames[1].hotX, 2);
  ASSERT_EQ(file.steps.size(), 2u);
  EXPECT_EQ(file.steps[1].frame, 1);
  EXPECT_FLOAT_EQ(file.steps[0].seconds, 0.1f);

  // A sequence and rates of their own; a rate of 0 lasts one jiffy.
  ASSERT_EQ(Read(MakeAniFile(frames, 6, {30, 0, 12}, {1, 0, 1}), &file), CursorFileError::kNone);
  // The second read replaces the earlier result, so there are 3 steps and not 5. The sequence
  // shows frame 1 twice, and the rates 30, 0 and 12 become 0.5, 1/60 and 0.2 s.
  ASSERT_EQ(file.steps.size(), 3u);
  EXPECT_EQ(file.steps[0].frame, 1);
  EXPECT_EQ(file.steps[1].frame, 0);
  EXPECT_FLOAT_EQ(file.steps[0].seconds, 0.5f);
  EXPECT_FLOAT_EQ(file.steps[1].seconds, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(file.steps[2].seconds, 0.2f);
}

struct BrokenCase {
  const char* what;
  std::string bytes;
  CursorFileError error;
};

// Overwrites four bytes with the value, lowest byte first, in a copy, so the source can serve
// further cases. The offset must leave four bytes within the string.
std::string WithWord(std::string bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

TEST(CursorFileTest, DamagedFilesAreRefusedWithTheirReason) {
  const std::string good = MakeSolidCursorFile(4, 0xFFFFFFFFu, 0, 0);
  const std::string frame = MakeSolidCursorFile(2, 0xFFFFFFFFu, 0, 0);
  // The word at 12 holds planes and bits per pixel: 0x00100001 is stored as 01 00 10 00, one plane
  // and 16 bits.
  const std::string dib16 = WithWord(MakeCursorDib(2, 2, std::vector<uint32_t>(4, 0)), 12, 0x00100001u);
  const std::string rle = WithWord(MakeCursorDib(2, 2, std::vector<uint32_t>(4, 0)), 16, 1);
  const std::string zeroWidth = WithWord(MakeCursorDib(2, 2, std::vector<uint32_t>(4, 0)), 4, 0);
  // A cursor bitmap's height counts the colour and mask rows together, so 1026 stands for 513
  // rows.
  const std::string tall = WithWord(MakeCursorDib(2, 2, std::vector<uint32_t>(4, 0)), 8, 1026);
  const std::vector<uint8_t> bits(4, 0);
  // 40 header bytes and two palette entries make 48, and two padded colour rows add 8; the cut
  // falls exactly where the mask begins.
  const std::string monoNoMask = MakeMonochromeDib(2, 2, bits, bits).substr(0, 48 + 8);
  // The cursor offsets follow from a 6-byte file header and a 16-byte entry: cutting at 20 splits
  // the entry, and 18 is where the entry keeps its data offset. Near the top of 32 bits, that
  // offset plus the size would wrap round to a small number and seem to fit. In the animated file,
  // 24 holds the frame count, so 2 claims a frame that is not there, and 52 holds the flags, where
  // 0 means raw frames.
  const std::vector<BrokenCase> cases = {
      {"empty", "", CursorFileError::kTruncated},
      {"short header", good.substr(0, 5), CursorFileError::kTruncated},
      {"bitmap file", "BM" + good.substr(2), CursorFileError::kNotACursor},
      {"no images", good.substr(0, 4) + std::string(2, '\0'), CursorFileError::kNotACursor},
      {"entries past the end", good.substr(0, 20), CursorFileError::kTruncated},
      {"image past the end", good.substr(0, good.size() - 1), CursorFileError::kTruncated},
      {"offset wraps", WithWord(good, 18, 0xFFFFFFF0u), CursorFileError::kTruncated},
      {"16-bit pixels", MakeCursorFile({{2, 2, 0, 0, dib16}}), CursorFileError::kBadImage},
      {"compressed", MakeCursorFile({{2, 2, 0, 0, rle}}), CursorFileError::kUnsupported},
      {"zero width", MakeCursorFile({{2, 2, 0, 0, zeroWidth}}), CursorFileError::kBadImage},
      {"taller than 256", MakeCursorFile({{2, 2, 0, 0, tall}}), CursorFileError::kBadImage},
      {"1-bit without mask", MakeCursorFile({{2, 2, 0, 0, monoNoMask}}), CursorFileError::kTruncated},
      {"png that is not", MakeCursorFile({{2, 2, 0, 0, EncodeImage("png", 2, 2, std::vector<uint32_t>(4)).substr(0, 20)}}),
       CursorFileError::kBadImage},
      {"ani without header", WithWord(MakeAniFile({frame}, 1, {}, {}), 12, 0x78787878u), CursorFileError::kTruncated},
      {"ani frame missing", MakeAniFile({frame}, 1, {}, {0, 0}).replace(24, 4, "\x02\0\0\0", 4),
       CursorFileError::kTruncated},
      {"ani sequence past the frames", MakeAniFile({frame}, 1, {}, {0, 1}), CursorFileError::kBadImage},
      {"ani rates too short", MakeAniFile({frame, frame}, 1, {4}, {}), CursorFileError::kTruncated},
      {"ani raw frames", WithWord(MakeAniFile({frame}, 1, {}, {}), 52, 0), CursorFileError::kUnsupported},
      {"ani chunk past the end", MakeAniFile({frame}, 1, {}, {}).substr(0, 60), CursorFileError::kTruncated},
  };
  for (const BrokenCase& c : cases) {
    CursorFile file;
    // A leftover frame goes in beforehand, so the check below fails if a refused read does not
    // clear the output.
    file.frames.resize(1);
    EXPECT_EQ(Read(c.bytes, &file), c.error) << c.what;
    EXPECT_TRUE(file.frames.empty() && file.steps.empty()) << c.what;
  }
  EXPECT_STREQ(win32::DescribeCursorFileError(CursorFileError::kTruncated),
               "the file ends before the data it describes");
}

TEST(CursorFileTest, RandomCorruptionNeverReadsOutsideTheData) {
  const std::vector<std::string> seeds = {
      MakeSolidCursorFile(8, 0xFF00FF00u, 1, 1),
      MakeCursorFile({{4, 1, 0, 0, MakeMonochromeDib(4, 1, {0, 1, 0, 1}, {0, 0, 1, 1})}}),
      MakeAniFile({MakeSolidCursorFile(2, 0xFFFFFFFFu, 0, 0), MakeSolidCursorFile(2, 0xFF000000u, 0, 0)}, 3, {1, 2},
                  {1, 0})};
  std::mt19937 random(44);
  for (const std::string& seed : seeds) {
    for (int round = 0; round < 400; ++round) {
      std::string bytes = seed;
      const int flips = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
      // Every fifth round is also cut short, to anything from 0 to one byte less than the full
      // size.
      if (round % 5 == 0) bytes.resize(random() % bytes.size());
      // Copied to a buffer of exactly its size, so the sanitizers catch a read past the end.
      std::vector<uint8_t> exact(bytes.begin(), bytes.end());
      CursorFile file;
      const CursorFileError error = win32::ReadCursorFile(exact.data(), exact.size(), &file);
      if (error != CursorFileError::kNone) continue;
      // A damaged file may still read; its parts must then agree, with as many pixels as the size
      // says and the hot spot inside the image.
      for (const win32::CursorImage& image : file.frames) {
        EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height);
        EXPECT_LT(image.hotX, image.width);
        EXPECT_LT(image.hotY, image.height);
      }
      for (const win32::CursorStep& step : file.steps) EXPECT_LT(static_cast<size_t>(step.frame), file.frames.size());
    }
  }
}

}  // namespace
