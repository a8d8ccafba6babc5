/*
 * Checks how glyph bitmaps become 4-bit-per-channel texels and how a glyph texture is created,
 * locked, written, unlocked, read back and bound. The conversion and missing-maker tests need no
 * device; the others run on the fixture's real one and are skipped without a display. Writes go
 * through the texture's own lock, and results are read only after unlocking, because the reading
 * helper locks level 0 itself.
 */
#include "graphics/dx9/dx9_glyph_texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/log_capture.h"

namespace {

TEST(GlyphTexelTest, WordsBecomeFourBitTexels) {
  const std::pair<uint16_t, uint16_t> cases[] = {
      {0xF0F0, 0xFFFF},  // opaque white
      {0xF000, 0xF000},  // opaque black
      {0x00F0, 0x0FFF},  // white, fully transparent
      {0x8040, 0x8444},
      {0x0F0F, 0x0000},  // the low four bits of each byte are dropped
  };
  // The high byte gives alpha and the low byte the grey level, each cut to its top four bits:
  // 0x8040 gives alpha 8 and grey 4, and the grey is repeated for red, green and blue, making
  // 0x8444.
  for (const auto& [word, texel] : cases) EXPECT_EQ(GlyphTexel(word), texel) << std::hex << word;
}

TEST(GlyphTextureMakerTest, WithoutAMakerTheRendererMakesNoFontsAndSaysSoOnce) {
  // The maker is shared by the whole process, so this holds only while nothing linked into the
  // test program has installed one.
  ASSERT_EQ(Dx9Graphics::GetFreetypeFontMaker(), nullptr);
  Dx9Graphics graphics;
  LogCapture log;
  EXPECT_EQ(graphics.NewFreetypeFont("sans"), nullptr);
  EXPECT_EQ(graphics.NewFreetypeFont("serif"), nullptr);
  // Two requests must leave one message. Asserting it also ends the test before the iterator below
  // could be dereferenced without a match.
  ASSERT_EQ(log.Count("No FreeType font maker installed"), 1);
  const auto line = std::find_if(log.Lines().begin(), log.Lines().end(), [](const LogCapture::Line& l) {
    return l.text.find("No FreeType font maker installed") != std::string::npos;
  });
  EXPECT_EQ(line->level, MSG_ERROR);
}

using GlyphTextureTest = Dx9Fixture;

TEST_F(GlyphTextureTest, GlyphsAreClippedToTheTexture) {
  DX9GlyphTexture texture;
  EXPECT_FALSE(texture.Lock());
  ASSERT_TRUE(texture.Create(16, 8));
  D3DSURFACE_DESC desc;
  texture.GetTexture()->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
  EXPECT_EQ(desc.Width, 16u);
  EXPECT_EQ(desc.Height, 8u);
  ASSERT_TRUE(texture.Lock());
  EXPECT_NE(texture.GetLockedBits(), nullptr);
  // Sixteen texels of two bytes need 32 bytes; a driver may pad rows, so a larger pitch is
  // accepted.
  EXPECT_GE(texture.GetLockedPitch(), 32);
  // A cell hanging off the left edge; its bitmap starts left of the texture, so its first
  // columns land on column 0 onwards.
  const std::vector<uint16_t> left = {0xF0F0, 0xF000, 0x8040, 0xF0F0, 0xF000, 0x8040};
  EXPECT_TRUE(texture.WriteGlyph({-2, 2, 4, 2, -2, 2}, left.data(), 3, 2));
  // A bitmap reaching past the right and bottom edges.
  const std::vector<uint16_t> corner(4 * 4, 0xF000);
  // Starting at (14, 6) in a 16 × 8 texture, only the top left 2 × 2 texels of the bitmap fit.
  EXPECT_TRUE(texture.WriteGlyph({12, 4, 4, 4, 14, 6}, corner.data(), 4, 4));
  ASSERT_TRUE(texture.Unlock());
  EXPECT_FALSE(texture.IsLocked());

  IDirect3DTexture9* t = texture.GetTexture();
  EXPECT_EQ(Texel16(t, 0, 2), 0xFFFFu);
  EXPECT_EQ(Texel16(t, 1, 2), 0xF000u);
  EXPECT_EQ(Texel16(t, 2, 2), 0x8444u);
  EXPECT_EQ(Texel16(t, 0, 3), 0xFFFFu);
  EXPECT_EQ(Texel16(t, 3, 3), 0u);
  EXPECT_EQ(Texel16(t, 13, 6), 0u);
  EXPECT_EQ(Texel16(t, 14, 6), 0xF000u);
  EXPECT_EQ(Texel16(t, 15, 7), 0xF000u);
  EXPECT_EQ(Texel16(t, 14, 5), 0u);
}

TEST_F(GlyphTextureTest, CellsAreClearedAndFailuresAreReported) {
  DX9GlyphTexture texture;
  ASSERT_TRUE(texture.Create(8, 8));
  ASSERT_TRUE(texture.Lock());
  const std::vector<uint16_t> glyph(4, 0xF0F0);
  ASSERT_TRUE(texture.WriteGlyph({0, 0, 2, 2, 0, 0}, glyph.data(), 2, 2));
  // A neighbour in columns 2 and 3, which must survive when the first cell is cleared.
  ASSERT_TRUE(texture.WriteGlyph({2, 0, 2, 2, 2, 0}, glyph.data(), 2, 2));
  // No bitmap: the cell is only cleared.
  ASSERT_TRUE(texture.WriteGlyph({0, 0, 2, 2, 0, 0}, nullptr, 0, 0));
  texture.Unlock();
  EXPECT_EQ(Texel16(texture.GetTexture(), 1, 1), 0u);
  EXPECT_EQ(Texel16(texture.GetTexture(), 3, 1), 0xFFFFu);
  ASSERT_TRUE(texture.Create(8, 8));  // made again: cleared
  EXPECT_EQ(Texel16(texture.GetTexture(), 3, 1), 0u);
  EXPECT_TRUE(texture.Release());
  EXPECT_EQ(texture.GetTexture(), nullptr);

  LogCapture log;
  D3DInjectFault(D3DCall::kCreateTexture, D3DERR_OUTOFVIDEOMEMORY, 1);
  EXPECT_FALSE(texture.Create(8, 8));
  EXPECT_TRUE(log.Contains("Unable to create Font texture : D3DERR_OUTOFVIDEOMEMORY"));
  EXPECT_FALSE(texture.Lock());
  EXPECT_FALSE(texture.WriteGlyph({0, 0, 2, 2, 0, 0}, glyph.data(), 2, 2));
  texture.Bind();  // nothing to bind
}

TEST_F(GlyphTextureTest, BindingSetsStageZeroAndTurnsStageOneOff) {
  DX9GlyphTexture texture;
  ASSERT_TRUE(texture.Create(8, 8));
  // No scene is needed, since the check reads the stage states back instead of drawing.
  texture.Bind();
  ExpectBoundAlone(texture.GetTexture());
}

}  // namespace
