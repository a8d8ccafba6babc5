#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "graphics/dx9/dx9_freetype_font.h"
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
  for (const auto& [word, texel] : cases) EXPECT_EQ(GlyphTexel(word), texel) << std::hex << word;
}

// A font with a small atlas and a known ascent.
class SmallAtlasFont : public DX9FreetypeFont {
 public:
  SmallAtlasFont(int width, int height, int ascent) : DX9FreetypeFont("test") {
    SetTextureSize(width, height);
    SetAscent(ascent);
  }
  // The atlas texel at (x, y); the texture must be unlocked.
  uint16_t Texel(int x, int y) {
    D3DLOCKED_RECT locked;
    EXPECT_TRUE(SUCCEEDED(GetTexture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)));
    uint16_t value;
    std::memcpy(&value, static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch + x * 2, 2);
    GetTexture()->UnlockRect(0);
    return value;
  }
};

using GlyphTextureTest = Dx9Fixture;

TEST_F(GlyphTextureTest, GlyphsLandInTheirCellsWithinTheAtlas) {
  SmallAtlasFont font(16, 8, 4);
  EXPECT_FALSE(font.LockGlyphTexture());
  ASSERT_TRUE(font.CreateGlyphTexture());
  D3DSURFACE_DESC desc;
  font.GetTexture()->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
  EXPECT_EQ(desc.Width, 16u);
  ASSERT_TRUE(font.LockGlyphTexture());
  const std::vector<uint16_t> glyph(4 * 3, 0xF0F0);
  // Bearing 6 above an ascent of 4 would start two rows above the texture: drawn from row 0.
  EXPECT_TRUE(font.WriteGlyph({0, 0, 4, 4, 4, 3}, glyph.data(), 4, 3, 1, 6));
  // The last cell: its glyph reaches past the right and bottom edges.
  const std::vector<uint16_t> wide(6 * 6, 0xF000);
  EXPECT_TRUE(font.WriteGlyph({12, 4, 4, 4, 6, 6}, wide.data(), 6, 6, 1, 4));
  ASSERT_TRUE(font.UnlockGlyphTexture());
  EXPECT_FALSE(font.IsLocked());
  EXPECT_FALSE(font.WriteGlyph({0, 0, 4, 4, 4, 4}, glyph.data(), 4, 4, 0, 0));  // not locked

  EXPECT_EQ(font.Texel(0, 0), 0u);       // left of the bearing
  EXPECT_EQ(font.Texel(1, 0), 0xFFFFu);  // rows above the top fold onto row 0
  EXPECT_EQ(font.Texel(4, 0), 0xFFFFu);
  EXPECT_EQ(font.Texel(5, 0), 0u);
  EXPECT_EQ(font.Texel(1, 1), 0u);
  EXPECT_EQ(font.Texel(13, 4), 0xF000u);
  EXPECT_EQ(font.Texel(15, 7), 0xF000u);
  EXPECT_EQ(font.Texel(12, 4), 0u);
}

TEST_F(GlyphTextureTest, RebuildingClearsAndFailuresAreReported) {
  SmallAtlasFont font(8, 8, 0);
  ASSERT_TRUE(font.CreateGlyphTexture());
  ASSERT_TRUE(font.LockGlyphTexture());
  const std::vector<uint16_t> glyph(4, 0xF0F0);
  font.WriteGlyph({0, 0, 2, 2, 2, 2}, glyph.data(), 2, 2, 0, 0);
  font.UnlockGlyphTexture();
  EXPECT_EQ(font.Texel(1, 1), 0xFFFFu);
  FreetypeFont::FreeAllGlyphTextures();
  EXPECT_EQ(font.GetTexture(), nullptr);
  FreetypeFont::RecreateAll();
  ASSERT_NE(font.GetTexture(), nullptr);
  EXPECT_EQ(font.Texel(1, 1), 0u);

  LogCapture log;
  D3DInjectFault(D3DCall::kCreateTexture, D3DERR_OUTOFVIDEOMEMORY, 1);
  EXPECT_FALSE(font.CreateGlyphTexture());
  EXPECT_TRUE(log.Contains("Unable to create Font texture : D3DERR_OUTOFVIDEOMEMORY"));
  EXPECT_FALSE(font.WriteGlyph({0, 0, 2, 2, 2, 2}, glyph.data(), 2, 2, 0, 0));
  font.BindGlyphTexture(0);  // nothing to bind
}

TEST_F(GlyphTextureTest, BindingSetsStageZeroAndTurnsStageOneOff) {
  std::unique_ptr<FreetypeFont> font(graphics_->NewFreetypeFont("sans"));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetName(), "sans");
  ASSERT_TRUE(font->CreateGlyphTexture());
  font->BindGlyphTexture(0);
  IDirect3DBaseTexture9* bound = nullptr;
  device_->GetTexture(0, &bound);
  EXPECT_EQ(bound, static_cast<DX9FreetypeFont*>(font.get())->GetTexture());
  if (bound) bound->Release();
  device_->GetTexture(1, &bound);
  EXPECT_EQ(bound, nullptr);
  uint32_t op = 0;
  device_->GetTextureStageState(1, D3DTSS_COLOROP, &op);
  EXPECT_EQ(op, D3DTOP_DISABLE);
  device_->GetTextureStageState(1, D3DTSS_ALPHAOP, &op);
  EXPECT_EQ(op, D3DTOP_DISABLE);
}

}  // namespace
