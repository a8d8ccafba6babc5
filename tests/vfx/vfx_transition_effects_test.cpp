// The effects library's pieces of screen changes: the sweep wipe and the splash with its growing
// shapes (the swirl and vortex grids and the page turns have tests of their own).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/screen.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/recording_graphics.h"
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
