// Floating texts from a fixed pool.
#include "vfx/effects/simple_text_sfx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/screen.h"

#include "tests/support/bitmap_font_fixture.h"
#include "tests/vfx/particle_fixture.h"
#include "ui/fonts/font_manager.h"

namespace {

using vfx::SimpleTextSFX;
constexpr SimpleTextSFX::Motion kStill = SimpleTextSFX::Motion::kStill;
constexpr SimpleTextSFX::Motion kRising = SimpleTextSFX::Motion::kRising;
constexpr SimpleTextSFX::Spacing kOverlap = SimpleTextSFX::Spacing::kOverlap;
constexpr SimpleTextSFX::Spacing kWaitForSpace = SimpleTextSFX::Spacing::kWaitForSpace;

// The text tests' bitmap font registered as "Test".
class SimpleTextTest : public Part2DTest {
 protected:
  // The font's images and its description are put in place before the font is created from them;
  // if creation fails, the assertion keeps the test body from running.
  void SetUp() override {
    Part2DTest::SetUp();
    AddTestBitmapFontImages(graphics_);
    dir_.Write("fonts/test.lua", TestBitmapFontDescription(false));
    ASSERT_NE(FontManager::Instance().CreateBitmapFont("Test", "fonts/test.lua"), nullptr);
  }
};

TEST_F(SimpleTextTest, AFullPoolDropsNewTextsUntilOneEnds) {
  // Texts live for 1 s in a pool of two entries.
  vfx::SimpleTextSFX texts(0, "Test", 1.0f, 2, kStill, kOverlap);
  texts.AddText("a", Vec2(0.1f, 0.1f), 0xFFFFFFFFu);
  // An empty text must not take an entry, or the pool would be full before "b" arrives.
  texts.AddText("", Vec2(0.1f, 0.1f), 0xFFFFFFFFu);  // nothing
  texts.Update(0.5f);
  texts.AddText("b", Vec2(0.2f, 0.2f), 0xFFFFFFFFu);
  texts.AddText("ab", Vec2(0.3f, 0.3f), 0xFFFFFFFFu);  // dropped
  EXPECT_EQ(texts.GetActiveCount(), 2);
  // The search starts after the last used entry and wraps round, so the first text lands in entry
  // 1 and the second in entry 0.
  EXPECT_EQ(texts.GetEntries()[1].text, L"a");
  EXPECT_EQ(texts.GetEntries()[0].text, L"b");
  EXPECT_GT(texts.GetEntries()[0].size.x, 0.0f);

  // "a" has now aged 1.1 s and ends; "b" has aged 0.6 s and stays. The freed entry 1 is the one
  // the next text takes.
  texts.Update(0.6f);  // "a" has had its second
  EXPECT_EQ(texts.GetActiveCount(), 1);
  texts.AddText("ab", Vec2(0.3f, 0.3f), 0xFFFFFFFFu);
  EXPECT_EQ(texts.GetEntries()[1].text, L"ab");
  EXPECT_EQ(texts.GetActiveCount(), 2);
}

TEST_F(SimpleTextTest, ARisingTextClimbsCentredOnItsPointAndFades) {
  vfx::SimpleTextSFX texts(0, "Test", 2.0f, 1, kRising, kOverlap);
  texts.AddText("ab", Vec2(0.5f, 0.5f), 0xFF102030u);
  texts.Update(1.0f);
  const vfx::SimpleTextSFX::ENTRY& entry = texts.GetEntries()[0];
  const Vec2 at = texts.GetTextPosition(entry, 1.0f);
  EXPECT_FLOAT_EQ(at.x, 0.5f - entry.size.x * 0.5f);
  // Half way through its 2 s life the text has climbed 0.05 of the screen. Centring takes off half
  // the measured size on both axes.
  EXPECT_FLOAT_EQ(at.y, 0.5f - 0.05f - entry.size.y * 0.5f);

  graphics_.Clear();
  texts.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_FALSE(graphics_.Draws().empty());
  ASSERT_FALSE(graphics_.Draws()[0].vertices.empty());
  // Half the life left gives alpha 0.5 × 255, cut to 127 or 0x7F; the other colour bytes are
  // unchanged.
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0x7F102030u);
}

