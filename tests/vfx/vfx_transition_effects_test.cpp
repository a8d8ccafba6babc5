// The effects library's pieces of screen changes: the swirl and vortex grids, the sweep wipe,
// the page-turn book and the splash with its growing shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/screen.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/recording_graphics.h"
#include "vfx/vfx_book.h"
#include "vfx/vfx_grid.h"
#include "vfx/vfx_splash.h"
#include "vfx/vfx_sweep.h"

namespace {

// A 1000 × 1000 screen whose image-cache pool lends one recording 1024 × 1024 cache.
class TransitionEffectsTest : public ::testing::Test {
 protected:
  TransitionEffectsTest() : cache_(&calls_) {
    cache_.Create(1024, 1024, 32);
    auto pool = std::make_unique<FakeImageCachePool>(&calls_);
    pool_ = pool.get();
    pool_->lent = &cache_;
    graphics_.SetImageCachePool(std::move(pool));
  }
  ~TransitionEffectsTest() override { graphics_.SetImageCachePool(nullptr); }

  static float Distance(const Vec2& a, const Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

  std::vector<std::string> calls_;
  RecordingGraphics graphics_{1000, 1000};
  RecordingImageCache cache_;
  FakeImageCachePool* pool_ = nullptr;
};

TEST_F(TransitionEffectsTest, TheSwirlTurnsTheMiddleMostAndKeepsTheCentreAndCornersInPlace) {
  vfx::VFXSwirlGrid swirl(30, 30);
  EXPECT_EQ(swirl.GetAngle(), 180.0f);
  swirl.SetAngle(540.0f);
  const Vec2 centre(0.5f, 0.5f);
  const Vec2 corner(0.0f, 0.0f);
  const Vec2 between(0.75f, 0.5f);
  EXPECT_LT(Distance(swirl.Displace(centre, 1.0f), centre), 1e-5f);
  EXPECT_LT(Distance(swirl.Displace(corner, 1.0f), corner), 1e-5f);
  EXPECT_LT(Distance(swirl.Displace(between, 0.0f), between), 1e-5f);
  // A turn keeps the distance from the centre and moves the point off its place.
  const Vec2 turned = swirl.Displace(between, 1.0f);
  EXPECT_NEAR(Distance(turned, centre), 0.25f, 1e-4f);
  EXPECT_GT(Distance(turned, between), 0.01f);

  vfx::VFXVortexGrid vortex(30, 30);
  EXPECT_LT(Distance(vortex.Displace(corner, 1.0f), centre), 1e-5f);  // all drawn into the centre
  EXPECT_NEAR(Distance(vortex.Displace(corner, 0.5f), centre), 0.5f * Distance(corner, centre), 1e-4f);
}

TEST_F(TransitionEffectsTest, AGridTwistsUpOverItsDurationOrUntwistsReversedAndDrawsEveryCell) {
  vfx::VFXSwirlGrid grid(4, 3);
  struct Case {
    bool reversed;
    float strengths[3];  // at 0, 0.5 and 1 second of 1
  };
  for (const Case& c : {Case{false, {0.0f, 0.5f, 1.0f}}, Case{true, {1.0f, 0.5f, 0.0f}}}) {
    SCOPED_TRACE(c.reversed);
    grid.Start(1.0f, c.reversed);
    for (float expected : c.strengths) {
      EXPECT_NEAR(grid.GetStrength(), expected, 1e-5f);
      grid.Update(0.5f);
    }
  }
  grid.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());  // nothing without a texture
  grid.SetTexture(&cache_, Vec2(0.0f, 0.0f), Vec2(0.5f, 0.25f));
  grid.SetColour(Vec4(0.5f, 0.5f, 0.5f, 1.0f));
  grid.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const auto& vertices = graphics_.Draws()[0].vertices;
  EXPECT_EQ(vertices.size(), 4u * 3u * 6u);
  EXPECT_EQ(vertices[0].colour, 0xFF808080u);
  float u = 0.0f, v = 0.0f;
  for (const ScreenVertex& vertex : vertices) {
    u = std::max(u, vertex.u);
    v = std::max(v, vertex.v);
  }
  EXPECT_FLOAT_EQ(u, 0.5f);
  EXPECT_FLOAT_EQ(v, 0.25f);
}

// A page drawing a mark into the calls.
class MarkPage : public vfx::VFXBookPage {
 public:
  MarkPage(std::vector<std::string>* calls, std::string mark) : calls_(calls), mark_(std::move(mark)) {}
  void Draw() override { calls_->push_back(mark_); }

