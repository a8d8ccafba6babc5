// The splash transition: its target and composite, the mask pass with its write masks and
// cover, the primitives' growth and the ink blots' spreading, the variant without render
// targets and its zones, and what is not ready or not known.
#include "vfx/effects/vfx_splashtrans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/recording_graphics.h"

namespace {

using vfx::VFXSplash;
using vfx::VFXSplashInkBlob;
using vfx::VFXSplashNoRT;
using vfx::VFXSplashPrimitive;

// A 1366 × 768 screen whose image-cache pool lends one recording 2048 × 1024 cache (or none),
// with a 64-pixel primitive picture and two screen-sized pictures for the splash's sides.
class SplashTransTest : public ::testing::Test {
 protected:
  SplashTransTest() : cache_(&calls_) {
    cache_.Create(2048, 1024, 32);
    auto pool = std::make_unique<FakeImageCachePool>(&calls_);
    pool_ = pool.get();
    pool_->lent = &cache_;
    graphics_.SetImageCachePool(std::move(pool));
    graphics_.AddImage("img/circle.png", 64, 64);
    graphics_.AddImage("back.png", 1366, 768);
    graphics_.AddImage("front.png", 1366, 768);
    background_.Load("back.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    foreground_.Load("front.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    foreground_.SetSize(Vec2(1.0f, 1.0f));
    background_.SetSize(Vec2(1.0f, 1.0f));
  }
  ~SplashTransTest() override {
    graphics_.SetImageCachePool(nullptr);
    vfx::ResetSplashPrimitiveImage();
  }

  int DrawsOf(const std::string& texture, int colourWrite) const {
    return static_cast<int>(std::count_if(graphics_.Draws().begin(), graphics_.Draws().end(), [&](const auto& draw) {
      return draw.texture == texture && (colourWrite < 0 || draw.colourWrite == colourWrite);
    }));
  }

  std::vector<std::string> calls_;
  RecordingGraphics graphics_{1366, 768};
  RecordingImageCache cache_;
  FakeImageCachePool* pool_ = nullptr;
  ui::UISprite background_;
  ui::UISprite foreground_;
};

TEST_F(SplashTransTest, TheTargetCoversTheScreenInPowersOfTwoAndTheCompositeSamplesItsUsedPart) {
  VFXSplash splash(1366, 768);
  EXPECT_EQ(pool_->lastAcquire, "2048x1024x32 vfx_splashtrans vfx::VFXSplash::VFXSplash 173");
  EXPECT_EQ(calls_, (std::vector<std::string>{"Acquire", "begin", "clear 00000000", "end"}));
  EXPECT_FALSE(splash.IsReady());
  splash.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());

  splash.SetSprites(&background_, &foreground_);
  ASSERT_TRUE(splash.IsReady());
  splash.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "back.png");
  float uMax = 0.0f, vMax = 0.0f, xMax = 0.0f;
  for (const ScreenVertex& vertex : graphics_.Draws()[1].vertices) {
    uMax = std::max(uMax, vertex.u);
    vMax = std::max(vMax, vertex.v);
    xMax = std::max(xMax, vertex.x);
  }
  EXPECT_FLOAT_EQ(uMax, 1366.0f / 2048.0f);
  EXPECT_FLOAT_EQ(vMax, 0.75f);
  EXPECT_NEAR(xMax, 1365.5f, 0.01f);
  EXPECT_EQ(calls_.back(), "bind 0");
}

