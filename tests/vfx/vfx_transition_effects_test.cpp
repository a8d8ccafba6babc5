// The effects library's pieces of screen changes: the sweep wipe (the splash, the swirl and
// vortex grids and the page turns have tests of their own).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/screen.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/recording_graphics.h"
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

}  // namespace
