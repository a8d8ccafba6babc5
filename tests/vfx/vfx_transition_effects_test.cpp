// The effects library's pieces of screen changes: the sweep wipe, the page-turn book and the
// splash with its growing shapes (the swirl and vortex grids are the vertex grids' own tests).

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

  std::vector<std::string> calls_;
  RecordingGraphics graphics_{1000, 1000};
  RecordingImageCache cache_;
  FakeImageCachePool* pool_ = nullptr;
};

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