TEST_F(SimpleTextTest, AnUnknownFontShowsNothing) {
  vfx::SimpleTextSFX texts(0, "Nothere", 1.0f, 2, kStill, kOverlap);
  EXPECT_FALSE(texts.HasFont());
  // Without a font the text is dropped at once and takes no entry.
  texts.AddText("ab", Vec2(0.5f, 0.5f), 0xFFFFFFFFu);
  EXPECT_EQ(texts.GetActiveCount(), 0);
}

TEST_F(SimpleTextTest, AWaitingTextNeitherShowsNorAgesWhileItOverlapsAShownOne) {
  SimpleTextSFX texts(0, "Test", 1.0f, 3, kStill, kWaitForSpace);
  texts.AddText("ab", Vec2(0.5f, 0.5f), 0xFFFFFFFFu);
  texts.Render(Vec2(0.0f, 0.0f), 1.0f);  // the first shows: nothing else is shown
  const size_t oneText = graphics_.Draws().size();
  ASSERT_GT(oneText, 0u);
  texts.AddText("ab", Vec2(0.5f, 0.5f), 0xFFFFFFFFu);
  texts.AddText("ab", Vec2(0.9f, 0.1f), 0xFFFFFFFFu);  // far away: shows at once
  // The recording is cleared in each round, so the count checked below is that of the last frame
  // alone.
  for (int frame = 0; frame < 4; ++frame) {
    texts.Update(0.25f);
    graphics_.Clear();
    texts.Render(Vec2(0.0f, 0.0f), 1.0f);
  }
  // The pool is searched from the entry after the last used: the texts went to 1, 2 and 0.
  const auto& entries = texts.GetEntries();
  const SimpleTextSFX::ENTRY& first = entries[1];
  const SimpleTextSFX::ENTRY& waiting = entries[2];
  const SimpleTextSFX::ENTRY& far = entries[0];
  EXPECT_TRUE(waiting.waiting);
  EXPECT_EQ(waiting.life.remaining, 1.0f) << "frozen while it waits";
  EXPECT_FALSE(far.waiting);
  // Four quarter seconds have used up exactly the first text's life, and it is still drawn in this
  // frame; it takes the next update to free its entry.
  EXPECT_EQ(graphics_.Draws().size(), 2 * oneText) << "the first and the far one";

  texts.Update(0.25f);  // the first's second is over
  EXPECT_FALSE(first.active);
  graphics_.Clear();
  texts.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FALSE(waiting.waiting);
  texts.Update(0.25f);
  // Only this update counts: the one that ended the first text left the waiting one at 1.0. Had it
  // aged there too, 0.5 would remain.
  EXPECT_FLOAT_EQ(waiting.life.remaining, 0.75f);
}

TEST_F(SimpleTextTest, TextsOverlapWhenACornerOfOneLiesInTheOther) {
  SimpleTextSFX texts(0, "Test", 1.0f, 2, kStill, kOverlap);
  // With centring off a position is the box's top-left corner, so the table's numbers are the
  // boxes themselves.
  texts.SetCentred(false);
  SimpleTextSFX::ENTRY a;
  SimpleTextSFX::ENTRY b;
  const struct {
    const char* what;
    Vec2 aAt, aSize, bAt, bSize;
    bool overlap;
  } cases[] = {
      {"apart", {0.1f, 0.1f}, {0.1f, 0.1f}, {0.3f, 0.1f}, {0.1f, 0.1f}, false},
      {"corner inside", {0.1f, 0.1f}, {0.1f, 0.1f}, {0.15f, 0.15f}, {0.1f, 0.1f}, true},
      {"edges touching", {0.1f, 0.1f}, {0.1f, 0.1f}, {0.2f, 0.2f}, {0.1f, 0.1f}, true},
      {"one inside the other", {0.1f, 0.1f}, {0.3f, 0.3f}, {0.2f, 0.2f}, {0.05f, 0.05f}, true},
      {"a plus sign", {0.1f, 0.2f}, {0.3f, 0.05f}, {0.2f, 0.1f}, {0.05f, 0.3f}, false},
  };
  // Touching edges count as overlap. In the plus sign the boxes cross, but a spans x 0.1 to 0.4
  // and y 0.2 to 0.25 while b spans x 0.2 to 0.25 and y 0.1 to 0.4, so no corner of either lies in
  // the other.
  for (const auto& c : cases) {
    a.position = c.aAt;
    a.size = c.aSize;
    b.position = c.bAt;
    b.size = c.bSize;
    EXPECT_EQ(texts.Overlap(a, b, 1.0f), c.overlap) << c.what;
    // The swapped call matters for the nested boxes: only the small one has corners inside the
    // other, so the corners of both arguments must be tried.
    EXPECT_EQ(texts.Overlap(b, a, 1.0f), c.overlap) << c.what;
  }
}