TEST_F(SplashTransTest, AnUpdatePaintsTheShapesIntoTheAlphaAndTheForegroundIntoTheColours) {
  const struct {
    float cover;
    const char* clear;
  } cases[] = {{1.0f, "clear 00000000"}, {0.0f, "clear FF000000"}, {0.25f, "clear BF000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cover);
    VFXSplash splash(1366, 768);
    splash.SetSprites(&background_, &foreground_);
    splash.SetCover(c.cover);
    VFXSplashPrimitive* circle = splash.AddPrimitive("circle");
    ASSERT_NE(circle, nullptr);
    circle->Setup(0.0f, 2.0f, 1.0f);
    circle->SetMove(Vec2(0.2f, 0.2f), Vec2(0.4f, 0.6f));
    calls_.clear();
    graphics_.Clear();
    splash.Update(0.5f);
    EXPECT_EQ(calls_.front(), "begin");
    EXPECT_EQ(calls_[1], c.clear);
    EXPECT_EQ(calls_.back(), "end");
    EXPECT_EQ(DrawsOf("img/circle.png", 8), 1);
    EXPECT_EQ(DrawsOf("front.png", 7), 1);
    EXPECT_EQ(graphics_.Draws().size(), 2u);
    EXPECT_EQ(graphics_.RenderState(kRenderColourWrite), 255);
    // Half way: scale 1 (a 64-pixel picture), half way along its move.
    EXPECT_FLOAT_EQ(circle->GetScale(), 1.0f);
    EXPECT_NEAR(circle->GetPosition().y, 0.4f, 1e-6f);
    Vec2 topLeft, bottomRight;
    circle->GetRect(&topLeft, &bottomRight);
    EXPECT_NEAR((bottomRight.x - topLeft.x) * 1366.0f, 64.0f, 0.01f);
  }
}

TEST_F(SplashTransTest, AnInkblotSpreadsThirtyOneDescendantsEachFasterAndWithinItsParentsSpread) {
  VFXSplash splash(1366, 768);
  splash.SetSprites(&background_, &foreground_);
  VFXSplashPrimitive* root = splash.AddPrimitive("inkblot");
  root->Setup(0.0f, 1.0f, 1.0f);
  root->SetPosition(Vec2(0.5f, 0.5f));
  VFXSplashPrimitive* still = splash.AddPrimitive("inkblot2");
  still->Setup(0.0f, 1.0f, 1.0f);
  for (int frame = 0; frame < 1200; ++frame) {
    graphics_.Clear();
    splash.Update(0.05f);
    const size_t now = splash.GetPrimitives().size();
    // A child born in this pass is painted in it: one mask draw per primitive with a picture.
    EXPECT_EQ(DrawsOf("img/circle.png", 8), static_cast<int>(now) - 1);
  }
  ASSERT_EQ(splash.GetPrimitives().size(), 2u + 31u);
  std::set<int> durations;
  for (const auto& primitive : splash.GetPrimitives()) {
    durations.insert(static_cast<int>(std::lround(primitive->GetCounter().duration * 10000.0f)));
    const auto* blob = dynamic_cast<const VFXSplashInkBlob*>(primitive.get());
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->GetGenerations(), 0);
    if (primitive.get() == root || primitive.get() == still) continue;
    EXPECT_FLOAT_EQ(blob->GetAngleMax() - blob->GetAngleMin(), 60.0f);
    EXPECT_FLOAT_EQ(primitive->GetStartScale(), 0.0f);
    EXPECT_FLOAT_EQ(primitive->GetEndScale(), 1.0f);
  }
  EXPECT_EQ(durations, (std::set<int>{10000, 8000, 6400, 5120, 4096, 3277}));

  // Each child lies, from some blob whose range holds its direction, along that direction.
  const float aspect = 1366.0f / 768.0f;
  for (const auto& child : splash.GetPrimitives()) {
    if (child.get() == root || child.get() == still) continue;
    const auto& blob = dynamic_cast<const VFXSplashInkBlob&>(*child);
    const float angle = (blob.GetAngleMin() + blob.GetAngleMax()) * 0.5f;
    const float radians = angle * 3.14159265f / 180.0f;
    const Vec2 way(-std::sin(radians), -std::cos(radians) * aspect);
    const bool placed = std::any_of(splash.GetPrimitives().begin(), splash.GetPrimitives().end(), [&](const auto& p) {
      const auto& parent = dynamic_cast<const VFXSplashInkBlob&>(*p);
      if (&parent == &blob || angle < parent.GetAngleMin() - 1e-3f || angle > parent.GetAngleMax() + 1e-3f) return false;
      const Vec2 d = blob.GetPosition() - parent.GetPosition();
      return std::fabs(d.x * way.y - d.y * way.x) < 1e-5f && d.x * way.x + d.y * way.y > 0.0f;
    });
    EXPECT_TRUE(placed) << angle;
  }
}

