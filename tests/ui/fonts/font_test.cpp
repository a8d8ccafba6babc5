/*
 * Checks how text becomes lines and quads, using a bitmap font whose glyph sizes are known.
 * BreakLines fills a glyph table and a line table, so breaks are checked as index pairs; drawing
 * is checked by the quads that reach a recording renderer, and measuring by the extents returned.
 * In the numbers below a is 10 × 20 pixels and b 12 × 24, both advance by 12, digits advance by 6,
 * and lines are 46 pixels apart. The last tests use a font that adds nothing, to see what the base
 * class does by itself.
 */
#include "ui/fonts/font.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "tests/support/bitmap_font_fixture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/bitmap_font.h"
#include "ui/fonts/font_animation.h"
#include "ui/text/lang_rules.h"

namespace {

constexpr int kFontScreenWidth = 1000;
constexpr int kFontScreenHeight = 500;
constexpr uint32_t kFontWhite = 0xFFFFFFFFu;

std::wstring Repeat(const std::wstring& part, int times) {
  std::wstring text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

class FontTest : public ::testing::Test {
 protected:
  // The screen settings and the language rules are shared by the whole process, so they are set
  // for each test instead of relying on what ran before. The images are given to the renderer
  // before the font that uses them is loaded.
  void SetUp() override {
    g_screen.pixelSnap = 0;
    g_screen.drawOffsetX = 0;
    g_screen.drawOffsetY = 0;
    g_screen.renderingToCache = false;
    lang::Rules::Instance().SetLanguage("english");
    AddTestBitmapFontImages(graphics_);
    ASSERT_TRUE(LoadFont(font_, true));
  }
  void TearDown() override {
    g_screen.drawOffsetX = 0;
    g_screen.drawOffsetY = 0;
    g_screen.renderingToCache = false;
  }

  bool LoadFont(BitmapFont& font, bool withAltImage) {
    const std::string name = withAltImage ? "fonts/test.lua" : "fonts/plain.lua";
    dir_.Write(name, TestBitmapFontDescription(withAltImage));
    return font.Create(name, 0, 0, false, 900);
  }

  // Draws in the box at (100, 50) of 400 × 200 pixels and returns the glyph quads.
  std::vector<GlyphQuad> Draw(const std::wstring& text, int flags = 0, uint32_t colour = kFontWhite) {
    graphics_.Clear();
    font_.DrawTextW(text, {0.1f, 0.1f}, {0.4f, 0.4f}, flags, colour);
    return QuadsOf(graphics_.Draws());
  }

  struct Broken {
    int lineCount = -1;
    int charCount = -1;
    std::vector<std::pair<int, int>> lines;  // start, end
  };
  Broken Break(const std::wstring& text, float maxWidth) {
    Font::GlyphTable glyphs;
    Font::LineTable lines;
    Broken result;
    font_.BreakLines(text, maxWidth, glyphs, lines, &result.lineCount, &result.charCount);
    // Each range is half-open: end is the index after the line's last character.
    for (int i = 0; i < result.lineCount; ++i) result.lines.push_back({lines[i].start, lines[i].end});
    return result;
  }

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  RecordingGraphics graphics_{kFontScreenWidth, kFontScreenHeight};
  BitmapFont font_{"Test"};
};

TEST_F(FontTest, TabMovesThePenThirtyPixelsPastWhereTheTextEnded) {
  // a ends at 112 (100 + 10 + 2) or 136; neither is followed by a multiple of 30.
  std::vector<GlyphQuad> quads = Draw(L"a\tb");
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[1].left, 142.0f);
  quads = Draw(L"aaa\tb");
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_FLOAT_EQ(quads[3].left, 166.0f);
}

TEST_F(FontTest, ColourCodeSelectsATableColourUntilTheNextSign) {
  font_.AddColour(0xFF00FF00u);
  EXPECT_EQ(font_.AddColour(0xFFFF0000u), 2);
  EXPECT_EQ(font_.FindColour(0xFFFF0000u), 2);
  EXPECT_EQ(font_.FindColour(0xFF0000FFu), -1);
  // The sign followed by three digits selects table entry 2; the second sign has no digits after
  // it and switches back to the base colour, which is one bit off white to tell it from a default.
  const std::vector<GlyphQuad> quads = Draw(L"\u00A5002ab\u00A5ba", 0, 0xFFFFFFFEu);
  ASSERT_EQ(quads.size(), 4u);  // the digits are not drawn
  EXPECT_EQ(quads[0].colour, 0xFFFF0000u);
  EXPECT_EQ(quads[1].colour, 0xFFFF0000u);
  EXPECT_EQ(quads[2].colour, 0xFFFFFFFEu);
  EXPECT_EQ(quads[3].colour, 0xFFFFFFFEu);
  // The code takes no room.
  EXPECT_FLOAT_EQ(quads[0].left, 100.0f);
  EXPECT_FLOAT_EQ(quads[3].left, 100.0f + 12 + 12 + 12);
}

TEST_F(FontTest, ColourCodeBeyondTheTableDrawsItsDigitsButMeasuringSkipsThem) {
  font_.AddColour(0xFF00FF00u);
  font_.AddColour(0xFFFF0000u);
  // Index 7 is not in the table, so the sign alone is swallowed and the three digits are drawn at
  // 6 pixels each, putting the a at 118.
  const std::vector<GlyphQuad> quads = Draw(L"\u00A5007a", 0, 0xFF123456u);
  ASSERT_EQ(quads.size(), 4u);
  for (const GlyphQuad& quad : quads) EXPECT_EQ(quad.colour, 0xFF123456u);
  EXPECT_FLOAT_EQ(quads[3].left, 100.0f + 3 * 6);

  Font::GlyphTable glyphs;
  Font::LineTable lines;
  int lineCount = 0;
  int charCount = 0;
  font_.BreakLines(L"\u00A5007a", 400.0f, glyphs, lines, &lineCount, &charCount);
  ASSERT_EQ(lineCount, 1);
  // Measuring treats the digits as part of the code, so the drawn text is wider than the measured
  // one: 3 × 6 + 10 = 28 pixels against 10. The character count still covers the sign, the digits
  // and the a.
  EXPECT_FLOAT_EQ(lines[0].width, 10.0f);  // the a alone
  EXPECT_EQ(charCount, 5);
}

TEST_F(FontTest, PoundSignsHighlightWithTheHighlightTimesTheBaseColour) {
  const std::vector<GlyphQuad> quads = Draw(L"a\u00A3b\u00A3a", 0, 0x80808080u);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].colour, 0x80808080u);
  // Opaque yellow × grey: half red, half green, no blue, the base's alpha.
  EXPECT_EQ(quads[1].colour, 0x80808000u);
  EXPECT_EQ(quads[2].colour, 0x80808080u);
}

