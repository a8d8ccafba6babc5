/*
 * Checks the functions that turn positions given as fractions of the screen into six vertices, two
 * triangles, in pixels. They read the screen size, the draw offset and the snapping flag from the
 * global g_screen, so a test sets these before it calls a builder. Vertex order and the half-pixel
 * shift differ between the builders, and the tests pin both down. The last tests cover vector
 * rotation, row copying with a pitch and the screen ratios.
 */
#include "graphics/quad_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/screen.h"

namespace {

class QuadBuilderTest : public ::testing::Test {
 protected:
  // Also serves as TearDown, so a test that changes the size, the offset or the snapping leaves
  // the global as it found it.
  void SetUp() override {
    UpdateScreenGlobals(1366, 768);
    g_screen.pixelSnap = 0;
    g_screen.drawOffsetX = 0;
    g_screen.drawOffsetY = 0;
  }
  void TearDown() override { SetUp(); }

  ScreenVertex out[6];
};

// Positions may differ by a thousandth of a pixel and texture coordinates by a millionth. z and
// rhw must be exactly 0 and 1, as the vertices are already in screen space. The parameter is
// called vv because v is the vertex.
void ExpectVertex(const ScreenVertex& v, float x, float y, float u, float vv, uint32_t colour) {
  EXPECT_NEAR(v.x, x, 1e-3);
  EXPECT_NEAR(v.y, y, 1e-3);
  EXPECT_NEAR(v.u, u, 1e-6);
  EXPECT_NEAR(v.v, vv, 1e-6);
  EXPECT_EQ(v.colour, colour);
  EXPECT_EQ(v.z, 0.0f);
  EXPECT_EQ(v.rhw, 1.0f);
}

// Both edges are snapped and the width is their difference, 273 - 137 = 136. Rounding the width of
// 136.6 by itself would give 137, and neighbouring quads could then overlap by a pixel. The
// corners come as bottom-left, top-left, bottom-right, top-right, bottom-right, top-left.
TEST_F(QuadBuilderTest, SnappedQuadTakesItsWidthFromTheSnappedRightEdge) {
  g_screen.pixelSnap = 1;
  ASSERT_EQ(MakeQuad({0.1f, 0.5f}, {0.1f, 0.25f}, {0, 0}, {1, 1}, 0xFF102030u, out), 6);
  // x: floor(136.6 + 0.5) = 137 to floor(273.2 + 0.5) = 273; y: 384 to 576.
  const float left = 137 - 0.5f, right = 273 - 0.5f, top = 384 - 0.5f, bottom = 576 - 0.5f;
  EXPECT_FLOAT_EQ(out[2].x - out[0].x, 136.0f);
  ExpectVertex(out[0], left, bottom, 0, 1, 0xFF102030u);
  ExpectVertex(out[1], left, top, 0, 0, 0xFF102030u);
  ExpectVertex(out[2], right, bottom, 1, 1, 0xFF102030u);
  ExpectVertex(out[3], right, top, 1, 0, 0xFF102030u);
  ExpectVertex(out[4], right, bottom, 1, 1, 0xFF102030u);
  ExpectVertex(out[5], left, top, 0, 0, 0xFF102030u);
}

TEST_F(QuadBuilderTest, UnsnappedQuadKeepsFractionsAndAddsTheDrawOffset) {
  g_screen.drawOffsetX = 10;
  g_screen.drawOffsetY = -4;
  MakeQuad({0.1f, 0.0f}, {0.1f, 0.5f}, {0.25f, 0.5f}, {0.75f, 1.0f}, 7, out);
  // The half-pixel shift applies without snapping too: x is 136.6 - 0.5 + 10 = 146.1.
  const float left = 136.6f - 0.5f + 10, top = -0.5f - 4;
  ExpectVertex(out[1], left, top, 0.25f, 0.5f, 7);
  ExpectVertex(out[2], left + 136.6f, top + 384.0f, 0.75f, 1.0f, 7);
}

// The colours are given clockwise from the top-left: 1 top-left, 2 top-right, 3 bottom-right, 4
// bottom-left. The expected list is these put into vertex order.
TEST_F(QuadBuilderTest, GradientQuadGivesEachCornerItsColour) {
  MakeGradientQuad({0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1}, 1, 2, 3, 4, out);
  const uint32_t expected[6] = {4, 1, 3, 2, 3, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i].colour, expected[i]) << i;
}