 private:
  std::vector<std::string>* calls_;
  std::string mark_;
};

TEST_F(TransitionEffectsTest, TheBookDrawsItsPagesOnceAndFoldsTheLeavingOneAway) {
  MarkPage first(&calls_, "first page");
  MarkPage second(&calls_, "second page");
  vfx::VFXBook book;
  ASSERT_TRUE(book.SetFirstPage(first));
  ASSERT_TRUE(book.SetSecondPage(second));
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "first page"), 1);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "second page"), 1);
  book.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());  // nothing before the turn starts

  book.Start(2.0f, vfx::VFXBook::Turn::kForward);
  book.Update(0.5f);
  book.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 3u);  // the page uncovered, the leaving page's rest, the shadow
  float right = 0.0f;
  for (const ScreenVertex& v : graphics_.Draws()[1].vertices) right = std::max(right, v.x);
  EXPECT_NEAR(right, 750.0f, 1.0f);  // a quarter of the way: the fold is at three quarters

  book.Update(1.5f);
  graphics_.Clear();
  book.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 1u);  // only the page uncovered
  EXPECT_FLOAT_EQ(book.GetProgress(), 1.0f);

  pool_->lent = nullptr;
  vfx::VFXBook withoutTargets;
  EXPECT_FALSE(withoutTargets.SetFirstPage(first));
}

TEST_F(TransitionEffectsTest, TheSweepShowsAllThenASoftEdgeThenNothing) {
  struct Case {
    float amount;
    size_t vertices;
  };
  for (const Case& c : {Case{0.0f, 6}, Case{0.5f, 12}, Case{1.0f, 0}}) {
    SCOPED_TRACE(c.amount);
    graphics_.Clear();
    vfx::DrawSweepWipe(&cache_, vfx::SweepDirection::kLeft, c.amount, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f),
                       Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 0xFFFFFFFFu);
    const size_t drawn = graphics_.Draws().empty() ? 0 : graphics_.Draws()[0].vertices.size();
    EXPECT_EQ(drawn, c.vertices);
  }
}

// A splash counting its picture and room draws.
class CountingSplash : public vfx::VFXSplash {
 public:
  using VFXSplash::VFXSplash;
  void DrawPicture() override { ++pictures; }
  void DrawRoom() override { ++rooms; }
  int pictures = 0;
  int rooms = 0;
};

TEST_F(TransitionEffectsTest, ASplashGrowsItsShapesAndIsDrawnOnlyWithItsTarget) {
  CountingSplash splash(1000, 1000);
  splash.SetDuration(2.0f);
  for (const char* kind : {"sprite", "circle", "INKBLOT", "inkblot2"}) EXPECT_NE(splash.AddPrimitive(kind), nullptr);
  EXPECT_EQ(splash.AddPrimitive("star"), nullptr);
  vfx::VFXSplashPrimitive* blot = splash.GetPrimitives()[2].get();
  blot->SetPosition(Vec2(0.5f, 0.5f));
  blot->Start(1.0f, 0.5f, 2.0f);
  EXPECT_FLOAT_EQ(blot->GetSize().x, 0.0f);
  splash.Update(0.5f);
  EXPECT_FLOAT_EQ(blot->GetSize().x, 0.5f);
  EXPECT_FLOAT_EQ(blot->GetSize().y, 0.25f);

  splash.Draw(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(splash.pictures, 0);  // no target yet: never drawn
  EXPECT_EQ(splash.rooms, 0);
  splash.Setup();
  EXPECT_EQ(pool_->lastAcquire.substr(0, 38), "1024x1024x32 vfx_splash VFXSplash::Set");
  splash.Update(0.5f);
  EXPECT_EQ(splash.rooms, 1);
  splash.Draw(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(splash.pictures, 1);
  // The shapes that have grown are drawn (the others are still of size 0).
  EXPECT_EQ(graphics_.Draws().size(), 1u);
}

}  // namespace
