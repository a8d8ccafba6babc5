// The screen fades: the 38 kinds by name, random picks, what every kind draws at the ends of
// its progress, the staggered strips and boxes, the zoom's texture window, the wipe's edge
// opacity, the least grid, and renders that leave the fade as it was.
#include "vfx/effects/fade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/random.h"
#include "tests/support/recording_graphics.h"

namespace {

// The library's kinds, in the order of their table.
const char* const kFadeTestKeys[] = {
    "Alpha",           "Zoom",           "SlideRight",     "SlideLeft",        "SlideDown",     "SlideUp",
    "PanRight",        "PanLeft",        "PanDown",        "PanUp",            "CurtainRight",  "CurtainLeft",
    "CurtainDown",     "CurtainUp",      "SliceDownRight", "SliceDownLeft",    "SliceDownRandom", "SliceUpRight",
    "SliceUpLeft",     "SliceUpRandom",  "SliceCrossRight", "SliceCrossLeft",  "SliceRightDown", "SliceRightUp",
    "SliceRightRandom", "SliceLeftDown", "SliceLeftUp",    "SliceLeftRandom",  "SliceCrossDown", "SliceCrossUp",
    "BoxRight",        "BoxLeft",        "BoxDown",        "BoxUp",            "BoxOutRight",   "BoxOutLeft",
    "BoxOutDown",      "BoxOutUp",
};

// One drawn quad as fractions of the target rectangle, its texture window and corner opacities
// (0–255, in the order top-left, top-right, bottom-right, bottom-left).
struct DrawnQuad {
  // The target rectangle runs from 0 to 1 on both axes, so a value outside that range is drawn
  // beyond it.
  float left, top, right, bottom;
  float u0, v0, u1, v1;
  int alpha[4];
};

// A 1000 × 500 screen; fades draw over the rectangle (0.1, 0.2)–(0.6, 0.6) with the whole texture.
class ScreenFadeTest : public ::testing::Test {
 protected:
  // On the 1000 × 500 screen this is 500 × 200 pixels, starting at (100, 100).
  static constexpr float kX = 0.1f;
  static constexpr float kY = 0.2f;
  static constexpr float kW = 0.5f;
  static constexpr float kH = 0.4f;

  // The caller owns the fade. An unknown key gives null, and the default grid of four columns and
  // three rows is unequal so that the two cannot be confused.
  static std::unique_ptr<vfx::Fade> Make(const std::string& key, int columns = 4, int rows = 3) {
    return vfx::FadeFactory::Instance().CreateNamed(key, columns, rows);
  }

  // Returns the quads of this one render, in drawing order. The recorded draws stay in graphics_
  // until the next call clears them, which lets a test look at them afterwards.
  std::vector<DrawnQuad> Render(vfx::Fade& fade, float progress) {
    graphics_.Clear();
    fade.Render(progress, Vec2(kX, kY), Vec2(kW, kH), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    // Each quad is six vertices; quads fades draw many in one call.
    std::vector<DrawnQuad> quads;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      // A draw may hold many quads, so its vertices are taken six at a time; an incomplete group
      // at the end would be left out.
      for (size_t first = 0; first + 6 <= draw.vertices.size(); first += 6) {
        quads.push_back(Decode(std::vector<ScreenVertex>(draw.vertices.begin() + static_cast<std::ptrdiff_t>(first),
                                                         draw.vertices.begin() + static_cast<std::ptrdiff_t>(first + 6))));
      }
    }
    return quads;
  }