TEST_F(QuadBuilderTest, CornerQuadDefaultsToWholeTextureAndWhite) {
  // Corners come in columns: top-left, bottom-left, top-right, bottom-right. The first vertex,
  // bottom-left, is therefore corner 1.
  const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  MakeCornerQuad(out, nullptr, corners, nullptr);
  ExpectVertex(out[0], -0.5f, 767.5f, 0, 1, 0xFFFFFFFFu);
  ExpectVertex(out[1], -0.5f, -0.5f, 0, 0, 0xFFFFFFFFu);
  ExpectVertex(out[2], 1365.5f, 767.5f, 1, 1, 0xFFFFFFFFu);
  ExpectVertex(out[3], 1365.5f, -0.5f, 1, 0, 0xFFFFFFFFu);
}

TEST_F(QuadBuilderTest, TurnedQuads) {
  // A screen twice as wide as high makes any mix-up of width and height fractions show.
  UpdateScreenGlobals(1000, 500);
  // Kind 2: the image turned half a turn.
  MakeTurnedQuad(2, {0, 0}, {0.1f, 0.1f}, {0, 0}, {1, 1}, 1, out);
  EXPECT_FLOAT_EQ(out[1].u, 1.0f);
  EXPECT_FLOAT_EQ(out[1].v, 1.0f);
  // Kind 1: the footprint turns (a = 0.1 * 1000 / 500 high, b = 0.1 * 500 / 1000 wide) and the
  // texture's top-left lands at the quad's top-right.
  MakeTurnedQuad(1, {0.5f, 0.5f}, {0.1f, 0.1f}, {0, 0}, {1, 1}, 1, out);
  // In pixels, the 100 x 50 quad becomes 50 wide and 100 high with its top-left corner in place,
  // so it reaches x 550 and y 350.
  ExpectVertex(out[3], 0.55f * 1000 - 0.5f, 0.5f * 500 - 0.5f, 0, 0, 1);  // top-right
  ExpectVertex(out[1], 0.5f * 1000 - 0.5f, 0.5f * 500 - 0.5f, 0, 1, 1);   // top-left
  ExpectVertex(out[0], 0.5f * 1000 - 0.5f, 0.7f * 500 - 0.5f, 1, 1, 1);   // bottom-left
  // Kind 3: a quarter counter-clockwise puts the texture's top-left at the bottom-left.
  MakeTurnedQuad(3, {0.5f, 0.5f}, {0.1f, 0.1f}, {0, 0}, {1, 1}, 1, out);
  EXPECT_FLOAT_EQ(out[0].u, 0.0f);
  EXPECT_FLOAT_EQ(out[0].v, 0.0f);
  // Any other kind is a plain quad.
  ScreenVertex plain[6];
  MakeTurnedQuad(7, {0.2f, 0.2f}, {0.1f, 0.1f}, {0, 0}, {1, 1}, 1, out);
  MakeQuad({0.2f, 0.2f}, {0.1f, 0.1f}, {0, 0}, {1, 1}, 1, plain);
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[i].x, plain[i].x);
}

// The position is the top-left of the unturned quad: 0.5 here is the centre, so 0.2 x 0.1 spreads
// 100 and 50 pixels to either side. The order is also another one, with top-left first and
// bottom-left last, and no half pixel is taken off.
TEST_F(QuadBuilderTest, RotatedQuadTurnsAroundItsCentre) {
  UpdateScreenGlobals(1000, 1000);
  MakeRotatedQuad({0.5f, 0.5f}, {0.2f, 0.1f}, 0.0f, {0, 0}, {1, 1}, 1, out);
  ExpectVertex(out[0], 400, 450, 0, 0, 1);
  ExpectVertex(out[2], 600, 550, 1, 1, 1);
  ExpectVertex(out[5], 400, 550, 0, 1, 1);
  // A quarter turn (90 degrees is to the left): the long side stands upright.
  MakeRotatedQuad({0.5f, 0.5f}, {0.2f, 0.1f}, 90.0f, {0, 0}, {1, 1}, 1, out);
  // The top-left corner, 100 left of and 50 above the centre, moves to 50 left and 100 below.
  EXPECT_NEAR(out[0].x, 450, 0.05);
  EXPECT_NEAR(out[0].y, 600, 0.05);
  EXPECT_NEAR(out[2].x, 550, 0.05);
  EXPECT_NEAR(out[2].y, 400, 0.05);
}

