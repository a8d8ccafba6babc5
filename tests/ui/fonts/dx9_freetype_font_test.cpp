/*
 * Checks the Direct3D 9 side of the FreeType fonts by reading back atlas texels and rendered
 * frames. The texel test fills a small atlas by hand, going through create, lock, write and unlock
 * in that order; the other tests load a real face and then draw, bind or go through a simulated
 * device reset. The fixture installs the font maker in the renderer, so these fonts come from the
 * renderer's own factory call and can be cast to the Direct3D 9 class.
 */
#include "ui/fonts/dx9_freetype_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/graphics/dx9_fixture.h"
#include "tests/support/font_fixtures.h"
#include "tests/support/log_capture.h"

namespace {

// A font with a small atlas and a known baseline offset, and no face.
class SmallAtlasFont : public DX9FreetypeFont {
 public:
  // Sets the inherited fields directly, so that CreateGlyphTexture can make a texture of this size
  // without a face having been loaded.
  SmallAtlasFont(int width, int height, int baselineOffset) : DX9FreetypeFont("test") {
    textureWidth_ = width;
    textureHeight_ = height;
    baselineOffset_ = baselineOffset;
  }
  // The atlas texel at (x, y); the texture must be unlocked.
  uint16_t Texel(int x, int y) { return Texel16(GetTexture(), x, y); }
};

Font::GlyphData Cell(int x, int y, int side, int width, int height) {
  Font::GlyphData glyph;
  glyph.cellX = x;
  glyph.cellY = y;
  glyph.cellWidth = side;
  glyph.cellHeight = side;
  glyph.width = width;
  glyph.height = height;
  return glyph;
}

// The renderer with the fonts' maker installed, as the application installs it.
class FreetypeFontTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    Dx9Fixture::SetUp();
    Dx9Graphics::SetFreetypeFontMaker(&DX9FreetypeFont::Make);
  }
  void TearDown() override {
    // The maker is set on the class rather than on one renderer, so it would stay in place for
    // later tests if it were not cleared here.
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
  // The texels below show 0xF0F0 arriving as 0xFFFF and 0xF000 unchanged: the high byte gives the
  // alpha nibble and the low byte all three colour nibbles.
  const std::vector<uint16_t> glyph(4 * 3, 0xF0F0);
  // A top 6 above a baseline offset of 4 would start two rows above the texture: drawn from
  // row 0.
  EXPECT_TRUE(font.WriteGlyph(Cell(0, 0, 4, 4, 3), glyph.data(), 4, 3, 1, 6));
  // The last cell: its glyph reaches past the right and bottom edges.
  const std::vector<uint16_t> wide(6 * 6, 0xF000);
  // The bitmap starts at column 12 + 1 = 13 and row 4 + 4 - 4 = 4. Of its six columns and rows
  // only columns 13 to 15 and rows 4 to 7 lie in the 16 × 8 atlas; the rest must be dropped, not
  // written past the locked memory.
  EXPECT_TRUE(font.WriteGlyph(Cell(12, 4, 4, 6, 6), wide.data(), 6, 6, 1, 4));
  ASSERT_TRUE(font.UnlockGlyphTexture());
  EXPECT_FALSE(font.IsLocked());
  EXPECT_FALSE(font.WriteGlyph(Cell(0, 0, 4, 4, 4), glyph.data(), 4, 4, 0, 0));  // not locked

  EXPECT_EQ(font.Texel(0, 0), 0u);       // left of the bitmap
  EXPECT_EQ(font.Texel(1, 0), 0xFFFFu);  // rows above the top fold onto row 0
  // Columns 1 to 4 are written although the cell ends at column 3: clipping is to the atlas, not
  // to the cell.
  EXPECT_EQ(font.Texel(4, 0), 0xFFFFu);
  EXPECT_EQ(font.Texel(5, 0), 0u);
  EXPECT_EQ(font.Texel(1, 1), 0u);
  EXPECT_EQ(font.Texel(13, 4), 0xF000u);
  EXPECT_EQ(font.Texel(15, 7), 0xF000u);
  EXPECT_EQ(font.Texel(12, 4), 0u);
}

