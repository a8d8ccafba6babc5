// The drawing base's strokes on the recording renderer: textured quads along each stroke with
// averaged inner corners, no quad between strokes unless joined, the batch limit, the default
// line texture and a texture that does not load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/graphics.h"
#include "minigames/drawing/hom_minigame_drawbase.h"
#include "tests/minigames/drawing/draw_game_fixture.h"

namespace {

using DrawRenderTest = DrawGameTest;

// The pixel a screen position lands on, half a pixel back for the pixel centres.
Vec2 PixelOf(const Vec2& at) { return Vec2(at.x * 1366.0f - 0.5f, at.y * 768.0f - 0.5f); }

TEST_F(DrawRenderTest, ThreePointsDrawTwoQuadsJoinedAtTheAveragedNormal) {
  ProbeDrawGame& game = Start();
  // Right along the screen, then down: the corner turns by 90 degrees.
  const Vec2 a(0.3f, 0.5f), b(0.4f, 0.5f), c(0.4f, 0.6f);
  game.StartStroke(a);
  game.AddPoint(b, 0.0f);
  game.AddPoint(c, 0.0f);
  game.EndStroke(c);
  graphics_.Clear();
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);

  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  EXPECT_EQ(draw.primitiveKind, kPrimitiveTriangles);
  EXPECT_EQ(draw.texture, "lines/ink.png");
  ASSERT_EQ(draw.vertices.size(), 12u);
  for (const ScreenVertex& vertex : draw.vertices) {
    EXPECT_EQ(vertex.colour, 0xFF102030u);
    EXPECT_EQ(vertex.v, 0.5f);
    EXPECT_TRUE(vertex.u == 0.0f || vertex.u == 1.0f);
    EXPECT_EQ(vertex.z, 0.0f);
    EXPECT_EQ(vertex.rhw, 1.0f);
  }
  // Every corner lies 4 pixels from its point: straight up and down at the open start, and
  // along the diagonal bisecting the turn at the shared point.
  const float d = 4.0f / std::sqrt(2.0f);
  const Vec2 pa = PixelOf(a), pb = PixelOf(b);
  std::vector<Vec2> startCorners, innerCorners;
  for (size_t i = 0; i < 6; ++i) {
    const ScreenVertex& v = draw.vertices[i];
    const Vec2 p(v.x, v.y);
    if (std::fabs(v.x - pa.x) < 1e-3f) {
      startCorners.push_back(p);
      EXPECT_NEAR(std::fabs(v.y - pa.y), 4.0f, 1e-3f);
    } else {
      innerCorners.push_back(p);
      EXPECT_NEAR(std::fabs(v.x - pb.x), d, 1e-3f);
      EXPECT_NEAR(std::fabs(v.y - pb.y), d, 1e-3f);
    }
  }
  EXPECT_EQ(startCorners.size(), 3u);
  EXPECT_EQ(innerCorners.size(), 3u);
  // The two sides of one end carry u 0 and 1.
  EXPECT_NE(draw.vertices[0].u, draw.vertices[1].u);
  // The second quad starts at the same two inner positions.
  for (size_t i = 6; i < 12; ++i) {
    const ScreenVertex& v = draw.vertices[i];
    bool atInner = false, atEnd = false;
    for (const Vec2& inner : innerCorners) atInner |= std::fabs(v.x - inner.x) < 1e-3f && std::fabs(v.y - inner.y) < 1e-3f;
    const Vec2 pc = PixelOf(c);
    atEnd = std::fabs(v.y - pc.y) < 1e-3f && std::fabs(std::fabs(v.x - pc.x) - 4.0f) < 1e-3f;
    EXPECT_TRUE(atInner || atEnd) << i << ": " << v.x << ", " << v.y;
  }
}

TEST_F(DrawRenderTest, StrokesSideBySideStayApartUnlessTheFamilyJoinsThem) {
  for (const bool joins : {false, true}) {
    SCOPED_TRACE(joins ? "joined" : "apart");
    configure_ = [&](ProbeDrawGame& probe) { probe.joins = joins; };
    ProbeDrawGame& game = Start();
    game.StartStroke(Vec2(0.2f, 0.3f));
    game.AddPoint(Vec2(0.2f, 0.4f), 0.0f);
    game.EndStroke(Vec2(0.2f, 0.4f));
    game.StartStroke(Vec2(0.3f, 0.3f));
    game.AddPoint(Vec2(0.3f, 0.4f), 0.0f);
    game.EndStroke(Vec2(0.3f, 0.4f));
    graphics_.Clear();
    game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    const std::vector<ScreenVertex>& vertices = graphics_.Draws()[0].vertices;
    ASSERT_EQ(vertices.size(), joins ? 18u : 12u);
    // Each end wears its own stroke's colour, the joining quad one of each.
    EXPECT_EQ(vertices[0].colour, 0xFF102030u);
    EXPECT_EQ(vertices.back().colour, 0xFF102031u);
    if (joins) {
      uint32_t colours = 0;
      for (size_t i = 6; i < 12; ++i) colours |= 1u << (vertices[i].colour & 1u);
      EXPECT_EQ(colours, 3u);
    }
  }
}

TEST_F(DrawRenderTest, ALongDrawingFlushesBeforeTheBatchPassesItsLimit) {
  configure_ = [](ProbeDrawGame& probe) { probe.maxPoints = 0; };
  ProbeDrawGame& game = Start();
  DrawStroke(3401, 0.3f, 0.5f);
  ASSERT_EQ(game.GetPoints().size(), 3401u);
  graphics_.Clear();
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_LT(graphics_.Draws()[0].vertices.size(), 20000u);
  EXPECT_EQ(graphics_.Draws()[0].vertices.size() % 6, 0u);
  EXPECT_EQ(graphics_.Draws()[0].vertices.size() + graphics_.Draws()[1].vertices.size(), 3400u * 6u);
}

TEST_F(DrawRenderTest, AnEmptyCustomDataDrawsWithTheCursorImage) {
  record_.CustomData.clear();
  ProbeDrawGame& game = Start();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! No line texture in custom data for minigame draw1; defaulting to cursor.png"));
  game.StartStroke(Vec2(0.2f, 0.3f));
  game.AddPoint(Vec2(0.3f, 0.3f), 0.0f);
  graphics_.Clear();
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "ui_img/cursor.png");
}

TEST_F(DrawRenderTest, NothingIsDrawnWithoutATextureOrWithOnePoint) {
  record_.CustomData = "lines/missing.png";
  ProbeDrawGame& game = Start();
  game.StartStroke(Vec2(0.2f, 0.3f));
  graphics_.Clear();
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  game.AddPoint(Vec2(0.3f, 0.3f), 0.0f);
  EXPECT_EQ(game.GetPoints().size(), 2u);
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());

  game_.reset();
  record_.CustomData = "lines/ink.png";
  ProbeDrawGame& loaded = Start();
  loaded.StartStroke(Vec2(0.2f, 0.3f));
  graphics_.Clear();
  loaded.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

}  // namespace