  // Works in two passes, because a vertex can be given a corner only once the bounds of the whole
  // quad are known.
  static DrawnQuad Decode(const std::vector<ScreenVertex>& vertices) {
    // The low bounds start far too high and the high ones far too low, so the first vertex
    // replaces them all.
    DrawnQuad quad{1e9f, 1e9f, -1e9f, -1e9f, 1e9f, 1e9f, -1e9f, -1e9f, {0, 0, 0, 0}};
    for (const ScreenVertex& v : vertices) {
      // Adding 0.5 undoes the half-pixel shift of screen vertices. A vertex at 349.5 becomes 0.35
      // of the screen and then (0.35 − 0.1) ÷ 0.5 = 0.5 of the rectangle.
      const float x = ((v.x + 0.5f) / 1000.0f - kX) / kW;
      const float y = ((v.y + 0.5f) / 500.0f - kY) / kH;
      quad.left = std::min(quad.left, x);
      quad.right = std::max(quad.right, x);
      quad.top = std::min(quad.top, y);
      quad.bottom = std::max(quad.bottom, y);
      quad.u0 = std::min(quad.u0, v.u);
      quad.u1 = std::max(quad.u1, v.u);
      quad.v0 = std::min(quad.v0, v.v);
      quad.v1 = std::max(quad.v1, v.v);
    }
    for (const ScreenVertex& v : vertices) {
      const float x = ((v.x + 0.5f) / 1000.0f - kX) / kW;
      const float y = ((v.y + 0.5f) / 500.0f - kY) / kH;
      const bool right = x > (quad.left + quad.right) * 0.5f;
      const bool bottom = y > (quad.top + quad.bottom) * 0.5f;
      // Numbers the corners clockwise from the top left, as the alpha array expects.
      const int corner = bottom ? (right ? 2 : 3) : (right ? 1 : 0);
      // Six vertices share four corners, so some corners are written twice and the later vertex
      // decides.
      quad.alpha[corner] = static_cast<int>(v.colour >> 24);
    }
    return quad;
  }

  // Decode divides by these same numbers, so the two must change together.
  RecordingGraphics graphics_{1000, 500};
};

TEST_F(ScreenFadeTest, EveryKeyOfTheTableBuildsItsKindAndUnknownKeysBuildNothing) {
  EXPECT_EQ(vfx::FadeFactory::Instance().Count(), 38u);
  for (const char* key : kFadeTestKeys) {
    SCOPED_TRACE(key);
    std::unique_ptr<vfx::Fade> fade = Make(key, 8, 6);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetColumns(), 8);
    EXPECT_EQ(fade->GetRows(), 6);
    const std::string name = key;
    // A search that may match only at position 0 tests for a prefix. The direction in the rest of
    // the key does not affect the class, and what matches no branch, here Alpha, must be an
    // AlphaFade.
    const bool rightKind = name.rfind("Pan", 0) == 0       ? dynamic_cast<vfx::PanFade*>(fade.get()) != nullptr
                           : name.rfind("Slide", 0) == 0   ? dynamic_cast<vfx::SlideFade*>(fade.get()) != nullptr
                           : name.rfind("Curtain", 0) == 0 ? dynamic_cast<vfx::CurtainFade*>(fade.get()) != nullptr
                           : name.rfind("Slice", 0) == 0   ? dynamic_cast<vfx::SliceToFade*>(fade.get()) != nullptr
                           : name.rfind("Box", 0) == 0     ? dynamic_cast<vfx::BoxSlideFade*>(fade.get()) != nullptr
                           : name == "Zoom"                ? dynamic_cast<vfx::ZoomFade*>(fade.get()) != nullptr
                                                           : dynamic_cast<vfx::AlphaFade*>(fade.get()) != nullptr;
    EXPECT_TRUE(rightKind);
  }
  // Keys are found whatever their case.
  EXPECT_NE(Make("slideleft"), nullptr);
  EXPECT_EQ(Make("SlideDiagonal"), nullptr);
}