TEST_F(FontTest, ColourMultiplierScalesEachChannel) {
  font_.SetColourMultiplier(Vec4(1.0f, 0.5f, 0.0f, 0.5f));
  const std::vector<GlyphQuad> quads = Draw(L"a");
  ASSERT_EQ(quads.size(), 1u);
  // Half of 255 is 127.5, cut to 127 or 0x7F. The multiplier is given as red, green, blue, alpha,
  // while the packed colour leads with alpha.
  EXPECT_EQ(quads[0].colour, 0x7FFF7F00u);
}

TEST_F(FontTest, VerticalBarFlushesAndSwitchesToTheAlternateImage) {
  std::vector<GlyphQuad> quads = Draw(L"a|b|a");
  // One draw per image change: the quads gathered so far have to go out before the texture
  // switches.
  ASSERT_EQ(graphics_.Draws().size(), 3u);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].texture, "fonts/test.png");
  EXPECT_EQ(quads[1].texture, "fonts/test_alt.png");
  EXPECT_EQ(quads[2].texture, "fonts/test.png");
  EXPECT_FLOAT_EQ(quads[1].left, 112.0f);  // the bar takes no room

  BitmapFont plain("Plain");
  ASSERT_TRUE(LoadFont(plain, false));
  graphics_.Clear();
  plain.DrawTextW(L"a|b|a", {0.1f, 0.1f}, {0.4f, 0.4f}, 0, kFontWhite);
  quads = QuadsOf(graphics_.Draws());
  ASSERT_EQ(quads.size(), 3u);
  for (const GlyphQuad& quad : quads) EXPECT_EQ(quad.texture, "fonts/test.png");
}

