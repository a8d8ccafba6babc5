// A picture cut into shards that fly apart.
#include "vfx/effects/shatter_fx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "graphics/screen.h"
#include "tests/vfx/particle_fixture.h"

namespace {

using Shard = vfx::VFXShatterFXBase::SHARD;

// A resting system of one group on "spark.png", its births recorded by the test.
constexpr const char* kShatterTrail =
    "Part2D = { { Image = 'spark.png', MaxC = 200, Lifespan = { 1, 1 }, MaxSpeed = { 0, 0 }, GenRate = 0.01 } }";

// Born is static so that it can be passed as a plain function pointer; the vector it fills is
// reached through the data pointer, which must therefore be the address of a ShatterBirths.
struct ShatterBirths {
  std::vector<Vec2> points;
  static void Born(part2d::Part2DParticle* particle, void* data) {
    static_cast<ShatterBirths*>(data)->points.push_back(particle->position);
  }
};

// Shatter effects of "spark.png" shown 0.4 × 0.2 of the screen.
class ShatterTest : public Part2DTest {
 protected:
  // A fatal assertion here keeps the test body from running, so the tests can take the picture as
  // loaded. At this size a cell of a 2 by 2 cut is 0.2 wide and 0.1 high.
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
  // A shard's position is the centre of its cell, measured from the picture's top-left corner: 1.5
  // cells of 0.2 give 0.3 across, and 1.5 cells of 0.1 give 0.15 down.
  EXPECT_FLOAT_EQ(last.position.x, 0.3f);
  EXPECT_FLOAT_EQ(last.position.y, 0.15f);
  EXPECT_FLOAT_EQ(last.size.x, 0.2f);
  EXPECT_EQ(last.cornerCount, 4);
  // Corner 0 lies on the cell's left edge, half way across the texture for column 1 of 2; corner 3
  // lies on the bottom edge of the last row.
  EXPECT_FLOAT_EQ(last.texCoords[0].x, 0.5f);
  EXPECT_FLOAT_EQ(last.texCoords[3].y, 1.0f);

  vfx::VFXShatterTriFX triangles(true);
  triangles.AddSprite(sprite_, 2, 2);
  ASSERT_EQ(triangles.GetShards().size(), 8u);
  // The two halves of a cell are neighbours in the list, so the fourth cell gives shards 6 and 7.
  // Half a cell still takes its x from the centre of the whole cell, 0.3, as the rectangle does.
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
    // Four rectangles of six vertices or eight triangles of three: 24 either way, in one draw.
    EXPECT_EQ(graphics_.Draws()[0].vertices.size(), 24u);
  }
}

TEST_F(ShatterTest, ShardsFlyFromTheCentreOnlyOnceLaunched) {
  vfx::VFXShatterRectFX shatter(false);
  shatter.AddSprite(sprite_, 1, 1);
  // With gravity at zero the positions below follow from the launch speed alone.
  shatter.SetGravity(Vec2(0.0f, 0.0f));
  shatter.Update(0.5f);
  EXPECT_FLOAT_EQ(shatter.GetShards()[0].position.y, 0.1f);  // not launched: in place

  // A lone shard lies on the centre: it flies straight up.
  shatter.Launch(Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(90.0f, 90.0f), Vec2(0.0f, 0.0f));
  // Had this launch counted, the shard would move at speed 5 instead of 1 and would still be alive
  // after the 1.1 s that this test runs.
  shatter.Launch(Vec2(5.0f, 5.0f), Vec2(9.0f, 9.0f), Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));  // no effect
  EXPECT_EQ(shatter.GetAliveCount(), 1);
  EXPECT_TRUE(shatter.Update(0.5f));
  const vfx::VFXShatterFXBase::SHARD& shard = shatter.GetShards()[0];
  EXPECT_NEAR(shard.position.x, 0.2f, 1e-6f);
  // y grows downwards, so flying up at speed 1 for 0.5 s takes 0.5 off the starting 0.1.
  EXPECT_NEAR(shard.position.y, 0.1f - 0.5f, 1e-6f);
  // 90 degrees a second for 0.5 s; the absolute value lets the shard spin either way.
  EXPECT_FLOAT_EQ(std::fabs(shard.rotation), 45.0f);

  // The total of 1.1 s is past the life of 1 s. Update returns false once nothing is left to run,
  // and a dead shard is no longer drawn.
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
    // The top byte of the colour is alpha. Half of the 2 s life leaves 0.5 × 255 = 127.5, cut to
    // 127; without fading it stays at 255.
    EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour >> 24, fade ? 127u : 255u) << fade;
  }
}