TEST_F(ScreenFadeTest, TheSameRandomSequenceBuildsTheSameFades) {
  // Seeds the shared random sequence once and then describes thirty fades picked from it. The
  // seeding has to come before the first pick, since each pick moves the sequence on.
  const auto picks = [this](uint32_t seed) {
    CRandSeed(seed);
    std::vector<std::string> made;
    for (int i = 0; i < 30; ++i) {
      std::unique_ptr<vfx::Fade> fade = vfx::FadeFactory::Instance().CreateRandom(4, 4);
      // The kind and what it draws half way tell the kinds (and random strip orders) apart.
      std::string line = typeid(*fade).name();
      // Weighting the top by 7 folds both coordinates into one number, so that a change in either
      // one normally shows in the text.
      for (const DrawnQuad& quad : Render(*fade, 0.5f)) line += " " + std::to_string(quad.left + quad.top * 7.0f);
      made.push_back(line);
    }
    return made;
  };
  const std::vector<std::string> first = picks(5);
  EXPECT_EQ(picks(5), first);
  EXPECT_NE(picks(6), first);
}

// Progress 0 must draw no quads at all, not just invisible ones. At 1 the pieces have to lie
// inside the rectangle, be opaque and add up to its area; one missing strip of four, for example,
// would leave 0.75.
TEST_F(ScreenFadeTest, AtTheStartNothingShowsAndAtTheEndTheWholeImageCoversTheRectangleExactly) {
  for (const char* key : kFadeTestKeys) {
    SCOPED_TRACE(key);
    std::unique_ptr<vfx::Fade> fade = Make(key);
    EXPECT_TRUE(Render(*fade, 0.0f).empty());
    float area = 0.0f;
    for (const DrawnQuad& quad : Render(*fade, 1.0f)) {
      EXPECT_GE(quad.left, -1e-4f);
      EXPECT_GE(quad.top, -1e-4f);
      EXPECT_LE(quad.right, 1.0f + 1e-4f);
      EXPECT_LE(quad.bottom, 1.0f + 1e-4f);
      // The picture lies unmoved: each piece shows its own part of the texture.
      EXPECT_NEAR(quad.u0, quad.left, 1e-4f);
      EXPECT_NEAR(quad.u1, quad.right, 1e-4f);
      EXPECT_NEAR(quad.v0, quad.top, 1e-4f);
      EXPECT_NEAR(quad.v1, quad.bottom, 1e-4f);
      for (int alpha : quad.alpha) EXPECT_EQ(alpha, 255);
      area += (quad.right - quad.left) * (quad.bottom - quad.top);
    }
    EXPECT_NEAR(area, 1.0f, 1e-3f);
  }
}

// Each strip takes half of the progress to open, and the four starts are spread evenly at 0, 1/6,
// 1/3 and 1/2. At 0.25 the first strip is half open and the second has done (0.25 − 1/6) ÷ 0.5 =
// 1/6 of its way. The third has not begun, so two quads are drawn.
TEST_F(ScreenFadeTest, CurtainStripsOpenFromTheirCentresOneAfterAnother) {
  std::unique_ptr<vfx::Fade> curtain = Make("CurtainRight", 4, 1);
  const std::vector<DrawnQuad> quads = Render(*curtain, 0.25f);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].right - quads[0].left, 0.25f * 0.5f, 1e-4f);
  EXPECT_NEAR((quads[0].right + quads[0].left) * 0.5f, 0.125f, 1e-4f);
  EXPECT_NEAR(quads[1].right - quads[1].left, 0.25f / 6.0f, 1e-4f);
  EXPECT_NEAR((quads[1].right + quads[1].left) * 0.5f, 0.375f, 1e-4f);
  // The last strip starts at 0.5 and is the last to finish.
  EXPECT_EQ(Render(*curtain, 0.5f).size(), 3u);
  const std::vector<DrawnQuad> late = Render(*curtain, 0.99f);
  ASSERT_EQ(late.size(), 4u);
  // At 0.99 it has done 0.49 ÷ 0.5 = 0.98 of its way and is 0.245 wide, while the third was
  // finished at 5/6.
  EXPECT_LT(late[3].right - late[3].left, 0.25f - 1e-3f);
  EXPECT_NEAR(late[2].right - late[2].left, 0.25f, 1e-4f);
}