TEST_F(SimpleTextTest, FadingAndCentringCanBeTurnedOff) {
  SimpleTextSFX texts(7, "Test", 2.0f, 1, kStill, kOverlap);
  EXPECT_EQ(texts.GetOwner(), 7u);
  texts.SetFading(false);
  texts.SetCentred(false);
  texts.AddText("ab", Vec2(0.5f, 0.5f), 0xFF102030u);
  // Half the life has passed, as in the rising test, so an unchanged alpha of 0xFF shows that
  // fading is off.
  texts.Update(1.0f);
  const Vec2 at = texts.GetTextPosition(texts.GetEntries()[0], 1.0f);
  EXPECT_FLOAT_EQ(at.x, 0.5f);
  EXPECT_FLOAT_EQ(at.y, 0.5f);
  texts.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_FALSE(graphics_.Draws().empty());
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0xFF102030u);
}

// --- the textured line ---------------------------------------------------------------------------

// A 32 × 32 pixel line texture and a 100-pixel horizontal line from (0.1, 0.5) on the 1366 × 768
// screen.
class TexturedLineTest : public Part2DTest {
 protected:
  static constexpr float kStartPixel = 0.1f * 1366.0f;

  void SetUp() override {
    Part2DTest::SetUp();
    graphics_.AddImage("line.png", 32, 32);
  }
  // The fixed y keeps lines between two such points horizontal, so their length in pixels is
  // simply the difference in x.
  static Vec2 AtPixel(float x) { return Vec2(x / 1366.0f, 0.5f); }
};

TEST_F(TexturedLineTest, PiecesAreTextureLongWithTheRemainderWhereTheModeSaysIt) {
  const struct {
    int mode;
    std::vector<float> centres;  // pixels from the start
    std::vector<float> lengths;  // drawn, in pixels
  } cases[] = {
      {vfx::VFXTexturedLine::kFittedPieces, {100.0f / 6.0f, 50.0f, 500.0f / 6.0f}, {34.0f, 34.0f, 34.0f}},
      {vfx::VFXTexturedLine::kOddPieceFirst, {18.0f, 52.0f, 84.0f}, {36.0f, 32.0f, 32.0f}},
      {vfx::VFXTexturedLine::kOddPieceLast, {16.0f, 48.0f, 82.0f}, {32.0f, 32.0f, 36.0f}},
  };
  for (const auto& c : cases) {
    vfx::VFXTexturedLine line;
    ASSERT_TRUE(line.SetTexture("line.png", c.mode, 0.0f));
    // A width of 0 asks for the default taken from the texture. The pieces below are drawn at
    // twice this value, 32 pixels across.
    EXPECT_FLOAT_EQ(line.GetWidth(), 16.0f / 1366.0f) << "half the texture's width";
    line.SetEnds(AtPixel(kStartPixel), AtPixel(kStartPixel + 100.0f));
    std::vector<vfx::VFXTexturedLine::PIECE> pieces;
    line.BuildPieces(&pieces, Vec2(0.0f, 0.0f), 1.0f);
    // 100 / 32 = 3.125 gives three pieces. Fitted ones are 33.3 long and drawn rounded up to 34,
    // with unrounded centres, so neighbours overlap slightly. Otherwise two pieces stay at 32 and
    // the odd one takes 100 - 64 = 36: placed first, its centre is at 18 and the next at 36 + 16 =
    // 52.
    ASSERT_EQ(pieces.size(), 3u) << c.mode;
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(pieces[i].centre.x * 1366.0f - kStartPixel, c.centres[i], 1e-2f) << c.mode << " " << i;
      EXPECT_FLOAT_EQ(pieces[i].centre.y, 0.5f);
      // Sizes are fractions of the unrotated screen axes: the length is scaled by the height of
      // 768 although the piece is turned to lie along x, and the thickness by the width of 1366.
      EXPECT_NEAR(pieces[i].size.y * 768.0f, c.lengths[i], 1e-3f) << c.mode << " " << i;
      EXPECT_FLOAT_EQ(pieces[i].size.x, 32.0f / 1366.0f);
      EXPECT_FLOAT_EQ(pieces[i].rotation, 270.0f) << "the texture's height runs along the line";
    }
  }
}