TEST_F(SplashTransTest, WithoutRenderTargetsTheGridFollowsTheShapesOnlyWhenTheyGrow) {
  VFXSplashNoRT splash(1366, 768);
  VFXSplashPrimitive* early = splash.AddPrimitive("circle");
  EXPECT_EQ(splash.GetZoneCount(), 0u);
  EXPECT_EQ(splash.GetGrid(), nullptr);
  splash.SetSprites(&background_, &foreground_);
  VFXSplashPrimitive* shape = splash.AddPrimitive("circle");
  ASSERT_NE(splash.GetGrid(), nullptr);
  EXPECT_EQ(splash.GetGrid()->GetColumns(), 1366u / 32u + 1u);
  EXPECT_EQ(splash.GetGrid()->GetRows(), 768u / 32u + 1u);
  ASSERT_EQ(splash.GetZoneCount(), 1u);
  shape->Setup(0.0f, 2.0f, 1.0f);
  shape->SetPosition(Vec2(0.3f, 0.3f));
  early->Setup(0.0f, 2.0f, 1.0f);

  vfx::VFXAlphaGrid::ALPHA_ZONE* zone = splash.GetGrid()->GetZones().front().get();
  EXPECT_FALSE(zone->enabled);
  splash.Update(0.5f);
  splash.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(zone->enabled);
  EXPECT_NEAR(zone->position.x, 0.3f, 1e-5f);
  // (64 / 1366 + 64 / 768) / 2 at scale 1.
  EXPECT_NEAR(zone->radius, (64.0f / 1366.0f + 64.0f / 768.0f) * 0.5f, 1e-5f);
  EXPECT_EQ(DrawsOf("img/circle.png", -1), 0);
  EXPECT_EQ(DrawsOf("front.png", -1), 1);
  EXPECT_EQ(DrawsOf("back.png", -1), 1);

  // Unchanged scales leave the zones alone.
  zone->position = Vec2(0.9f, 0.9f);
  splash.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(zone->position.x, 0.9f);
  splash.Update(0.1f);
  splash.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_NEAR(zone->position.x, 0.3f, 1e-5f);

  splash.OnPrimitiveRemoved(shape);
  EXPECT_EQ(splash.GetZoneCount(), 0u);
  EXPECT_TRUE(splash.GetGrid()->GetZones().empty());
}

// A splash of a picture's size shows on its placement: the composite quad there, the grid there
// with at least one cell, and the zones in the grid's units.
TEST_F(SplashTransTest, APlacedSplashShowsOnItsRectangleOnly) {
  const Vec2 at(0.25f, 0.5f);
  const Vec2 size(128.0f / 1366.0f, 96.0f / 768.0f);
  VFXSplash splash(128, 96);
  splash.SetSprites(&background_, &foreground_);
  splash.SetPlacement(at, size);
  splash.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
  for (const ScreenVertex& vertex : graphics_.Draws()[1].vertices) {
    xMin = std::min(xMin, vertex.x);
    xMax = std::max(xMax, vertex.x);
    yMin = std::min(yMin, vertex.y);
    yMax = std::max(yMax, vertex.y);
  }
  EXPECT_NEAR(xMin, 0.25f * 1366.0f - 0.5f, 0.01f);
  EXPECT_NEAR(xMax - xMin, 128.0f, 0.01f);
  EXPECT_NEAR(yMin, 0.5f * 768.0f - 0.5f, 0.01f);
  EXPECT_NEAR(yMax - yMin, 96.0f, 0.01f);

  VFXSplashNoRT small(20, 100);
  small.SetSprites(&background_, &foreground_);
  small.SetPlacement(at, Vec2(0.2f, 0.4f));
  VFXSplashPrimitive* shape = small.AddPrimitive("circle");
  ASSERT_NE(small.GetGrid(), nullptr);
  EXPECT_EQ(small.GetGrid()->GetColumns(), 2u) << "one cell, narrower than a cell as it is";
  EXPECT_EQ(small.GetGrid()->GetRows(), 4u);
  EXPECT_EQ(small.GetGrid()->GetPosition().x, at.x);
  EXPECT_EQ(small.GetGrid()->GetSize().y, 0.4f);
  shape->Setup(1.0f, 1.0f, 1.0f);
  shape->SetPosition(Vec2(0.1f, 0.1f));
  small.Render(Vec2(0.0f, 0.0f), 1.0f);
  const vfx::VFXAlphaGrid::ALPHA_ZONE& zone = *small.GetGrid()->GetZones().front();
  EXPECT_NEAR(zone.position.x, 0.5f, 1e-5f);
  EXPECT_NEAR(zone.position.y, 0.25f, 1e-5f);
  EXPECT_NEAR(zone.radius, (64.0f / 1366.0f + 64.0f / 768.0f) * 0.5f / 0.2f, 1e-5f);
}