TEST_F(FontTest, GlyphQuadsTakeTheirRectangleFromTheImage) {
  const std::vector<GlyphQuad> quads = Draw(L"b");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 12.0f);
  EXPECT_FLOAT_EQ(quads[0].bottom - quads[0].top, 24.0f);
  EXPECT_FLOAT_EQ(quads[0].u0, 16.0f / 256);
  EXPECT_FLOAT_EQ(quads[0].u1, 28.0f / 256);
  EXPECT_FLOAT_EQ(quads[0].v0, 0.0f);
  EXPECT_FLOAT_EQ(quads[0].v1, 24.0f / 128);
  EXPECT_EQ(graphics_.Draws()[0].primitiveKind, kPrimitiveTriangles);
}

TEST_F(FontTest, BreaksAtTheLastSpaceAndDropsIt) {
  const Broken broken = Break(L"aa aa aa", 60.0f);
  EXPECT_EQ(broken.lineCount, 2);
  EXPECT_EQ(broken.charCount, 8);
  // The space at index 5 belongs to neither line, yet the count of 8 includes it.
  EXPECT_EQ(broken.lines, (std::vector<std::pair<int, int>>{{0, 5}, {6, 8}}));
}

TEST_F(FontTest, ASpaceOverflowingAtTheEndStartsAnEmptyLine) {
  // Layouts share their glyph table, so past this text it points into a font deleted since.
  Font::GlyphTable glyphs;
  Font::LineTable lines;
  int lineCount = 0;
  int charCount = 0;
  {
    BitmapFont gone("Gone");
    ASSERT_TRUE(LoadFont(gone, false));
    gone.BreakLines(L"aaaaaaaa", 400.0f, glyphs, lines, &lineCount, &charCount);
  }
  // Four a take 48 of the 51 pixels and the space no longer fits: the first line ends before it,
  // the second starts after it and is empty. The text is shorter than the one before, so reading
  // table entries beyond its end would follow a stale pointer.
  font_.BreakLines(L"aaaa ", 51.0f, glyphs, lines, &lineCount, &charCount);
  ASSERT_EQ(lineCount, 2);
  EXPECT_EQ(lines[0].start, 0);
  EXPECT_EQ(lines[0].end, 4);
  EXPECT_EQ(lines[1].start, 5);
  EXPECT_EQ(lines[1].end, 5);
}