TEST_F(ScreenFadeTest, SlicesAndBoxesComeInTheOrderTheirKeysName) {
  // GetQuads and Apply belong to the derived class, so a pointer of that type is kept beside the
  // owner on the next line, which frees the fade.
  auto* cross = dynamic_cast<vfx::BaseQuadsFade*>(Make("SliceCrossRight", 4, 1).release());
  std::unique_ptr<vfx::Fade> owned(cross);
  // Works on a copy, since Apply writes the moved strips into the vector it is given.
  std::vector<vfx::FadeQuad> strips = cross->GetQuads();
  cross->Apply(0.4f, strips);
  for (size_t k = 0; k < strips.size(); ++k) {
    SCOPED_TRACE(k);
    // Strips slide vertically here, so the horizontal offset stays at the strip's own column.
    EXPECT_NEAR(strips[k].offset.x, static_cast<float>(k) * 0.25f, 1e-5f);
    // Even strips come from below, odd ones from above.
    EXPECT_EQ(strips[k].offset.y > 0.0f, k % 2 == 0);
  }

  // The flag tells whether whole rows or whole columns open together, and the number is the near
  // edge of the group that opens first. BoxUp begins with the bottom row, at 2/3.
  const struct {
    const char* key;
    bool rows;
    float first;
  } boxes[] = {{"BoxUp", true, 2.0f / 3.0f}, {"BoxDown", true, 0.0f}, {"BoxLeft", false, 2.0f / 3.0f},
               {"BoxRight", false, 0.0f}};
  for (const auto& c : boxes) {
    SCOPED_TRACE(c.key);
    std::unique_ptr<vfx::Fade> fade = Make(c.key, 3, 3);
    // So early, only the first group of three boxes has begun to open.
    const std::vector<DrawnQuad> opened = Render(*fade, 0.1f);
    ASSERT_EQ(opened.size(), 3u);
    for (const DrawnQuad& quad : opened) {
      const float centre = c.rows ? (quad.top + quad.bottom) * 0.5f : (quad.left + quad.right) * 0.5f;
      // Boxes grow around their centres, so even a barely open one is centred half a cell, 1/6,
      // past its edge: 2/3 + 1/6 = 5/6 for BoxUp.
      EXPECT_NEAR(centre, c.first + 1.0f / 6.0f, 1e-4f);
    }
  }
}

TEST_F(ScreenFadeTest, TheZoomCutsItsOverhangFromTheTextureAndTheWipeLeadsWithATransparentEdge) {
  std::unique_ptr<vfx::Fade> zoom = Make("Zoom");
  vfx::FadeQuad shaped;
  // A scale of 1.5 with an offset of −0.25 spreads the image from −0.25 to 1.25, leaving an
  // overhang of a quarter on each side.
  static_cast<vfx::ZoomFade&>(*zoom).Apply(0.5f, shaped);
  EXPECT_NEAR(shaped.scale.x, 1.5f, 1e-5f);
  EXPECT_NEAR(shaped.offset.y, -0.25f, 1e-5f);
  std::vector<DrawnQuad> quads = Render(*zoom, 0.5f);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].left, 0.0f, 1e-4f);
  EXPECT_NEAR(quads[0].bottom, 1.0f, 1e-4f);
  // The overhang is taken off the texture one for one, not divided by the scale first, so the
  // window runs from 0.25 to 0.75 while the quad exactly fills the rectangle.
  EXPECT_NEAR(quads[0].u0, 0.25f, 1e-5f);
  EXPECT_NEAR(quads[0].u1, 0.75f, 1e-5f);
  EXPECT_NEAR(quads[0].v0, 0.25f, 1e-5f);

  // Corner numbers follow DrawnQuad. SlideRight moves towards the right, so its left corners 0 and
  // 3 are opaque and its right corners 1 and 2 are clear.
  const struct {
    const char* key;
    int opaque[2];
    int clear[2];
  } wipes[] = {{"SlideRight", {0, 3}, {1, 2}}, {"SlideLeft", {1, 2}, {0, 3}}, {"SlideDown", {0, 1}, {2, 3}},
               {"SlideUp", {2, 3}, {0, 1}}};
  for (const auto& c : wipes) {
    SCOPED_TRACE(c.key);
    std::unique_ptr<vfx::Fade> wipe = Make(c.key);
    // Half way, the quad already fills the rectangle; what is still moving is the opacity, which
    // fades across it towards the leading edge.
    quads = Render(*wipe, 0.5f);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].left, 0.0f, 1e-4f);
    EXPECT_NEAR(quads[0].right, 1.0f, 1e-4f);
    EXPECT_NEAR(quads[0].top, 0.0f, 1e-4f);
    EXPECT_NEAR(quads[0].bottom, 1.0f, 1e-4f);
    for (int corner : c.opaque) EXPECT_EQ(quads[0].alpha[corner], 255);
    for (int corner : c.clear) EXPECT_EQ(quads[0].alpha[corner], 0);
  }
}