// The thickness is 0.01 of the width, 10 pixels, and is laid to both sides, so the line is 20
// pixels high from y 90 to 110. The colours sit on diagonal corners: 0xA at (100, 110) and (500,
// 90), 0xB at the other two.
TEST_F(QuadBuilderTest, ThickLineAndZeroLengthLine) {
  UpdateScreenGlobals(1000, 500);
  MakeLineQuad({0.1f, 0.2f}, {0.5f, 0.2f}, 0.01f, 0xAu, 0xBu, out);
  // Horizontal line: the side vector is (0, 10) pixels.
  ExpectVertex(out[0], 100, 90, 0, 0.5f, 0xBu);
  ExpectVertex(out[1], 500, 110, 1, 0.5f, 0xBu);
  ExpectVertex(out[2], 100, 110, 1, 0.5f, 0xAu);
  ExpectVertex(out[4], 500, 90, 0, 0.5f, 0xAu);
  // A line without length has no direction, and dividing by its length would give NaN. All six
  // vertices must fall on the point itself instead.
  MakeLineQuad({0.3f, 0.3f}, {0.3f, 0.3f}, 0.01f, 1, 2, out);
  for (const ScreenVertex& v : out) {
    EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
    EXPECT_FLOAT_EQ(v.x, 300.0f);
    EXPECT_FLOAT_EQ(v.y, 150.0f);
  }
}

// Here a colour belongs to an end: 0xA at the start, 0xB at the finish. With the draw offset of 3,
// the sides lie at 500 + 10 + 3 = 513 and 500 - 10 + 3 = 493. u changes across the line, and v
// runs from 0.8 at the start to 0.2 at the end.
TEST_F(QuadBuilderTest, ALineQuadExColoursEachEndAndLaysItsUVsAlongTheLine) {
  UpdateScreenGlobals(1000, 500);
  g_screen.drawOffsetX = 3;
  ASSERT_EQ(MakeLineQuadEx({0.5f, 0.2f}, {0.5f, 0.6f}, 0.01f, 0xAu, 0xBu, {0.1f, 0.2f},
                           {0.9f, 0.8f}, out), 6);
  // Downward line: the side vector is (−10, 0) pixels; a at y 100, b at y 300.
  ExpectVertex(out[0], 513, 100, 0.1f, 0.8f, 0xAu);
  ExpectVertex(out[1], 493, 300, 0.9f, 0.2f, 0xBu);
  ExpectVertex(out[2], 493, 100, 0.9f, 0.8f, 0xAu);
  ExpectVertex(out[3], 513, 100, 0.1f, 0.8f, 0xAu);
  ExpectVertex(out[4], 513, 300, 0.1f, 0.2f, 0xBu);
  ExpectVertex(out[5], 493, 300, 0.9f, 0.2f, 0xBu);
}

// A vector in screen fractions must be turned in pixels, or its length would change on a screen
// that is not square: 100 pixels across become 100 pixels down, which is 100 / 500 = 0.2.
TEST_F(QuadBuilderTest, RotationsKeepTheScreenAspect) {
  UpdateScreenGlobals(1000, 500);
  Vec2 v{0.1f, 0.0f};
  RotateScreenVector(&v, 1.5707963f);
  EXPECT_NEAR(v.x, 0.0f, 1e-6);
  EXPECT_NEAR(v.y, 0.2f, 1e-6);  // 0.1 of the width is 0.2 of the height
  Vec2 w{0.1f, 0.0f};
  RotateVectorAspect(&w, 1.5707963f, 1.0f, true);
  EXPECT_NEAR(w.y, 0.2f, 1e-6);
}

// A row is 3 pixels of 2 bytes, 6 in all. A pitch of 6 copies everything tightly, and 8 leaves the
// two padding bytes of each row untouched, as the 0xEE shows. A pitch of 5 cannot hold a row, so
// the copy is refused before a single byte is written.
TEST(CopyPixelRowsTest, PitchDecidesTheCopy) {
  const std::vector<uint8_t> source = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<uint8_t> tight(12, 0);
  EXPECT_TRUE(CopyPixelRows(tight.data(), source.data(), 3, 2, 6, 2));
  EXPECT_EQ(tight, source);
  std::vector<uint8_t> padded(16, 0xEE);
  EXPECT_TRUE(CopyPixelRows(padded.data(), source.data(), 3, 2, 8, 2));
  EXPECT_EQ(padded, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE}));
  std::vector<uint8_t> shortPitch(12, 0);
  EXPECT_FALSE(CopyPixelRows(shortPitch.data(), source.data(), 3, 2, 5, 2));
  EXPECT_EQ(shortPitch, std::vector<uint8_t>(12, 0));
}

// The ratios and inverses are stored values, so they are right just after UpdateScreenGlobals has
// run; changing the size fields alone would leave them stale.
TEST(ScreenGlobalsTest, RatiosFollowTheSize) {
  UpdateScreenGlobals(1366, 768);
  EXPECT_FLOAT_EQ(g_screen.heightOverWidth, 768.0f / 1366.0f);
  EXPECT_FLOAT_EQ(g_screen.widthOverHeight, 1366.0f / 768.0f);
  EXPECT_FLOAT_EQ(g_screen.inverseWidth, 1.0f / 1366.0f);
  EXPECT_FLOAT_EQ(g_screen.inverseHeight, 1.0f / 768.0f);
}

}  // namespace