TEST_F(SplashTransTest, UnknownKindsMissingPicturesAndMissingTargetsShowNothing) {
  VFXSplash splash(1366, 768);
  splash.SetSprites(&background_, &foreground_);
  EXPECT_EQ(splash.AddPrimitive("star"), nullptr);
  EXPECT_TRUE(splash.GetPrimitives().empty());
  VFXSplashPrimitive* bare = splash.AddPrimitive("SPRITE");
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->Load("missing.png"));
  bare->Setup(1.0f, 1.0f, 1.0f);
  bare->SetPosition(Vec2(0.4f, 0.4f));
  VFXSplashPrimitive* circle = splash.AddPrimitive("circle");
  circle->SetPosition(Vec2(0.1f, 0.1f));
  graphics_.Clear();
  splash.Update(0.1f);
  EXPECT_EQ(graphics_.Draws().size(), 2u);  // the circle and the foreground
  EXPECT_FALSE(splash.HitTest(Vec2(0.41f, 0.41f)));
  EXPECT_TRUE(splash.HitTest(Vec2(0.11f, 0.11f)));

  // Without a picture name the kinds load nothing.
  vfx::SetSplashPrimitiveImage("");
  VFXSplashPrimitive* plain = splash.AddPrimitive("circle");
  plain->SetPosition(Vec2(0.7f, 0.7f));
  EXPECT_FALSE(splash.HitTest(Vec2(0.71f, 0.71f)));

  pool_->lent = nullptr;
  VFXSplash without(1366, 768);
  without.SetSprites(&background_, &foreground_);
  without.AddPrimitive("inkblot");
  EXPECT_FALSE(without.IsReady());
  graphics_.Clear();
  without.Update(0.1f);
  without.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(SplashTransTest, ASplashLetsGoOfItsTargetAndEveryGrowingShape) {
  {
    auto splash = std::make_unique<VFXSplash>(1366, 768);
    splash->SetSprites(&background_, &foreground_);
    for (int i = 0; i < 4; ++i) splash->AddPrimitive("inkblot")->Setup(0.0f, 1.0f, 1.0f);
    for (int frame = 0; frame < 40; ++frame) splash->Update(0.1f);
    EXPECT_GT(splash->GetPrimitives().size(), 4u);
    calls_.clear();
  }
  EXPECT_EQ(calls_, std::vector<std::string>{"Release"});
}

TEST_F(SplashTransTest, TheRendererDecidesWhichSplashIsMade) {
  EXPECT_EQ(dynamic_cast<VFXSplashNoRT*>(vfx::CreateSplash(1366, 768).get()), nullptr);
  graphics_.SetRenderTargetsDisabled(true);
  EXPECT_FALSE(VFXSplash::RenderTargetsSupported());
  EXPECT_NE(dynamic_cast<VFXSplashNoRT*>(vfx::CreateSplash(1366, 768).get()), nullptr);
  graphics_.SetRenderTargetsDisabled(false);
}

}  // namespace