// All 32 × 24 = 768 boxes are complete at progress 1. One draw call for the lot keeps a fine grid
// from costing hundreds.
TEST_F(ScreenFadeTest, AllTheBoxesOfAFadeGoOutInOneDrawCall) {
  std::unique_ptr<vfx::Fade> boxes = Make("BoxOutDown", 32, 24);
  EXPECT_EQ(Render(*boxes, 1.0f).size(), 32u * 24u);
  EXPECT_EQ(graphics_.Draws().size(), 1u);
}

TEST_F(ScreenFadeTest, GridsBelowTwoBecomeTwoAndRenderingLeavesTheFadeAsItWas) {
  const struct {
    const char* key;
    int columns;
    int rows;
    // Strips count along one axis only, so CurtainRight with 0 columns gives 2 and its five rows
    // play no part. Boxes multiply both axes after the minimum is applied: 1 × 0 becomes 2 × 2 =
    // 4, and 3 × 1 becomes 3 × 2 = 6.
    size_t quads;
  } grids[] = {{"CurtainRight", 0, 5, 2}, {"CurtainDown", 5, 1, 2}, {"BoxRight", 1, 0, 4}, {"BoxOutUp", 3, 1, 6}};
  for (const auto& c : grids) {
    SCOPED_TRACE(c.key);
    std::unique_ptr<vfx::Fade> fade = Make(c.key, c.columns, c.rows);
    // The cast to a reference throws if the fade is not made of quads, so a wrong class fails the
    // test here.
    EXPECT_EQ(dynamic_cast<vfx::BaseQuadsFade&>(*fade).GetQuads().size(), c.quads);
  }

  for (const char* key : kFadeTestKeys) {
    SCOPED_TRACE(key);
    // The random strip orders come out alike from the same random sequence.
    CRandSeed(3);
    std::unique_ptr<vfx::Fade> fade = Make(key);
    // Going to 0.7 and then back to 0.2 would show changes piling up in the fade's own quads. The
    // result is compared with a new fade that has drawn nothing but 0.2.
    Render(*fade, 0.7f);
    // The comma runs the render first and then copies the draws; the copy is needed because the
    // next render clears them.
    const std::vector<RecordingGraphics::Draw> after = (Render(*fade, 0.2f), graphics_.Draws());
    // Seeding again before the second fade is built gives it the same strip order, so a difference
    // can only come from the earlier render.
    CRandSeed(3);
    std::unique_ptr<vfx::Fade> fresh = Make(key);
    Render(*fresh, 0.2f);
    // Stops at a differing number of draws, since the loop below indexes both lists together.
    ASSERT_EQ(graphics_.Draws().size(), after.size());
    for (size_t i = 0; i < after.size(); ++i) {
      for (size_t v = 0; v < after[i].vertices.size(); ++v) {
        EXPECT_FLOAT_EQ(graphics_.Draws()[i].vertices[v].x, after[i].vertices[v].x);
        EXPECT_FLOAT_EQ(graphics_.Draws()[i].vertices[v].v, after[i].vertices[v].v);
        EXPECT_EQ(graphics_.Draws()[i].vertices[v].colour, after[i].vertices[v].colour);
      }
    }
  }
}

}  // namespace