TEST_F(FontTest, WordWithoutSpacesMovesTheLastFittingCharacterAlong) {
  // Three a fit in 40 pixels; the fourth overflows, and the third moves down with it.
  Broken broken = Break(L"aaaaa", 40.0f);
  EXPECT_EQ(broken.lines, (std::vector<std::pair<int, int>>{{0, 2}, {2, 5}}));
  // Where a single glyph fits, each line keeps one.
  broken = Break(L"aaa", 15.0f);
  // Here the character to move along would be the line's only one; taking it would leave the line
  // empty, and the breaking would never advance.
  EXPECT_EQ(broken.lines, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST_F(FontTest, LanguageRuleMovesAForcedBreak) {
  // "aa-aaa" in 60 pixels overflows at the last a; the forced break would fall before the
  // fifth character, and the Latin rule moves it to just after the hyphen.
  lang::Rules::Instance().SetLanguage("english");
  Broken broken = Break(L"aa-aaa", 60.0f);
  EXPECT_EQ(broken.lines, (std::vector<std::pair<int, int>>{{0, 3}, {3, 6}}));
  lang::Rules::Instance().SetLanguage("japanese");
  broken = Break(L"aa-aaa", 60.0f);
  lang::Rules::Instance().SetLanguage("english");
  EXPECT_EQ(broken.lines, (std::vector<std::pair<int, int>>{{0, 4}, {4, 6}}));
}

TEST_F(FontTest, GlyphWiderThanTheBoxLaysOutNothing) {
  const Broken broken = Break(L"aW", 200.0f);
  EXPECT_EQ(broken.lineCount, 0);
  EXPECT_EQ(broken.charCount, 0);
  graphics_.Clear();
  // One glyph too wide for the 250 pixels cancels the whole text, including the a that would fit.
  font_.DrawTextW(L"a aW", {0.1f, 0.1f}, {0.25f, 0.4f}, 0, kFontWhite);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(FontTest, AtMostNinetyNineLinesAreLaidOut) {
  struct Case {
    const char* name;
    std::wstring text;
    float maxWidth;
    int lastStart;
  };
  // The 99th line has index 98: with two characters per line it starts at 98 × 2 = 196, with one
  // per line at 98.
  const Case cases[] = {
      {"line feeds", Repeat(L"a\n", 150), 400.0f, 196},
      // Longer than the initial text scratch, one glyph per line.
      {"wrapping", Repeat(L"a", 2000), 15.0f, 98},
  };
  for (const Case& c : cases) {
    const Broken broken = Break(c.text, c.maxWidth);
    EXPECT_EQ(broken.lineCount, 99) << c.name;
    ASSERT_EQ(broken.lines.size(), 99u) << c.name;
    EXPECT_EQ(broken.lines.back().first, c.lastStart) << c.name;
  }
  font_.SetPixelSnap(false);
  graphics_.Clear();
  // The box is 15 pixels wide and one screen high. 99 lines need 99 × 46 = 4554 pixels, so lines
  // below the box are drawn too; only the line limit stops them.
  font_.DrawTextW(Repeat(L"a", 2000), {0.0f, 0.0f}, {0.015f, 1.0f}, 0, kFontWhite);
  EXPECT_EQ(QuadsOf(graphics_.Draws()).size(), 99u);
}

TEST_F(FontTest, LineFeedStartsALineOneLineHeightLower) {
  const std::vector<GlyphQuad> quads = Draw(L"a\nb");
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].left, 100.0f);
  EXPECT_FLOAT_EQ(quads[1].left, 100.0f);
  EXPECT_FLOAT_EQ(quads[1].top - quads[0].top, 46.0f);
  EXPECT_FLOAT_EQ(font_.GetLineHeight(), 40.0f / kFontScreenHeight);
}

TEST_F(FontTest, FlagsAlignTheLinesInTheBox) {
  // "ab" is 24 pixels wide (the last glyph without its offset); a line is 46 pixels high.
  struct Case {
    int flags;
    float left;
    float top;
  };
  // In the 400 × 200 box, centred is 100 + (400 - 24) / 2 = 288, right is 100 + 400 - 24 = 476,
  // middle is 50 + (200 - 46) / 2 = 127 and bottom is 50 + 200 - 46 = 204. The last case combines
  // flags that leave the text at the top left.
  const Case cases[] = {
      {0x00, 100.0f, 50.0f},        {0x04, 288.0f, 50.0f},  {0x08, 476.0f, 50.0f},
      {0x10, 100.0f, 127.0f},       {0x20, 100.0f, 204.0f}, {0x04 | 0x20, 288.0f, 204.0f},
      {0x40 | 0x400, 100.0f, 50.0f},
  };
  for (const Case& c : cases) {
    const std::vector<GlyphQuad> quads = Draw(L"ab", c.flags);
    ASSERT_EQ(quads.size(), 2u) << c.flags;
    EXPECT_FLOAT_EQ(quads[0].left, c.left) << c.flags;
    EXPECT_FLOAT_EQ(quads[0].top, c.top) << c.flags;
  }
}

TEST_F(FontTest, PixelSnapFloorsAndTheDrawOffsetShiftsEveryVertex) {
  const Vec2 position(100.5f / kFontScreenWidth, 50.75f / kFontScreenHeight);
  struct Case {
    bool snap;
    int offsetX;
    int offsetY;
    float x;  // the top-left vertex
    float y;
  };
  // Snapping floors 100.5 to 100 and 50.75 to 50 before the half pixel comes off, giving 99.5 and
  // 49.5; without it 100.0 and 50.25 remain. The offset of (7, -3) is added to the snapped place.
  const Case cases[] = {
      {true, 0, 0, 99.5f, 49.5f},
      {false, 0, 0, 100.0f, 50.25f},
      {true, 7, -3, 106.5f, 46.5f},
  };
  for (const Case& c : cases) {
    font_.SetPixelSnap(c.snap);
    g_screen.drawOffsetX = c.offsetX;
    g_screen.drawOffsetY = c.offsetY;
    graphics_.Clear();
    font_.DrawTextW(L"a", position, {0.4f, 0.4f}, 0, kFontWhite);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    // The six vertices of a quad start at the bottom left; index 1 is the top left.
    const ScreenVertex& topLeft = graphics_.Draws()[0].vertices[1];
    EXPECT_NEAR(topLeft.x, c.x, 1e-3) << c.snap << c.offsetX;
    EXPECT_NEAR(topLeft.y, c.y, 1e-3) << c.snap << c.offsetX;
    EXPECT_EQ(topLeft.z, 0.0f);
    EXPECT_EQ(topLeft.rhw, 1.0f);
  }
}

TEST_F(FontTest, UnderlineIsABlackBarUnderEachLine) {
  font_.SetUnderline(true);
  const std::vector<GlyphQuad> quads = Draw(L"ab\nab");
  font_.SetUnderline(false);
  const RecordingGraphics::Draw& bars = graphics_.Draws().back();
  EXPECT_EQ(bars.texture, "");
  ASSERT_EQ(bars.vertices.size(), 12u);
  const std::vector<GlyphQuad> barQuads = QuadsOf({bars});
  for (int line = 0; line < 2; ++line) {
    const GlyphQuad& bar = barQuads[line];
    EXPECT_EQ(bar.colour, 0xFF000000u);
    EXPECT_FLOAT_EQ(bar.left, 100.0f);
    EXPECT_FLOAT_EQ(bar.right, 124.0f);  // the line's width
    EXPECT_FLOAT_EQ(bar.top, 50.0f + line * 46 + 30);  // 0.75 × 40 below the line top
    EXPECT_FLOAT_EQ(bar.bottom - bar.top, 1.0f);
  }
}

TEST_F(FontTest, ScaleTwoDoublesTheQuadsAboutTheExtentMinimum) {
  font_.SetScale(2.0f);
  // The vertex at a's left edge is 99.5, half a pixel before the minimum of 100: doubled about it,
  // 100 - 0.5 × 2 = 99, which the quad helper reads as 99.5. The right edge gives 100 + 9.5 × 2 =
  // 119, read as 119.5.
  const std::vector<GlyphQuad> quads = Draw(L"ab");
  font_.SetScale(1.0f);
  ASSERT_EQ(quads.size(), 2u);
  // Unscaled, a covers 100–110 and b 112–124 (less the half pixel); the line starts at 100.
  EXPECT_FLOAT_EQ(quads[0].left, 99.5f);
  EXPECT_FLOAT_EQ(quads[0].right, 119.5f);
  EXPECT_FLOAT_EQ(quads[1].left, 123.5f);
  EXPECT_FLOAT_EQ(quads[1].right, 147.5f);
  EXPECT_FLOAT_EQ(quads[1].bottom - quads[1].top, 48.0f);
  EXPECT_FLOAT_EQ(quads[0].top, 49.5f);
}

TEST_F(FontTest, RotationTurnsAboutThePivot) {
  font_.SetRotation(90.0f);
  graphics_.Clear();
  font_.DrawTextW(L"a", {0.1f, 0.1f}, {0.4f, 0.4f}, 0, kFontWhite);
  font_.SetRotation(0.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  // a covers x 100–112 (with its offset) and y 50–70: the pivot is the middle, (106, 60).
  const float pivotX = 106.0f;
  const float pivotY = 60.0f;
  const float corners[6][2] = {{100, 70}, {100, 50}, {110, 70}, {110, 50}, {110, 70}, {100, 50}};
  for (int i = 0; i < 6; ++i) {
    const ScreenVertex& vertex = graphics_.Draws()[0].vertices[i];
    // Corner 1, (100, 50), lies at (-6.5, -10.5) from the pivot and must turn to (-10.5, 6.5),
    // which is (95.5, 66.5) on the screen.
    const float dx = corners[i][0] - 0.5f - pivotX;
    const float dy = corners[i][1] - 0.5f - pivotY;
    // A quarter turn: what lay right of the pivot now lies above it.
    EXPECT_NEAR(vertex.x - pivotX, dy, 0.05f) << i;
    EXPECT_NEAR(vertex.y - pivotY, -dx, 0.05f) << i;
  }
}

TEST_F(FontTest, DrawingIntoACacheWritesColourOnly) {
  g_screen.renderingToCache = true;
  Draw(L"a");
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  // The mask 7 leaves out the alpha channel while the text is drawn; it has to return to 255
  // afterwards, or later draws would not write alpha either.
  EXPECT_EQ(graphics_.Draws()[0].colourWrite, 7);
  EXPECT_EQ(graphics_.RenderState(kRenderColourWrite), 255);

  g_screen.renderingToCache = false;
  graphics_.Clear();
  font_.DrawTextW(L"a", {0.1f, 0.1f}, {0.4f, 0.4f}, 0, kFontWhite);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].colourWrite, 255);
  for (const std::string& call : graphics_.Calls()) EXPECT_NE(call, "state 10 7");
}

