#include "ui/ui_trsprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/screen.h"
#include "tests/support/log_capture.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/widget_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace {

// 1000 × 500 screen: a point (x, y) lies at pixel (1000 x, 500 y).
class TrSpriteTest : public WidgetTest {
 protected:
  TrSpriteTest() { graphics_.AddImage("ui/quad.png", 100, 50); }
  ~TrSpriteTest() override {
    g_screen.drawOffsetX = 0;
    g_screen.drawOffsetY = 0;
  }

  // The one draw the quad made.
  const RecordingGraphics::Draw& OnlyDraw() const {
    EXPECT_EQ(graphics_.Draws().size(), 1u);
    return graphics_.Draws().front();
  }
};

TEST_F(TrSpriteTest, CornersBecomeTwoTrianglesHalfAPixelBackWithRhwOneHalf) {
  TrSprite quad;
  ASSERT_TRUE(quad.Load("ui/quad.png"));
  EXPECT_FLOAT_EQ(quad.GetNativeSize().x, 0.1f);
  EXPECT_FLOAT_EQ(quad.GetNativeSize().y, 0.1f);
  quad.SetCorner(TrSprite::kCornerA, Vec2(0.1f, 0.2f));
  quad.SetCorner(TrSprite::kCornerB, Vec2(0.5f, 0.1f));
  quad.SetCorner(TrSprite::kCornerC, Vec2(0.6f, 0.8f));
  quad.SetCorner(TrSprite::kCornerD, Vec2(0.0f, 0.6f));
  quad.SetTextureRange(Vec2(0.25f, 0.5f), Vec2(0.75f, 1.0f));
  quad.SetColour(0xFF000000u);
  g_screen.drawOffsetX = 10;
  g_screen.drawOffsetY = 20;
  quad.Render();

  const RecordingGraphics::Draw& draw = OnlyDraw();
  EXPECT_EQ(draw.primitiveKind, kPrimitiveTriangles);
  EXPECT_EQ(draw.texture, "ui/quad.png");
  ASSERT_EQ(draw.vertices.size(), 6u);
  struct Expected {
    float x, y, u, v;
  };
  // Triangles (D, A, B) and (B, C, D).
  const Expected d{9.5f, 319.5f, 0.25f, 1.0f}, a{109.5f, 119.5f, 0.25f, 0.5f},
      b{509.5f, 69.5f, 0.75f, 0.5f}, c{609.5f, 419.5f, 0.75f, 1.0f};
  const Expected order[6] = {d, a, b, b, c, d};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const ScreenVertex& vertex = draw.vertices[i];
    EXPECT_FLOAT_EQ(vertex.x, order[i].x);
    EXPECT_FLOAT_EQ(vertex.y, order[i].y);
    EXPECT_EQ(vertex.z, 0.0f);
    EXPECT_EQ(vertex.rhw, 0.5f);
    EXPECT_EQ(vertex.colour, 0xFF000000u);
    EXPECT_EQ(vertex.u, order[i].u);
    EXPECT_EQ(vertex.v, order[i].v);
  }
}

// Each vertical edge's height over the reference height weights its texture coordinates.
TEST_F(TrSpriteTest, PerspectiveGivesEachEdgeItsHeightAsRhw) {
  TrSprite quad;
  ASSERT_TRUE(quad.Load("ui/quad.png"));
  quad.SetCorner(TrSprite::kCornerA, Vec2(0.1f, 0.3f));
  quad.SetCorner(TrSprite::kCornerB, Vec2(0.3f, 0.1f));
  quad.SetCorner(TrSprite::kCornerC, Vec2(0.3f, 0.5f));
  quad.SetCorner(TrSprite::kCornerD, Vec2(0.1f, 0.5f));
  quad.RenderPerspective(0.4f);
  const RecordingGraphics::Draw& draw = OnlyDraw();
  ASSERT_EQ(draw.vertices.size(), 6u);
  const float left = 0.5f, right = 1.0f;  // edges of 0.2 and 0.4
  const float expected[6] = {left, left, right, right, right, left};  // D, A, B, B, C, D
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(draw.vertices[i].rhw, expected[i]) << i;
}

TEST_F(TrSpriteTest, RectangleSettersPlaceTheFourCorners) {
  TrSprite quad;
  const Vec2 a(0.1f, 0.2f), b(0.4f, 0.2f), c(0.4f, 0.6f), d(0.1f, 0.6f);
  const auto expect = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(quad.GetCorner(TrSprite::kCornerA), a);
    EXPECT_EQ(quad.GetCorner(TrSprite::kCornerB), b);
    EXPECT_EQ(quad.GetCorner(TrSprite::kCornerC), c);
    EXPECT_EQ(quad.GetCorner(TrSprite::kCornerD), d);
  };
  quad.SetRect(Vec2(0.1f, 0.2f), Vec2(0.3f, 0.4f));
  expect("rect");
  quad.SetRect(Vec2(), Vec2());
  quad.SetCentred(Vec2(0.15f, 0.2f), Vec2(0.25f, 0.4f));
  expect("centred");
  quad.SetRect(Vec2(), Vec2());
  quad.SetCorners(a, c);
  expect("corners");
}