TEST_F(TexturedLineTest, TooShortALineDrawsNothingAndAMissingTextureChangesNothing) {
  vfx::VFXTexturedLine line;
  ASSERT_TRUE(line.SetTexture("line.png", vfx::VFXTexturedLine::kFittedPieces, 0.0f));
  line.SetEnds(AtPixel(kStartPixel), AtPixel(kStartPixel + 7.0f));  // below the 8-pixel half thickness
  std::vector<vfx::VFXTexturedLine::PIECE> pieces;
  line.BuildPieces(&pieces, Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(pieces.empty());
  line.SetEnds(AtPixel(kStartPixel), AtPixel(kStartPixel + 20.0f));
  line.BuildPieces(&pieces, Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(pieces.size(), 1u) << "shorter than a texture: one piece";
  EXPECT_NEAR(pieces[0].size.y * 768.0f, 20.0f, 1e-3f);

  // Mode and width both differ from the current ones, so a failed load that had stored either
  // before giving up would show in the checks below.
  EXPECT_FALSE(line.SetTexture("missing.png", vfx::VFXTexturedLine::kStretched, 0.5f));
  EXPECT_EQ(line.GetMode(), vfx::VFXTexturedLine::kFittedPieces);
  EXPECT_FLOAT_EQ(line.GetWidth(), 16.0f / 1366.0f);
  EXPECT_TRUE(line.GetSprite().HasImage());
}

TEST_F(TexturedLineTest, DrawingTurnsSnappingOffAndStretchesInModeThree) {
  vfx::VFXTexturedLine line;
  ASSERT_TRUE(line.SetTexture("line.png", vfx::VFXTexturedLine::kOddPieceFirst, 0.01f));
  line.SetEnds(AtPixel(kStartPixel), AtPixel(kStartPixel + 100.0f));
  line.SetColour(0x80FF0000u);
  // The global is set to a value other than the one used while drawing, so that putting it back
  // can be observed.
  g_screen.pixelSnap = 1;
  line.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(g_screen.pixelSnap, 1) << "put back after the draw";
  EXPECT_EQ(graphics_.Draws().size(), 3u);

  // Setting the texture again changes the mode but keeps the ends and the colour given earlier,
  // which the checks on the quad rely on.
  ASSERT_TRUE(line.SetTexture("line.png", vfx::VFXTexturedLine::kStretched, 0.01f));
  graphics_.Clear();
  line.Render(Vec2(0.0f, 0.0f), 1.0f);
  // Restored before the assertions that follow, since a failing one returns from the test and
  // would leave snapping on for later tests.
  g_screen.pixelSnap = 0;
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& quad = graphics_.Draws()[0];
  EXPECT_EQ(quad.texture, "line.png");
  ASSERT_EQ(quad.vertices.size(), 6u);
  float left = 1e9f, right = -1e9f;
  for (const ScreenVertex& vertex : quad.vertices) {
    left = std::min(left, vertex.x);
    right = std::max(right, vertex.x);
    EXPECT_EQ(vertex.colour, 0x80FF0000u);
  }
  // One quad spans the whole 100 pixels in place of three pieces; the tolerance is well below a
  // pixel, which unsnapped corners can meet.
  EXPECT_NEAR(right - left, 100.0f, 0.01f);
}

}  // namespace
