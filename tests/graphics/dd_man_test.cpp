#include "graphics/dd_man.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "graphics/screen.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

namespace {

using dd::DDMan;

class DDManTest : public ::testing::Test {
 protected:
  DDManTest() { g_screen.drawOffsetX = g_screen.drawOffsetY = 0; }

  RecordingGraphics graphics{1000, 500};
  DDMan manager;
};

TEST_F(DDManTest, LinesWhollyBeyondOneEdgeAreDropped) {
  struct Case {
    Vec2 from, to;
    bool kept;
  };
  const Case cases[] = {
      {{-0.5f, 0.2f}, {-0.1f, 0.8f}, false}, {{-0.5f, 0.2f}, {0.5f, 0.8f}, true},
      {{1.2f, 0.2f}, {1.1f, 0.8f}, false},   {{0.2f, -0.2f}, {0.8f, -0.1f}, false},
      {{0.2f, 1.5f}, {0.8f, 1.1f}, false},   {{-0.5f, 1.5f}, {1.5f, -0.5f}, true},  // crosses
      {{0.0f, 0.0f}, {1.0f, 1.0f}, true},
  };
  for (const Case& c : cases) {
    DDMan one;
    one.AddLine2D(c.from, c.to, 0xFFFFFFFFu, false);
    EXPECT_EQ(one.GetLines().size(), c.kept ? 1u : 0u) << c.from.x << "," << c.from.y;
  }
}

TEST_F(DDManTest, BoxesAndCirclesWhollyOffTheScreenAreDropped) {
  manager.AddBox2D({0.2f, 1.1f}, {0.4f, 1.5f}, 3, false);
  manager.AddBox2D({0.4f, 0.5f}, {0.2f, -0.5f}, 4, true);
  manager.AddCircle2D({1.05f, 0.5f}, 0.1f, 5, false, {1.0f, 1.0f});
  manager.AddCircle2D({1.2f, 0.5f}, 0.1f, 6, false, {1.0f, 1.0f});
  manager.AddCircle2D({1.2f, 0.5f}, 0.1f, 7, false, {3.0f, 1.0f});  // wide enough to reach in
  ASSERT_EQ(manager.GetBoxes().size(), 1u);
  EXPECT_TRUE(manager.GetBoxes()[0].filled);
  ASSERT_EQ(manager.GetCircles().size(), 2u);
  EXPECT_EQ(manager.GetCircles()[0].colour, 5u);
  EXPECT_EQ(manager.GetCircles()[1].xScale, 3.0f);
}

TEST_F(DDManTest, RenderDrawsALineListInPixelsAndEmptiesTheQueues) {
  manager.AddLine2D(Vec2(0.2f, 0.5f), Vec2(0.6f, 0.5f), 0x80FF0000u, true);
  manager.AddLine2D(Vec2(0.1f, 0.1f), Vec2(0.1f, 0.3f), 0xFF00FF00u, false);
  manager.AddBox2D({0.1f, 0.1f}, {0.2f, 0.2f}, 1, false);
  manager.AddCircle2D({0.5f, 0.5f}, 0.1f, 1, false, {1.0f, 1.0f});
  EXPECT_TRUE(manager.Render());
  EXPECT_TRUE(manager.GetLines().empty());
  EXPECT_TRUE(manager.GetBoxes().empty());
  EXPECT_TRUE(manager.GetCircles().empty());
  ASSERT_EQ(graphics.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics.Draws()[0];
  EXPECT_EQ(draw.primitiveKind, kPrimitiveLines);
  EXPECT_EQ(draw.texture, "");
  ASSERT_EQ(draw.vertices.size(), 8u);  // the line, its two barbs, the second line
  // The head is 20 % of the line long and 10 % of it wide on each side.
  const float expected[8][2] = {{200, 250}, {600, 250}, {600, 250}, {520, 230},
                                {600, 250}, {520, 270}, {100, 50},  {100, 150}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(draw.vertices[i].x, expected[i][0], 0.01f) << i;
    EXPECT_NEAR(draw.vertices[i].y, expected[i][1], 0.01f) << i;
  }
  EXPECT_EQ(draw.vertices[5].colour, 0x80FF0000u);
  EXPECT_EQ(draw.vertices[7].colour, 0xFF00FF00u);
  // Vertex colours, alpha-blended, untextured.
  EXPECT_EQ(graphics.RenderState(kRenderAlphaBlend), 1);
  EXPECT_EQ(graphics.RenderState(kRenderSourceBlend), kBlendSourceAlpha);
  EXPECT_EQ(graphics.RenderState(kRenderDestBlend), kBlendInverseSourceAlpha);
  EXPECT_EQ(graphics.RenderState(kRenderDepthTest), 0);

  graphics.Clear();
  manager.Render();
  EXPECT_TRUE(graphics.Draws().empty());  // nothing is kept from one frame to the next
}

TEST_F(DDManTest, AFullPoolDropsTheLineWithAFatalLineUntilTheNextRender) {
  LogCapture log;
  for (size_t i = 0; i < DDMan::kLinePool; ++i) {
    manager.AddLine2D(Vec2(0.1f, 0.1f), Vec2(0.9f, 0.9f), 0xFFFFFFFFu, false);
  }
  EXPECT_FALSE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
  manager.AddLine2D(Vec2(0.1f, 0.1f), Vec2(0.9f, 0.9f), 0xFFFFFFFFu, false);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, MSG_FATAL);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(manager.GetLines().size(), DDMan::kLinePool);

  manager.Render();
  size_t vertices = 0;
  for (const RecordingGraphics::Draw& draw : graphics.Draws()) {
    EXPECT_LE(draw.vertices.size(), static_cast<size_t>(DDMan::kBatchVertices));
    vertices += draw.vertices.size();
  }
  EXPECT_EQ(vertices, 2u * DDMan::kLinePool);
  manager.AddLine2D(Vec2(0.1f, 0.1f), Vec2(0.9f, 0.9f), 0xFFFFFFFFu, false);
  EXPECT_EQ(manager.GetLines().size(), 1u);
}

TEST_F(DDManTest, AFullCirclePoolDropsTheCircleWithAnAssert) {
  for (size_t i = 0; i < DDMan::kCirclePool; ++i) {
    manager.AddCircle2D({0.5f, 0.5f}, 0.1f, 1, false, {1.0f, 1.0f});
  }
  LogCapture log;
  manager.AddCircle2D({0.5f, 0.5f}, 0.1f, 2, false, {1.0f, 1.0f});
  EXPECT_EQ(manager.GetCircles().size(), DDMan::kCirclePool);
  EXPECT_EQ(log.Count("--- PROGRAMMER ASSERT!!! ---"), 1);
  manager.Clear();
  manager.AddCircle2D({0.5f, 0.5f}, 0.1f, 2, false, {1.0f, 1.0f});
  EXPECT_EQ(manager.GetCircles().size(), 1u);
}

}  // namespace
