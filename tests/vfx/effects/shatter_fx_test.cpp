// A picture cut into shards that fly apart.
#include "vfx/shatter_fx.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/screen.h"
#include "tests/vfx/particle_fixture.h"

namespace {

// Shatter effects of "spark.png" shown 0.4 × 0.2 of the screen.
class ShatterTest : public Part2DTest {
 protected:
  void SetUp() override {
    Part2DTest::SetUp();
    ASSERT_TRUE(sprite_.Load("spark.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
    sprite_.SetSize(Vec2(0.4f, 0.2f));
  }

  ui::UISprite sprite_;
};

TEST_F(ShatterTest, RectanglesAndTrianglesCutTheGridIntoShards) {
  vfx::VFXShatterRectFX rects(true);
  rects.AddSprite(sprite_, 2, 2);
  ASSERT_TRUE(rects.IsBuilt());
  ASSERT_EQ(rects.GetShards().size(), 4u);
  const vfx::VFXShatterFXBase::SHARD& last = rects.GetShards()[3];  // column 1, row 1
  EXPECT_FLOAT_EQ(last.position.x, 0.3f);
  EXPECT_FLOAT_EQ(last.position.y, 0.15f);
  EXPECT_FLOAT_EQ(last.size.x, 0.2f);
  EXPECT_EQ(last.cornerCount, 4);
  EXPECT_FLOAT_EQ(last.texCoords[0].x, 0.5f);
  EXPECT_FLOAT_EQ(last.texCoords[3].y, 1.0f);

  vfx::VFXShatterTriFX triangles(true);
  triangles.AddSprite(sprite_, 2, 2);
  ASSERT_EQ(triangles.GetShards().size(), 8u);
  EXPECT_FALSE(triangles.GetShards()[6].secondHalf);
  EXPECT_TRUE(triangles.GetShards()[7].secondHalf);
  EXPECT_EQ(triangles.GetShards()[7].cornerCount, 3);
  EXPECT_FLOAT_EQ(triangles.GetShards()[7].position.x, 0.3f);

  // Both draw six vertices a cell: two triangles.
  for (vfx::VFXShatterFXBase* shatter : {static_cast<vfx::VFXShatterFXBase*>(&rects),
                                         static_cast<vfx::VFXShatterFXBase*>(&triangles)}) {
    graphics_.Clear();
    shatter->Render(Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    EXPECT_EQ(graphics_.Draws()[0].vertices.size(), 24u);
  }
}

TEST_F(ShatterTest, ShardsFlyFromTheCentreOnlyOnceLaunched) {
  vfx::VFXShatterRectFX shatter(false);
  shatter.AddSprite(sprite_, 1, 1);
  shatter.SetGravity(Vec2(0.0f, 0.0f));
  shatter.Update(0.5f);
  EXPECT_FLOAT_EQ(shatter.GetShards()[0].position.y, 0.1f);  // not launched: in place

  // A lone shard lies on the centre: it flies straight up.
  shatter.Launch(Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(90.0f, 90.0f), Vec2(0.0f, 0.0f));
  shatter.Launch(Vec2(5.0f, 5.0f), Vec2(9.0f, 9.0f), Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));  // no effect
  EXPECT_EQ(shatter.GetAliveCount(), 1);
  EXPECT_TRUE(shatter.Update(0.5f));
  const vfx::VFXShatterFXBase::SHARD& shard = shatter.GetShards()[0];
  EXPECT_NEAR(shard.position.x, 0.2f, 1e-6f);
  EXPECT_NEAR(shard.position.y, 0.1f - 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(std::fabs(shard.rotation), 45.0f);

  EXPECT_FALSE(shatter.Update(0.6f));
  EXPECT_EQ(shatter.GetAliveCount(), 0);
  graphics_.Clear();
  shatter.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(ShatterTest, AFadingShardLosesAlphaOverItsLife) {
  for (const bool fade : {true, false}) {
    vfx::VFXShatterRectFX shatter(fade);
    shatter.AddSprite(sprite_, 1, 1);
    shatter.Launch(Vec2(0.0f, 0.0f), Vec2(2.0f, 2.0f), Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
    shatter.Update(1.0f);
    graphics_.Clear();
    shatter.Render(Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour >> 24, fade ? 127u : 255u) << fade;
  }
}

TEST_F(ShatterTest, ManyShardsAreDrawnInBatchesBelowTheScratchArray) {
  vfx::VFXShatterRectFX shatter(false);
  shatter.AddSprite(sprite_, 3334, 1);  // 20,004 vertices
  shatter.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(graphics_.Draws()[0].vertices.size() + graphics_.Draws()[1].vertices.size(), 20004u);
  EXPECT_LT(graphics_.Draws()[0].vertices.size(), static_cast<size_t>(kScratchVertexCount));
}

TEST_F(ShatterTest, VerticesArePixelsOfTheShardAtThePositionLessTheOrigin) {
  vfx::VFXShatterRectFX shatter(false);
  shatter.AddSprite(sprite_, 1, 1);
  shatter.SetPosition(Vec2(0.5f, 0.5f));
  shatter.Render(Vec2(0.25f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const ScreenVertex& topLeft = graphics_.Draws()[0].vertices[0];
  EXPECT_FLOAT_EQ(topLeft.x, 0.25f * g_screen.width - 0.5f + g_screen.drawOffsetX);
  EXPECT_FLOAT_EQ(topLeft.y, 0.5f * g_screen.height - 0.5f + g_screen.drawOffsetY);
  EXPECT_FLOAT_EQ(topLeft.u, 0.0f);
}

}  // namespace
