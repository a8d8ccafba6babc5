#include "ui/fonts/bitmap_font.h"

#include <string>

#include <gtest/gtest.h>

#include "core/log.h"
#include "graphics/screen.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

class BitmapFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_screen.drawOffsetX = 0;
    g_screen.drawOffsetY = 0;
    graphics_.AddImage("fonts/glyphs.png", 256, 128);
    graphics_.AddImage("fonts/glyphs_alt.png", 256, 128);
  }

  bool Load(BitmapFont& font, const std::string& description) {
    dir_.Write("fonts/test.lua", description);
    return font.Create("fonts/test.lua", 0, 0, false, 900);
  }

  int ErrorLines() const {
    int count = 0;
    for (const LogCapture::Line& line : log_.Lines()) count += line.level == MSG_ERROR;
    return count;
  }

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  LogCapture log_;
  RecordingGraphics graphics_{1000, 500};
  BitmapFont font_{"Bitmap"};
};

TEST_F(BitmapFontTest, DescriptionThatDoesNotRunIsAnError) {
  EXPECT_FALSE(font_.Create("fonts/missing.lua", 0, 0, false, 900));
  EXPECT_EQ(log_.Count("Unable to load font file fonts/missing.lua!"), 1);

  EXPECT_FALSE(Load(font_, "Img = 'fonts/glyphs.png'\nFont = { { Glyph = 'a' }\n"));
  EXPECT_EQ(log_.Count("Unable to load font file fonts/test.lua!"), 1);
  EXPECT_EQ(ErrorLines(), 2);
  EXPECT_EQ(font_.FindGlyph('a'), nullptr);
  EXPECT_NE(font_.FindGlyph(0xA3), nullptr);  // the placeholders stay
  font_.DrawTextW(L"a", {0.1f, 0.1f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(BitmapFontTest, WithoutAnImageNothingIsReadAndNothingLogged) {
  const char* const descriptions[] = {
      "Font = { { Glyph = 'a', w = 10, h = 10 } }\n",
      "Img = 'fonts/unknown.png'\nFont = { { Glyph = 'a', w = 10, h = 10 } }\n",
      "Img = 5\nFont = { { Glyph = 'a', w = 10, h = 10 } }\n",
  };
  for (const char* description : descriptions) {
    BitmapFont font("NoImage");
    EXPECT_FALSE(Load(font, description)) << description;
    EXPECT_EQ(font.FindGlyph('a'), nullptr) << description;
  }
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(BitmapFontTest, ReadsTheDescription) {
  ASSERT_TRUE(Load(font_,
                   "Img = 'fonts/glyphs.png'\n"
                   "AltImg = 'fonts/glyphs_alt.png'\n"
                   "Offset = 6\n"
                   "PreOffset = 3\n"
                   "Font = {\n"
                   "  { Glyph = 'a', x = 64, y = 32, w = 16, h = 40, Offset = 2, PreOffset = -1,\n"
                   "    u1 = 1, v1 = 2, u2 = 11, v2 = 22 },\n"
                   "  { Glyph = 'b', x = 0, y = 0, w = 8, h = 12 },\n"
                   "}\n"));
  EXPECT_EQ(font_.GetImageName(), "fonts/glyphs.png");
  EXPECT_EQ(font_.GetAltImageName(), "fonts/glyphs_alt.png");
  EXPECT_EQ(font_.GetFontFile(), "fonts/test.lua");
  EXPECT_EQ(font_.GetTextureWidth(), 256);
  EXPECT_EQ(font_.GetTextureHeight(), 128);
  // The line is the tallest glyph plus Offset: 40 + 6.
  EXPECT_EQ(font_.GetPixelHeight(), 40);
  EXPECT_EQ(font_.GetLineSpacing(), 6);
  EXPECT_EQ(font_.GetLinePreOffset(), 3);
  EXPECT_FLOAT_EQ(font_.GetLineHeight(), 40.0f / 500);

  const Font::GlyphData* a = font_.FindGlyph('a');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->imageX, 64);
  EXPECT_EQ(a->width, 16);
  EXPECT_EQ(a->offset, 2);
  EXPECT_EQ(a->preOffset, -1);
  EXPECT_EQ(a->cellX, 1);
  EXPECT_EQ(a->cellY, 2);
  EXPECT_EQ(a->cellWidth, 10);
  EXPECT_EQ(a->cellHeight, 20);
  EXPECT_FLOAT_EQ(a->u, 0.25f);
  EXPECT_FLOAT_EQ(a->v, 0.25f);
  EXPECT_FLOAT_EQ(a->uSize, 16.0f / 256);
  EXPECT_FLOAT_EQ(a->vSize, 40.0f / 128);
  EXPECT_EQ(a->pending, 0);
  EXPECT_EQ(a->placeholder, 0);

  // Two lines: the second starts Offset + the tallest glyph below the first, both PreOffset
  // lower than the box top.
  font_.DrawTextW(L"b\nb", {0.1f, 0.1f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_FLOAT_EQ(graphics_.Draws()[0].vertices[1].y, 50.0f + 3 - 0.5f);
  EXPECT_FLOAT_EQ(graphics_.Draws()[1].vertices[1].y, 50.0f + 3 + 46 - 0.5f);
}

TEST_F(BitmapFontTest, CodesComeFromTheGlyphTextOrItsId) {
  ASSERT_TRUE(Load(font_,
                   "Img = 'fonts/glyphs.png'\n"
                   "Font = {\n"
                   "  { Glyph = 'A', GlyphID = 66, w = 1 },\n"
                   "  { Glyph = '', GlyphID = 67, w = 2 },\n"
                   "  { GlyphID = 8364, w = 3 },\n"
                   "  { Glyph = '\\128', w = 4 },\n"
                   "  { Glyph = '\\255x', w = 5 },\n"
                   "  { Glyph = 'D', w = 6, h = 10 },\n"
                   "  { w = 7, h = 50 },\n"
                   "  'not a table',\n"
                   "  { GlyphID = 65605, w = 8 },\n"
                   "  { GlyphID = -1, w = 9 },\n"
                   "}\n"));
  const std::pair<uint32_t, int> widths[] = {
      {65, 1}, {67, 2}, {8364, 3}, {0xFF80, 4}, {0xFFFF, 5}, {'D', 6},
  };
  for (const auto& [code, width] : widths) {
    const Font::GlyphData* glyph = font_.FindGlyph(code);
    ASSERT_NE(glyph, nullptr) << code;
    EXPECT_EQ(glyph->width, width) << code;
  }
  EXPECT_EQ(font_.FindGlyph(66), nullptr);
  EXPECT_EQ(font_.FindGlyph(0x80), nullptr);
  // A code beyond 16 bits is not taken for the character of its low bits (0x10045 for E).
  EXPECT_EQ(font_.FindGlyph('E'), nullptr);
  EXPECT_EQ(log_.Count("Glyph code 65605 out of range in font file fonts/test.lua"), 1);
  EXPECT_EQ(log_.Count("Glyph code -1 out of range"), 1);
  // The entry without a code still counts toward the line height.
  EXPECT_EQ(font_.GetPixelHeight(), 50);
}

TEST_F(BitmapFontTest, FirstDefinitionWinsAndControlCodesStayPlaceholders) {
  ASSERT_TRUE(Load(font_,
                   "Img = 'fonts/glyphs.png'\n"
                   "AltImg = 'fonts/glyphs_alt.png'\n"
                   "Font = {\n"
                   "  { Glyph = 'a', w = 10, h = 10 },\n"
                   "  { Glyph = 'a', w = 99, h = 10 },\n"
                   "  { Glyph = '|', w = 20, h = 10 },\n"
                   "  { GlyphID = 163, w = 20, h = 10 },\n"
                   "  { GlyphID = 165, w = 20, h = 10 },\n"
                   "}\n"));
  EXPECT_EQ(font_.FindGlyph('a')->width, 10);
  for (uint32_t code : {0x7Cu, 0xA3u, 0xA5u}) {
    const Font::GlyphData* glyph = font_.FindGlyph(code);
    ASSERT_NE(glyph, nullptr) << code;
    EXPECT_EQ(glyph->placeholder, 1) << code;
    EXPECT_EQ(glyph->width, 0) << code;
  }
  // The bar keeps switching textures instead of being drawn.
  font_.DrawTextW(L"a|a", {0.1f, 0.1f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(graphics_.Draws()[0].vertices.size(), 6u);
  EXPECT_EQ(graphics_.Draws()[1].texture, "fonts/glyphs_alt.png");
}

TEST_F(BitmapFontTest, RebuildFetchesTheImageAgainAndKeepsTheGlyphs) {
  ASSERT_TRUE(Load(font_,
                   "Img = 'fonts/glyphs.png'\n"
                   "Font = { { Glyph = 'a', w = 10, h = 10 } }\n"));
  dir_.Write("fonts/test.lua",
             "Img = 'fonts/glyphs.png'\n"
             "Font = { { Glyph = 'a', w = 99, h = 10 }, { Glyph = 'z', w = 5, h = 10 } }\n");
  const size_t requests = graphics_.LoadRequests().size();
  EXPECT_TRUE(font_.Rebuild());
  EXPECT_EQ(graphics_.LoadRequests().size(), requests + 1);
  EXPECT_EQ(font_.FindGlyph('a')->width, 10);
  ASSERT_NE(font_.FindGlyph('z'), nullptr);
  EXPECT_EQ(font_.FindGlyph('z')->width, 5);
  // Creating again with other sizes changes nothing for a bitmap font.
  EXPECT_TRUE(font_.Recreate("other", 1, 2, 3, 4, true));
  EXPECT_EQ(font_.GetFontFile(), "fonts/test.lua");
}

}  // namespace