TEST_F(ShatterTest, ManyShardsAreDrawnInBatchesBelowTheScratchArray) {
  vfx::VFXShatterRectFX shatter(false);
  shatter.AddSprite(sprite_, 3334, 1);  // 20,004 vertices
  shatter.Render(Vec2(0.0f, 0.0f), 1.0f);
  // The effect has not been launched, and its resting shards are drawn all the same. The two draws
  // must add up to the full count, so no shard is lost where one batch ends and the next begins.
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
  // The shard's centre (0.2, 0.1) less its half size is the picture's own corner, so only position
  // less origin remains: 0.5 - 0.25 = 0.25 of the width. The half pixel and the draw offset are
  // added in pixels, after scaling.
  EXPECT_FLOAT_EQ(topLeft.x, 0.25f * g_screen.width - 0.5f + g_screen.drawOffsetX);
  EXPECT_FLOAT_EQ(topLeft.y, 0.5f * g_screen.height - 0.5f + g_screen.drawOffsetY);
  EXPECT_FLOAT_EQ(topLeft.u, 0.0f);
}

TEST_F(ShatterTest, TheFadeStartsPartWayThroughTheLifeAtItsRate) {
  const struct {
    float lived;  // of a life of 2 s
    unsigned alpha;
  } cases[] = {{0.2f, 255u}, {0.9f, 255u}, {1.0f, 255u}, {1.25f, 191u}, {1.5f, 127u}, {1.9f, 25u}};
  for (const auto& c : cases) {
    vfx::VFXShatterRectFX shatter(true);
    shatter.AddSprite(sprite_, 1, 1);
    shatter.SetFade(0.5f, 2.0f);
    shatter.SetColour(0xFF336699u);
    shatter.Launch(Vec2(0.0f, 0.0f), Vec2(2.0f, 2.0f), Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
    shatter.Update(c.lived);
    graphics_.Clear();
    shatter.Render(Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u) << c.lived;
    const uint32_t colour = graphics_.Draws()[0].vertices[0].colour;
    // The alpha share is 1 - (lived / 2 - 0.5) × 2, held at 1 before the start. At 1.25 s that is
    // 1 - 0.125 × 2 = 0.75, or 191; at 1.9 s it is 0.1, or 25.
    EXPECT_NEAR(static_cast<int>(colour >> 24), static_cast<int>(c.alpha), 1) << c.lived;
    EXPECT_EQ(colour & 0xFFFFFFu, 0x336699u) << c.lived;
  }
}

TEST_F(ShatterTest, TheCallbacksSeeEveryShardAtLaunchAndReplaceTheMotion) {
  struct Seen {
    std::vector<int> launched;
    int updates = 0;
  } seen;
  vfx::VFXShatterTriFX shatter(false);
  shatter.AddSprite(sprite_, 2, 1);
  // The lambdas capture nothing, as they must to convert to function pointers; their state travels
  // through the data pointer. The launch callback has to be set before Launch, which is what calls
  // it.
  shatter.SetLaunchCallback(
      [](Shard& shard, int index, vfx::VFXShatterFXBase&, void* data) {
        static_cast<Seen*>(data)->launched.push_back(index);
        shard.userValue = 100u + static_cast<uint32_t>(index);
      },
      &seen);
  shatter.SetUpdateCallback(
      [](Shard& shard, float dt, vfx::VFXShatterFXBase&, void* data) {
        ++static_cast<Seen*>(data)->updates;
        shard.position.x += dt;
      },
      &seen);
  const Vec2 before = shatter.GetShards()[0].position;
  shatter.Launch(Vec2(1.0f, 1.0f), Vec2(5.0f, 5.0f), Vec2(90.0f, 90.0f), Vec2(0.0f, 0.0f));
  shatter.Launch(Vec2(1.0f, 1.0f), Vec2(5.0f, 5.0f), Vec2(90.0f, 90.0f), Vec2(0.0f, 0.0f));
  // Two columns of two triangles make four shards, each seen once: the second Launch does not call
  // back again.
  EXPECT_EQ(seen.launched, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(shatter.GetShards()[3].userValue, 103u);
  shatter.Update(0.25f);
  EXPECT_EQ(seen.updates, 4);
  EXPECT_FLOAT_EQ(shatter.GetShards()[0].position.x, before.x + 0.25f);
  // Gravity is left at its default and the launch gave a speed and a spin, yet only x changes: the
  // update callback stands in for the built-in motion and rotation.
  EXPECT_FLOAT_EQ(shatter.GetShards()[0].position.y, before.y) << "no velocity nor gravity";
  EXPECT_EQ(shatter.GetShards()[0].rotation, 0.0f);
}

TEST_F(ShatterTest, ALiveShardTrailsParticlesThatOutliveTheShards) {
  // The description must be on disk before SetParticleSystem loads it by name.
  dir_.Write("trail.p2d", kShatterTrail);
  vfx::VFXShatterRectFX shatter(false);
  shatter.AddSprite(sprite_, 2, 2);
  shatter.SetPosition(Vec2(0.5f, 0.5f));
  shatter.SetGravity(Vec2(0.0f, 0.0f));
  shatter.SetParticleSystem("trail.p2d");
  ASSERT_NE(shatter.GetParticleSystem(), nullptr);
  ShatterBirths births;
  shatter.GetParticleSystem()->SetSpawnCallback(&ShatterBirths::Born, &births);
  shatter.Launch(Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f), Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
  EXPECT_TRUE(shatter.Update(0.05f));
  ASSERT_FALSE(births.points.empty());
  // Speed and gravity are zero, so the shards have not moved since the births and each birth can
  // be matched to a shard's position plus that of the effect.
  for (const Vec2& p : births.points) {
    bool atAShard = false;
    for (const Shard& shard : shatter.GetShards()) {
      const Vec2 d = p - (Vec2(0.5f, 0.5f) + shard.position);
      atAShard = atAShard || (std::fabs(d.x) < 1e-5f && std::fabs(d.y) < 1e-5f);
    }
    EXPECT_TRUE(atAShard) << p.x << ", " << p.y;
  }

  for (const bool behind : {true, false}) {
    shatter.SetParticlesBehind(behind);
    graphics_.Clear();
    shatter.Render(Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 2u);
    // Draws are recorded in drawing order: particles behind come first, which puts the shards' 24
    // vertices in the second draw.
    const size_t shards = behind ? 1 : 0;
    EXPECT_EQ(graphics_.Draws()[shards].vertices.size(), 24u) << behind;
  }

  // At 0.55 s the shards are past their 0.5 s life, while the particles live for 1 s.
  shatter.Update(0.5f);
  EXPECT_EQ(shatter.GetAliveCount(), 0);
  births.points.clear();
  EXPECT_TRUE(shatter.Update(0.05f)) << "the system still has its group";
  EXPECT_TRUE(births.points.empty()) << "no shard left to emit";
  graphics_.Clear();
  shatter.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 1u) << "the particles alone";
}

TEST_F(ShatterTest, WithoutAnElementNothingIsBuiltAndNothingRuns) {
  vfx::VFXShatterRectFX shatter(true);
  // A null element leaves the effect unbuilt, and Launch is then ignored rather than remembered.
  shatter.SetElement(nullptr, 2, 2);
  EXPECT_FALSE(shatter.IsBuilt());
  shatter.Launch(Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
  EXPECT_FALSE(shatter.IsLaunched());
  EXPECT_FALSE(shatter.Update(0.1f));
  shatter.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  shatter.SetParticleSystem("missing.p2d");
  EXPECT_EQ(shatter.GetParticleSystem(), nullptr);
}

TEST_F(ShatterTest, TheSpritesUvRectangleAndBlendingApplyToTheShards) {
  // The rectangle covers the right half and upper half of the texture; a single shard must span
  // exactly that, not 0 to 1.
  sprite_.SetUV(Vec2(0.5f, 0.0f), Vec2(1.0f, 0.5f));
  vfx::VFXShatterRectFX shatter(false);
  shatter.AddSprite(sprite_, 1, 1);
  auto* element = static_cast<vfx::VFXShatterSprite*>(shatter.GetElement());
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->name, "spark.png");
  // The element holds the sprite used for drawing, so blending changed after AddSprite still shows
  // in the next Render.
  element->sprite.SetAdditive(true);
  shatter.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  EXPECT_TRUE(draw.additive);
  EXPECT_EQ(draw.texture, "spark.png");
  EXPECT_FLOAT_EQ(draw.vertices[0].u, 0.5f);  // the top-left corner
  EXPECT_FLOAT_EQ(draw.vertices[5].v, 0.0f);  // the top-right corner
  EXPECT_FLOAT_EQ(draw.vertices[2].v, 0.5f);  // the bottom-left corner
}

}  // namespace