TEST_F(FontTest, MeasuringGivesTheGlyphsExtentAndAnEmptyTextNothing) {
  Vec2 position(0.1f, 0.1f);
  Vec2 size(0.7f, 0.7f);
  int lineCount = 5;
  font_.MeasureTextW(L"ab", {0.4f, 0.4f}, &position, &size, 0x40, &lineCount);
  // a from 100 to 112 (its offset counts), b to 124; b is the taller, 24 pixels.
  EXPECT_FLOAT_EQ(position.x, 0.1f);
  EXPECT_FLOAT_EQ(position.y, 0.1f);
  // The extent is widened by one pixel each way: 124 - 100 + 1 = 25 wide and 24 + 1 = 25 high.
  EXPECT_FLOAT_EQ(size.x, 25.0f / kFontScreenWidth);
  EXPECT_FLOAT_EQ(size.y, 25.0f / kFontScreenHeight);
  EXPECT_EQ(lineCount, 1);
  EXPECT_TRUE(graphics_.Draws().empty());

  position = Vec2(0.3f, 0.3f);
  size = Vec2(0.7f, 0.7f);
  lineCount = 5;
  // For an empty text the outputs keep the values they were given, so a caller has to set them
  // beforehand.
  font_.MeasureTextW(L"", {0.4f, 0.4f}, &position, &size, 0, &lineCount);
  EXPECT_EQ(position.x, 0.3f);
  EXPECT_EQ(size.y, 0.7f);
  EXPECT_EQ(lineCount, 5);
}

