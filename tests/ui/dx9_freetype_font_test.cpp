#include "ui/dx9_freetype_font.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/graphics/dx9_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// A font with a small atlas and a known ascent.
class SmallAtlasFont : public DX9FreetypeFont {
 public:
  SmallAtlasFont(int width, int height, int ascent) : DX9FreetypeFont("test") {
    SetTextureSize(width, height);
    SetAscent(ascent);
  }
  // The atlas texel at (x, y); the texture must be unlocked.
  uint16_t Texel(int x, int y) { return Texel16(GetTexture(), x, y); }
};

// The renderer with the fonts' maker installed, as the application installs it.
class FreetypeFontTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    Dx9Fixture::SetUp();
    Dx9Graphics::SetFreetypeFontMaker(&DX9FreetypeFont::Make);
  }
  void TearDown() override {
    Dx9Graphics::SetFreetypeFontMaker(nullptr);
    Dx9Fixture::TearDown();
  }
};

TEST_F(FreetypeFontTest, GlyphsLandInTheirCellsWithinTheAtlas) {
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

TEST_F(FreetypeFontTest, RebuildingClearsAndFailuresAreReported) {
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

TEST_F(FreetypeFontTest, BindingSetsStageZeroAndTurnsStageOneOff) {
  std::unique_ptr<FreetypeFont> font(graphics_->NewFreetypeFont("sans"));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetName(), "sans");
  ASSERT_TRUE(font->CreateGlyphTexture());
  font->BindGlyphTexture(0);
  ExpectBoundAlone(static_cast<DX9FreetypeFont*>(font.get())->GetTexture());
}

}  // namespace