// Additive blending and linear mip filtering hold for the draw only; the alpha test takes the
// flag.
TEST_F(TrSpriteTest, DrawStatesAreSetForTheDrawAndPutBackAfter) {
  TrSprite quad;
  quad.Setup("ui/quad.png", true, true, true, true, 0x80FFFFFFu, Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f));
  quad.SetRect(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f));
  graphics_.Clear();
  quad.Render();
  const RecordingGraphics::Draw& draw = OnlyDraw();
  EXPECT_TRUE(draw.additive);
  EXPECT_EQ(draw.vertices[1].colour, 0x80FFFFFFu);
  EXPECT_EQ(draw.vertices[4].u, 0.5f);
  const std::vector<std::string>& calls = graphics_.Calls();
  const std::vector<std::string> expected = {
      "texture 0 ui/quad.png", "state 1 0", "state 6 7", "state 7 3",  // additive
      "stage 0 6 10",                                                    // linear mip filter
      "state 1 1",                                                       // the alpha-test flag
      "state 1 1", "state 6 7", "state 7 8",                             // blending put back
      "stage 0 6 11"};                                                   // no mip filter
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(graphics_.RenderState(kRenderDestBlend), kBlendInverseSourceAlpha);

  graphics_.Clear();
  quad.SetEnabled(false);
  quad.Render();
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(TrSpriteTest, TheLanguagePlaceholderTakesTheUILanguage) {
  graphics_.AddImage("ui/English/flag.png", 20, 10);
  graphics_.AddImage("ui/German/flag.png", 20, 10);
  TrSprite quad;
  ASSERT_TRUE(quad.Load("ui/###/flag.png"));
  EXPECT_EQ(graphics_.LoadRequests().back(), "ui/English/flag.png");
  EXPECT_EQ(quad.GetFileName(), "ui/###/flag.png");
  EXPECT_TRUE(quad.HasLanguagePlaceholder());
  ui::UIManager::Instance().SetLanguage("German");
  ASSERT_TRUE(quad.Load(quad.GetFileName()));
  EXPECT_EQ(graphics_.LoadRequests().back(), "ui/German/flag.png");
  quad.SetRect(Vec2(), Vec2(0.1f, 0.1f));
  quad.Render();
  EXPECT_EQ(OnlyDraw().texture, "ui/German/flag.png");
}

TEST_F(TrSpriteTest, AnImageThatCannotLoadIsLoggedAndLeavesNoImage) {
  TrSprite quad;
  ASSERT_TRUE(quad.Load("ui/quad.png"));
  LogCapture log;
  EXPECT_FALSE(quad.Load("ui/missing.png"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Unable to load image ui/missing.png into the TrSprite"));
  EXPECT_FALSE(quad.HasImage());
  EXPECT_EQ(quad.GetFileName(), "ui/quad.png");  // the name stays as it was
  quad.SetRect(Vec2(), Vec2(0.1f, 0.1f));
  quad.Render();
  EXPECT_TRUE(graphics_.Draws().empty());

  EXPECT_FALSE(quad.Load(""));
  EXPECT_EQ(quad.GetFileName(), "");
}

// A sprite-set name draws the entry's texture, which stays the set's: the quad holds a use of it.
TEST_F(TrSpriteTest, ASpriteSetNameDrawsTheEntrysImage) {
  graphics_.AddImage("ui/sheet.png", 200, 100);
  ui::SpriteInstance* entry = ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("flag", "ui/sheet.png", 2));
  ASSERT_NE(entry, nullptr);
  {
    TrSprite quad;
    ASSERT_TRUE(quad.Load("flag"));
    EXPECT_EQ(entry->GetUseCount(), 1);
    EXPECT_EQ(quad.GetImage(), entry->GetImage());
    EXPECT_FLOAT_EQ(quad.GetNativeSize().x, 0.1f);  // one of two frames side by side
    EXPECT_FLOAT_EQ(quad.GetNativeSize().y, 0.2f);
    quad.SetRect(Vec2(), Vec2(0.1f, 0.1f));
    quad.Render();
    EXPECT_EQ(OnlyDraw().texture, "ui/sheet.png");
  }
  EXPECT_EQ(entry->GetUseCount(), 0);
  EXPECT_NE(entry->GetImage(), nullptr);
}

}  // namespace