TEST_F(FontTest, ControlCharactersAloneMeasureAsNothing) {
  Vec2 position(0.1f, 0.1f);
  Vec2 size(0.7f, 0.7f);
  // Unlike an empty text, this one does write the outputs: no glyph widens the extent, which
  // leaves the origin and the one added pixel. The line count may be null.
  font_.MeasureTextW(L"\u00A3|\t", {0.4f, 0.4f}, &position, &size, 0, nullptr);
  EXPECT_EQ(position.x, 0.0f);
  EXPECT_FLOAT_EQ(size.x, 1.0f / kFontScreenWidth);
}

TEST_F(FontTest, CentredTextIsDrawnAroundThePoint) {
  // 500 - 12.5 = 487.5 and 250 - 12.5 = 237.5, which pixel snapping floors to 487 and 237.
  font_.DrawTextCenteredW(L"ab", {0.5f, 0.5f}, {1.0f, 1.0f}, 0, kFontWhite);
  const std::vector<GlyphQuad> quads = QuadsOf(graphics_.Draws());
  ASSERT_EQ(quads.size(), 2u);
  // 25 × 25 pixels measured: the text starts 12.5 pixels up and left of (500, 250).
  EXPECT_FLOAT_EQ(quads[0].left, 487.0f);
  EXPECT_FLOAT_EQ(quads[0].top, 237.0f);
}