TEST_F(FreetypeFontTest, DeviceResetReleasesTheTextureAndRebuildsItEmpty) {
  FreetypeFontScope scope({kDejaVuFolder});
  std::unique_ptr<FreetypeFont> made(graphics_->NewFreetypeFont("sans"));
  auto* font = static_cast<DX9FreetypeFont*>(made.get());
  ASSERT_TRUE(font->Recreate("DejaVuSans", 0, 16, 0, 0, false));
  const Font::GlyphData* glyph = font->FindGlyph('H');
  ASSERT_NE(glyph, nullptr);
  font->LoadGlyphs();
  // Copied out because RecreateAll leaves the font without glyphs, after which the glyph pointer
  // must not be followed.
  const int cellX = glyph->cellX;
  const int cellY = glyph->cellY;
  const int side = glyph->cellWidth;
  // Counts the cell's texels with a non-zero alpha nibble. It asks the font for its texture on
  // each call, so it also reads the one made after the reset.
  auto inkInCell = [&] {
    int ink = 0;
    for (int y = cellY; y < cellY + side; ++y) {
      for (int x = cellX; x < cellX + side; ++x) ink += Texel16(font->GetTexture(), x, y) >> 12 != 0;
    }
    return ink;
  };
  EXPECT_GT(inkInCell(), 10);

  FreetypeFont::FreeAllGlyphTextures();
  EXPECT_EQ(font->GetTexture(), nullptr);
  FreetypeFont::RecreateAll();
  ASSERT_NE(font->GetTexture(), nullptr);
  EXPECT_EQ(inkInCell(), 0);
  EXPECT_EQ(font->GetGlyphCount(), 0);

  LogCapture log;
  D3DInjectFault(D3DCall::kCreateTexture, D3DERR_OUTOFVIDEOMEMORY, 1);
  EXPECT_FALSE(font->CreateGlyphTexture());
  EXPECT_TRUE(log.Contains("Unable to create Font texture : D3DERR_OUTOFVIDEOMEMORY"));
  // A failed creation leaves no usable texture behind, so locking and writing both have to refuse.
  EXPECT_FALSE(font->LockGlyphTexture());
  EXPECT_FALSE(font->WriteGlyph(Cell(0, 0, 2, 2, 2), nullptr, 0, 0, 0, 0));
  font->BindTexture(false);  // nothing to bind
}

TEST_F(FreetypeFontTest, BindingSetsStageZeroAndTurnsStageOneOff) {
  FreetypeFontScope scope({kDejaVuFolder});
  std::unique_ptr<FreetypeFont> font(graphics_->NewFreetypeFont("sans"));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetName(), "sans");
  ASSERT_TRUE(font->Recreate("DejaVuSans", 0, 16, 0, 0, false));
  font->BindTexture(true);
  ExpectBoundAlone(static_cast<DX9FreetypeFont*>(font.get())->GetTexture());
}

TEST_F(FreetypeFontTest, TextDrawsWhiteGlyphsAndTheOutlineADarkRim) {
  FreetypeFontScope scope({kDejaVuFolder});
  std::unique_ptr<FreetypeFont> font(graphics_->NewFreetypeFont("sans"));
  const uint32_t grey = 0xFF808080u;
  for (bool outline : {false, true}) {
    font->SetOutline(outline);
    ASSERT_TRUE(font->Recreate("DejaVuSans", 0, 16, 0, 0, false));
    BeginFrame(grey);
    font->DrawText("H", Vec2(0.25f, 0.25f), Vec2(1.0f, 1.0f), 0, 0xFFFFFFFFu);
    graphics_->EndScene();
    const std::vector<uint32_t> frame = ReadFrame();
    int left = kFixtureSize, right = -1, top = kFixtureSize, bottom = -1, dark = 0;
    for (int y = 0; y < kFixtureSize; ++y) {
      for (int x = 0; x < kFixtureSize; ++x) {
        const uint32_t red = (At(frame, x, y) >> 16) & 0xFF;
        // The background's red is 0x80, so below 0x60 only the outline counts as dark and from
        // 0xF0 up only glyph bodies count as white; softened edge pixels in between belong to
        // neither.
        dark += red < 0x60;
        if (red < 0xF0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // A capital H of 16 pixels: its stems and cap height, right of and below the pen at (16, 16).
    EXPECT_GE(left, 16) << outline;
    EXPECT_GE(top, 16) << outline;
    EXPECT_GE(right - left, 6) << outline;
    EXPECT_LE(right - left, 12) << outline;
    EXPECT_GE(bottom - top, 9) << outline;
    EXPECT_LE(bottom - top, 13) << outline;
    EXPECT_EQ(dark > 10, outline) << dark;
  }
}

TEST_F(FreetypeFontTest, WordsStandFartherApartThanLetters) {
  FreetypeFontScope scope({kDejaVuFolder});
  std::unique_ptr<FreetypeFont> font(graphics_->NewFreetypeFont("sans"));
  ASSERT_TRUE(font->Recreate("DejaVuSans", 0, 32, 0, 0, false));
  BeginFrame(0xFF000000u);
  font->DrawText("ll l", Vec2(0.05f, 0.05f), Vec2(1.0f, 1.0f), 0, 0xFFFFFFFFu);
  graphics_->EndScene();
  const std::vector<uint32_t> frame = ReadFrame();
  // The runs of columns without ink between the three strokes.
  std::vector<int> gaps;
  int lastInk = -1;
  for (int x = 0; x < kFixtureSize; ++x) {
    bool ink = false;
    for (int y = 0; y < kFixtureSize; ++y) ink = ink || ((At(frame, x, y) >> 16) & 0xFF) > 0x20;
    if (!ink) continue;
    // A gap is recorded when ink resumes, which leaves out both margins. With ink last at column 5
    // and next at column 9, the gap is 9 - 5 - 1 = 3 columns.
    if (lastInk >= 0 && x > lastInk + 1) gaps.push_back(x - lastInk - 1);
    lastInk = x;
  }
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_GT(gaps[0], 0);
  EXPECT_GE(gaps[1], 2 * gaps[0]) << "letters " << gaps[0] << ", words " << gaps[1];
}

}  // namespace