TEST_F(FontTest, NothingIsDrawnForAnEmptyTextOrBox) {
  font_.DrawTextW(L"", {0.1f, 0.1f}, {0.4f, 0.4f}, 0, kFontWhite);
  font_.DrawTextW(L"ab", {0.1f, 0.1f}, {0.00001f, 0.4f}, 0, kFontWhite);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(FontTest, AnimationSeesEveryGlyphAndEveryBatch) {
  struct Recorder : FontAnimation {
    void Setup() override {}
    void ApplyToGlyph(Font*, const Font::GlyphData* glyph, const Font::LineTable&, int lineIndex,
                      int charIndex, ScreenVertex* vertices, int vertexCount) override {
      glyphs.push_back({glyph->code, lineIndex, charIndex, vertexCount});
      // The pointer is to the start of the batch and vertexCount includes the current glyph, so
      // the glyph's own six vertices are the last six.
      vertices[vertexCount - 6].y -= 5.0f;  // moves the glyph's first vertex up
    }
    void ApplyToVertices(Font*, Vec2, Vec2, ScreenVertex*, int count) override {
      batches.push_back(count);
    }
    std::vector<std::vector<int>> glyphs;
    std::vector<int> batches;
  } recorder;
  font_.SetAnimation(&recorder);
  Draw(L"ab\na");
  font_.SetAnimation(nullptr);
  // The b reports 12 because it shares its batch with the a before it, while the second line
  // begins a new batch at 6. Its a has index 3 since the line feed counts as a character.
  EXPECT_EQ(recorder.glyphs,
            (std::vector<std::vector<int>>{{'a', 0, 0, 6}, {'b', 0, 1, 12}, {'a', 1, 3, 6}}));
  EXPECT_EQ(recorder.batches, (std::vector<int>{12, 6}));
  EXPECT_FLOAT_EQ(graphics_.Draws()[0].vertices[0].y, 69.5f - 5.0f);
}

TEST_F(FontTest, GlyphOffsetsAndUnknownCodes) {
  int offset = -1;
  int preOffset = -1;
  EXPECT_TRUE(font_.GetGlyphOffsets('a', &offset, &preOffset));
  EXPECT_EQ(offset, 2);
  EXPECT_EQ(preOffset, 0);
  EXPECT_TRUE(font_.GetGlyphOffsets('b', nullptr, nullptr));
  EXPECT_FALSE(font_.GetGlyphOffsets('z', &offset, &preOffset));
  // A code beyond 16 bits does not stand for the glyph of its low bits.
  EXPECT_EQ(font_.FindGlyph(0x10000 + 'a'), nullptr);
  EXPECT_EQ(Draw(L"\U00010061b").size(), 1u);
}

TEST_F(FontTest, MultiplyColourScalesChannelsAndKeepsTheSecondAlpha) {
  // 0xFF × 0x80 / 0xFF leaves 0x80 in red and green, and 0 × 0x80 leaves no blue. Alpha comes from
  // the second colour alone, as the next case shows with 0x40 against 0.
  EXPECT_EQ(MultiplyColour(0xFFFFFF00u, 0x80808080u), 0x80808000u);
  EXPECT_EQ(MultiplyColour(0x00FFFFFFu, 0x40FF8000u), 0x40FF8000u);
  EXPECT_EQ(MultiplyColour(0xFF7F7F7Fu, 0xFFFFFFFFu), 0xFF7F7F7Fu);
}

// A font with nothing of its own, for what the base does by itself.
class PlainFont : public Font {
 public:
  PlainFont() : Font("Plain") {}
  void BindTexture(bool) override {}
  int creations = 0;
  bool Create(const std::string& face, int width, int pixelHeight, bool dropShadow,
              int weight) override {
    ++creations;
    return Font::Create(face, width, pixelHeight, dropShadow, weight);
  }
};

TEST(FontBaseTest, StartsWithTheControlPlaceholdersAndDefaults) {
  PlainFont font;
  // The codes of the pound sign, the yen sign and the vertical bar, which steer colour and image.
  // They have entries from the start, so a lookup finds them although no glyph is waiting to be
  // loaded for them.
  for (uint32_t code : {0xA3u, 0xA5u, 0x7Cu}) {
    const Font::GlyphData* glyph = font.FindGlyph(code);
    ASSERT_NE(glyph, nullptr) << code;
    EXPECT_EQ(glyph->placeholder, 1);
    EXPECT_EQ(glyph->pending, 0);
  }
  EXPECT_EQ(font.FindGlyph('a'), nullptr);
  EXPECT_EQ(font.GetHighlightColour(), 0xFFFFFF00u);
  EXPECT_EQ(font.GetScale(), 1.0f);
  EXPECT_TRUE(font.GetPixelSnap());
  EXPECT_EQ(font.GetName(), "Plain");
}

TEST(FontBaseTest, RecreateCreatesOnlyWhenAParameterChanged) {
  PlainFont font;
  font.Create("Arial", 12, 24, false, 500);
  // The face is compared without regard to case, and other values in the last two arguments do not
  // cause a new creation. Rebuild, further down, creates again without any change.
  font.Recreate("ARIAL", 12, 24, 500, 134, true);
  EXPECT_EQ(font.creations, 1);
  font.Recreate("arial", 12, 30, 500, 0, false);
  EXPECT_EQ(font.creations, 2);
  EXPECT_EQ(font.GetPixelHeight(), 30);
  font.Rebuild();
  EXPECT_EQ(font.creations, 3);
  EXPECT_EQ(font.GetFace(), "arial");
}

TEST(FontBaseTest, TextScratchGrowsInStepsOf256) {
  // 20000 / 256 rounds up to 79 steps, and 79 × 256 = 20224. The scratch is static, so the size
  // asked for is well above the 2000 characters that an earlier test may already have reserved; a
  // smaller request then leaves it as it is.
  Font::ReserveTextScratch(20000);
  EXPECT_EQ(Font::TextScratchCapacity(), 20224u);
  Font::ReserveTextScratch(300);
  EXPECT_EQ(Font::TextScratchCapacity(), 20224u);
}

}  // namespace
