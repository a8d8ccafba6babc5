/*
 * Checks a manager that queues 2D lines, boxes, circles, fans and splines in screen fractions and
 * draws them in one Render call, which empties the queues. Lines, boxes, circles and fans wholly
 * off the screen are dropped as they are added, and a full pool drops the newcomer with an assert
 * in the log. A recording renderer captures the draws, so the tests compare vertices, colours and
 * order instead of an image. Its size sets the conversion to pixels: on 1000 × 500 the point (0.2,
 * 0.5) becomes (200, 250).
 */
#include "graphics/dd_man.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/spline2d.h"
#include "graphics/screen.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

namespace {

using dd::DDMan;

class DDManTest : public ::testing::Test {
 protected:
  // g_screen is shared by the whole program, and the pixel positions expected below assume no
  // offset.
  DDManTest() { g_screen.drawOffsetX = g_screen.drawOffsetY = 0; }

  // Width and height differ, so a conversion that mixes up the axes gives wrong pixels.
  RecordingGraphics graphics{1000, 500};
  DDMan manager;
};

TEST_F(DDManTest, LinesWhollyBeyondOneEdgeAreDropped) {
  struct Case {
    Vec2 from, to;
    bool kept;
  };
  // A line goes only when both ends lie beyond the same edge. The line from (-0.5, 1.5) to (1.5,
  // -0.5) has both ends outside, but beyond different edges, and passes through (0.5, 0.5). Ends
  // exactly on an edge count as inside.
  const Case cases[] = {
      {{-0.5f, 0.2f}, {-0.1f, 0.8f}, false}, {{-0.5f, 0.2f}, {0.5f, 0.8f}, true},
      {{1.2f, 0.2f}, {1.1f, 0.8f}, false},   {{0.2f, -0.2f}, {0.8f, -0.1f}, false},
      {{0.2f, 1.5f}, {0.8f, 1.1f}, false},   {{-0.5f, 1.5f}, {1.5f, -0.5f}, true},  // crosses
      {{0.0f, 0.0f}, {1.0f, 1.0f}, true},
  };
  for (const Case& c : cases) {
    // A new manager for each case keeps the expected count at 0 or 1.
    DDMan one;
    one.AddLine2D(c.from, c.to, 0xFFFFFFFFu, false);
    EXPECT_EQ(one.GetLines().size(), c.kept ? 1u : 0u) << c.from.x << "," << c.from.y;
  }
}

TEST_F(DDManTest, ShapesWhollyOffTheScreenAreDroppedAndSplinesNeverAre) {
  math::Spline2D far(4);
  far.AddNode({5.0f, 5.0f});
  far.AddNode({6.0f, 6.0f});
  enum Kind { kBox, kCircle, kFan, kSpline };
  struct Case {
    const char* what;
    Kind kind;
    Vec2 a;  // box corner, circle or fan centre
    Vec2 b;  // box corner, circle scale
    bool kept;
  };
  // The results fit a reach of radius times scale, taken as a screen fraction on both axes. With
  // radius 0.1, a circle at x = 1.2 reaches back to 1.1 and is dropped, but with an x scale of 3
  // it reaches 0.9 and stays. The tall ellipse ends at -0.2 + 0.15 = -0.05, still above the
  // screen.
  const Case cases[] = {
      {"box below", kBox, {0.2f, 1.1f}, {0.4f, 1.5f}, false},
      {"box across the top", kBox, {0.4f, 0.5f}, {0.2f, -0.5f}, true},
      {"circle reaching in", kCircle, {1.05f, 0.5f}, {1.0f, 1.0f}, true},
      {"circle beyond the right", kCircle, {1.2f, 0.5f}, {1.0f, 1.0f}, false},
      {"wide ellipse reaching in", kCircle, {1.2f, 0.5f}, {3.0f, 1.0f}, true},
      {"tall ellipse above", kCircle, {0.5f, -0.2f}, {1.0f, 1.5f}, false},
      {"fan reaching in", kFan, {-0.05f, 0.5f}, {}, true},
      {"fan beyond the left", kFan, {-0.2f, 0.5f}, {}, false},
      {"fan below", kFan, {0.5f, 1.2f}, {}, false},
      {"spline far away", kSpline, {}, {}, true},
  };
  for (const Case& c : cases) {
    DDMan one;
    switch (c.kind) {
      case kBox:
        one.AddBox2D(c.a, c.b, 1, false);
        break;
      case kCircle:
        one.AddCircle2D(c.a, 0.1f, 1, false, c.b);
        break;
      case kFan:
        one.AddFan2D(c.a, 0.1f, 0.0f, 90.0f, 1, false, 0);
        break;
      case kSpline:
        one.AddSpline2(&far, 1, false, {0.0f, 0.0f}, 1.0f);
        break;
    }
    const size_t queued = one.GetBoxes().size() + one.GetCircles().size() +
                          one.GetFans().size() + one.GetSplines().size();
    EXPECT_EQ(queued, c.kept ? 1u : 0u) << c.what;
  }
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
  // None of the shapes is filled, so nothing interrupts the line list and everything goes out in a
  // single draw.
  ASSERT_EQ(graphics.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics.Draws()[0];
  EXPECT_EQ(draw.primitiveKind, kPrimitiveLines);
  EXPECT_EQ(draw.texture, "");
  // The line, its two barbs and the second line, then the box's and the circle's outlines.
  ASSERT_EQ(draw.vertices.size(), 8u + 8u + 32u);
  // The head is 20 % of the line long and 10 % of it wide on each side.
  const float expected[8][2] = {{200, 250}, {600, 250}, {600, 250}, {520, 230},
                                {600, 250}, {520, 270}, {100, 50},  {100, 150}};
  // The arrow head is worked out in screen fractions, before the conversion to pixels. The line is
  // 0.4 long, so the barbs go back 0.08, which is 80 of 1000 pixels, and sideways 0.04, which is
  // 20 of 500.
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(draw.vertices[i].x, expected[i][0], 0.01f) << i;
    EXPECT_NEAR(draw.vertices[i].y, expected[i][1], 0.01f) << i;
  }
  // Vertex 5 ends the second barb, so the head carries its line's colour; vertex 7 belongs to the
  // second line.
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
  // Fills the pool exactly. The last of these lines must still fit without an assert.
  for (size_t i = 0; i < DDMan::kLinePool; ++i) {
    manager.AddLine2D(Vec2(0.1f, 0.1f), Vec2(0.9f, 0.9f), 0xFFFFFFFFu, false);
  }
  EXPECT_FALSE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
  manager.AddLine2D(Vec2(0.1f, 0.1f), Vec2(0.9f, 0.9f), 0xFFFFFFFFu, false);
  // The assert is only a log line of level MSG_FATAL: the program runs on, without the extra line.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, MSG_FATAL);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(manager.GetLines().size(), DDMan::kLinePool);

  manager.Render();
  size_t vertices = 0;
  for (const RecordingGraphics::Draw& draw : graphics.Draws()) {
    // A full pool is split over as many draws as the batch size requires. The sum checked below,
    // two vertices a line, shows that no line is lost or repeated at a split.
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
  // Capturing starts once the pool is full, so the one assert counted belongs to the extra circle.
  LogCapture log;
  manager.AddCircle2D({0.5f, 0.5f}, 0.1f, 2, false, {1.0f, 1.0f});
  EXPECT_EQ(manager.GetCircles().size(), DDMan::kCirclePool);
  EXPECT_EQ(log.Count("--- PROGRAMMER ASSERT!!! ---"), 1);
  // Clear makes room again without drawing.
  manager.Clear();
  manager.AddCircle2D({0.5f, 0.5f}, 0.1f, 2, false, {1.0f, 1.0f});
  EXPECT_EQ(manager.GetCircles().size(), 1u);
}

void ExpectPixel(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// The pixel positions of a draw's vertices.
std::vector<Vec2> PixelsOf(const RecordingGraphics::Draw& draw) {
  std::vector<Vec2> points;
  for (const ScreenVertex& vertex : draw.vertices) points.emplace_back(vertex.x, vertex.y);
  return points;
}

TEST_F(DDManTest, AFilledBoxDrawsThePendingLinesThenItsAreaThenItsEdges) {
  // On 1000 × 500 the box (0.2, 0.4)-(0.6, 0.8) covers (200, 200)-(600, 400).
  const std::vector<Vec2> area = {{200, 200}, {600, 200}, {600, 400},
                                  {200, 200}, {600, 400}, {200, 400}};
  // Three ways to name the same box by opposite corners. The fill must give the same vertices in
  // the same order for each, so the order of the corners given must not matter.
  const std::pair<Vec2, Vec2> orders[] = {
      {{0.2f, 0.4f}, {0.6f, 0.8f}}, {{0.6f, 0.8f}, {0.2f, 0.4f}}, {{0.6f, 0.4f}, {0.2f, 0.8f}}};
  for (const auto& [a, b] : orders) {
    graphics.Clear();
    manager.AddLine2D({0.1f, 0.1f}, {0.2f, 0.1f}, 0xFF0000FFu, false);
    manager.AddBox2D(a, b, 0xFF00FF00u, true);
    manager.Render();
    // A draw holds one kind of primitive, so the fill first forces out the line that is waiting.
    // The edges then start a new line list, drawn over the fill.
    ASSERT_EQ(graphics.Draws().size(), 3u);
    EXPECT_EQ(graphics.Draws()[0].primitiveKind, kPrimitiveLines);
    EXPECT_EQ(graphics.Draws()[0].vertices.size(), 2u);
    const RecordingGraphics::Draw& fill = graphics.Draws()[1];
    EXPECT_EQ(fill.primitiveKind, kPrimitiveTriangles);
    const std::vector<Vec2> drawn = PixelsOf(fill);
    ASSERT_EQ(drawn.size(), area.size());
    for (size_t i = 0; i < area.size(); ++i) ExpectPixel(drawn[i], area[i]);
    // The fill has a colour of its own; the colour passed to AddBox2D goes to the edges.
    for (const ScreenVertex& vertex : fill.vertices) EXPECT_EQ(vertex.colour, 0x80FF3A3Au);
    const RecordingGraphics::Draw& edges = graphics.Draws()[2];
    EXPECT_EQ(edges.primitiveKind, kPrimitiveLines);
    ASSERT_EQ(edges.vertices.size(), 8u);
    for (const ScreenVertex& vertex : edges.vertices) {
      EXPECT_EQ(vertex.colour, 0xFF00FF00u);
      // The box is centred on (400, 300) and reaches 200 pixels sideways and 100 up and down, so
      // this holds for its four corners, in whatever order the edges come.
      EXPECT_NEAR(std::fabs(vertex.x - 400.0f), 200.0f, 0.01f);
      EXPECT_NEAR(std::fabs(vertex.y - 300.0f), 100.0f, 0.01f);
    }
  }
}

TEST_F(DDManTest, CirclesAreRoundInPixelsAndFilledInFaintRed) {
  // Constructed after the fixture's recorder, this one receives the draws from here on.
  RecordingGraphics wide(1366, 768);
  manager.AddCircle2D({0.5f, 0.5f}, 0.1f, 0xFFFFFFFFu, true, {1.0f, 1.0f});
  manager.Render();
  ASSERT_EQ(wide.Draws().size(), 2u);
  const RecordingGraphics::Draw& fill = wide.Draws()[0];
  EXPECT_EQ(fill.primitiveKind, kPrimitiveTriangles);
  ASSERT_EQ(fill.vertices.size(), 48u);  // 16 triangles
  for (const ScreenVertex& vertex : fill.vertices) EXPECT_EQ(vertex.colour, 0x3AFF3A3Au);
  const RecordingGraphics::Draw& outline = wide.Draws()[1];
  EXPECT_EQ(outline.primitiveKind, kPrimitiveLines);
  ASSERT_EQ(outline.vertices.size(), 32u);  // 16 segments
  // 0.1 of the screen height is 76.8 pixels, in every direction.
  for (const ScreenVertex& vertex : outline.vertices) {
    EXPECT_NEAR(std::hypot(vertex.x - 683.0f, vertex.y - 384.0f), 76.8f, 0.05f);
  }
  // The outline starts at angle 0, to the right of the centre, and its last segment ends on the
  // same point.
  EXPECT_NEAR(outline.vertices[0].x, 683.0f + 76.8f, 0.05f);
  EXPECT_NEAR(outline.vertices[31].x, 683.0f + 76.8f, 0.05f);  // closed

  wide.Clear();
  manager.AddCircle2D({0.5f, 0.5f}, 0.1f, 0xFFFFFFFFu, false, {2.0f, 0.5f});
  manager.Render();
  ASSERT_EQ(wide.Draws().size(), 1u);
  float maxX = 0.0f, maxY = 0.0f;
  for (const ScreenVertex& vertex : wide.Draws()[0].vertices) {
    maxX = std::max(maxX, std::fabs(vertex.x - 683.0f));
    maxY = std::max(maxY, std::fabs(vertex.y - 384.0f));
  }
  // The scale stretches each axis by itself: 153.6 pixels sideways and 38.4 up and down. With 16
  // segments of 22.5 degrees, vertices fall exactly on both axes, so the largest distances are the
  // full radii.
  EXPECT_NEAR(maxX, 2.0f * 76.8f, 0.05f);
  EXPECT_NEAR(maxY, 0.5f * 76.8f, 0.05f);
}

TEST_F(DDManTest, AFanRunsFromItsSmallerAngleUpwardsAndTowardsTheLeft) {
  // On a square screen a radius of 0.25 is 200 pixels along either axis.
  RecordingGraphics square(800, 800);
  manager.AddFan2D({0.5f, 0.5f}, 0.25f, 90.0f, 0.0f, 0xFF00FF00u, true, 0x400000FFu);
  ASSERT_EQ(manager.GetFans().size(), 1u);
  // The angles were passed as 90 and 0; they are put in ascending order when the fan is queued.
  EXPECT_EQ(manager.GetFans()[0].startAngle, 0.0f);
  EXPECT_EQ(manager.GetFans()[0].endAngle, 90.0f);
  manager.Render();
  ASSERT_EQ(square.Draws().size(), 2u);
  const RecordingGraphics::Draw& fill = square.Draws()[0];
  EXPECT_EQ(fill.primitiveKind, kPrimitiveTriangles);
  // 20 triangles, one for each segment of the arc.
  ASSERT_EQ(fill.vertices.size(), 60u);
  for (const ScreenVertex& vertex : fill.vertices) EXPECT_EQ(vertex.colour, 0x400000FFu);
  const RecordingGraphics::Draw& outline = square.Draws()[1];
  ASSERT_EQ(outline.vertices.size(), 44u);  // 20 arc segments and two radii
  for (const ScreenVertex& vertex : outline.vertices) EXPECT_EQ(vertex.colour, 0xFF00FF00u);
  // The arc starts straight above the centre and ends to its left, 200 pixels away.
  EXPECT_NEAR(outline.vertices[0].x, 400.0f, 0.1f);
  // Pixel rows count downwards, so 400 - 200 = 200 is above the centre.
  EXPECT_NEAR(outline.vertices[0].y, 200.0f, 0.1f);
  // Vertex 39 ends the last of the 20 arc segments, two vertices each; the radii follow from
  // vertex 40.
  EXPECT_NEAR(outline.vertices[39].x, 200.0f, 0.1f);
  EXPECT_NEAR(outline.vertices[39].y, 400.0f, 0.1f);
  // The radii: centre to the start, centre to the end.
  const std::vector<Vec2> points = PixelsOf(outline);
  ExpectPixel(points[40], {400.0f, 400.0f});
  ExpectPixel(points[41], points[0]);
  ExpectPixel(points[43], points[39]);
}

TEST_F(DDManTest, SplinesDrawTheirSpansInDrawStepsAndNothingWithOneNode) {
  math::Spline2D spline(8);
  spline.kind = math::SPLINE_LINEAR;
  spline.drawSteps = 2;
  spline.AddNode({0.2f, 0.2f});
  // One node makes no span, and its square is not drawn either, although the flag asks for it.
  manager.AddSpline2(&spline, 0xFFFFFFFFu, true, {0.0f, 0.0f}, 1.0f);
  manager.Render();
  EXPECT_TRUE(graphics.Draws().empty());

  spline.AddNode({0.6f, 0.2f});
  spline.AddNode({0.6f, 0.6f});
  struct Case {
    bool closed;
    size_t lines;
  };
  // Three nodes make two spans, or three when closed, and drawSteps cuts each into two lines: 4 or
  // 6.
  for (const Case& c : {Case{false, 4u}, Case{true, 6u}}) {
    spline.closed = c.closed;
    graphics.Clear();
    manager.AddSpline2(&spline, 0xFF123456u, false, {0.0f, 0.0f}, 1.0f);
    manager.Render();
    ASSERT_EQ(graphics.Draws().size(), 1u);
    const std::vector<Vec2> points = PixelsOf(graphics.Draws()[0]);
    ASSERT_EQ(points.size(), 2 * c.lines);
    ExpectPixel(points[0], {200.0f, 100.0f});
    ExpectPixel(points[1], {400.0f, 100.0f});  // half way along the first span
    // A closed spline ends where it began; an open one ends on its last node, (0.6, 0.6).
    ExpectPixel(points.back(), c.closed ? Vec2(200.0f, 100.0f) : Vec2(600.0f, 300.0f));
  }
}

TEST_F(DDManTest, SplinePointsAreShiftedAndScaledAndNodesGetSquares) {
  math::Spline2D spline(8);
  spline.kind = math::SPLINE_LINEAR;
  spline.drawSteps = 1;
  spline.AddNode({1.2f, 1.4f});
  spline.AddNode({1.6f, 1.4f});
  manager.AddSpline2(&spline, 0xFFFFFFFFu, true, {1.0f, 1.0f}, 2.0f);
  manager.Render();
  ASSERT_EQ(graphics.Draws().size(), 1u);
  const std::vector<Vec2> points = PixelsOf(graphics.Draws()[0]);
  ASSERT_EQ(points.size(), 2u + 2 * 8u);  // the span, then four edges round each node
  // The shift is subtracted before scaling: (1.2 - 1) × 2 = 0.4 of 1000 pixels and (1.4 - 1) × 2 =
  // 0.8 of 500. The second node comes out at x = 1.2, beyond the right edge, and is drawn all the
  // same.
  ExpectPixel(points[0], {400.0f, 400.0f});
  ExpectPixel(points[1], {1200.0f, 400.0f});
  // A square of 2 × 0.00625 of the width by 2 × 0.008333 of the height round (400, 400).
  for (size_t i = 2; i < 10; ++i) {
    // These are distances from the node to the sides of its square, so the square is 25 pixels
    // wide.
    EXPECT_NEAR(std::fabs(points[i].x - 400.0f), 12.5f, 0.01f) << i;
    EXPECT_NEAR(std::fabs(points[i].y - 400.0f), 8.333f, 0.01f) << i;
  }
}

TEST_F(DDManTest, QueuesDrawInTheOrderLinesSplinesBoxesCirclesFans) {
  math::Spline2D spline(4);
  spline.AddNode({0.1f, 0.1f});
  spline.AddNode({0.2f, 0.2f});
  // The shapes are added in the reverse of the drawing order, and their colours number the
  // expected order, so it cannot come from the order of the calls.
  manager.AddFan2D({0.5f, 0.5f}, 0.1f, 0.0f, 45.0f, 5, true, 0x05);
  manager.AddCircle2D({0.5f, 0.5f}, 0.1f, 4, true, {1.0f, 1.0f});
  manager.AddBox2D({0.1f, 0.1f}, {0.2f, 0.2f}, 3, true);
  manager.AddSpline2(&spline, 2, false, {0.0f, 0.0f}, 1.0f);
  manager.AddLine2D({0.1f, 0.1f}, {0.9f, 0.9f}, 1, false);
  manager.Render();
  std::vector<uint32_t> colours;
  for (const RecordingGraphics::Draw& draw : graphics.Draws()) {
    for (const ScreenVertex& vertex : draw.vertices) {
      // Keeps one entry for each run of equal colours.
      if (colours.empty() || colours.back() != vertex.colour) colours.push_back(vertex.colour);
    }
  }
  // The box and the circle each show their fill colour before their outline, 3 and 4. The fan's
  // fill and outline are both 5 and merge into one entry.
  EXPECT_EQ(colours, (std::vector<uint32_t>{1, 2, 0x80FF3A3Au, 3, 0x3AFF3A3Au, 4, 5}));
  EXPECT_TRUE(manager.GetSplines().empty());
  EXPECT_TRUE(manager.GetFans().empty());
}

TEST_F(DDManTest, FullSplineAndFanPoolsDropWithTheAssert) {
  math::Spline2D spline(4);
  // The spline has no nodes, yet each call takes a place in the pool.
  for (size_t i = 0; i < DDMan::kSplinePool; ++i) {
    manager.AddSpline2(&spline, 1, false, {0.0f, 0.0f}, 1.0f);
  }
  for (size_t i = 0; i < DDMan::kFanPool; ++i) {
    manager.AddFan2D({0.5f, 0.5f}, 0.1f, 0.0f, 45.0f, 1, false, 0);
  }
  LogCapture log;
  manager.AddSpline2(&spline, 1, false, {0.0f, 0.0f}, 1.0f);
  manager.AddFan2D({0.5f, 0.5f}, 0.1f, 0.0f, 45.0f, 1, false, 0);
  EXPECT_EQ(log.Count("--- PROGRAMMER ASSERT!!! ---"), 2);
  EXPECT_EQ(manager.GetSplines().size(), DDMan::kSplinePool);
  EXPECT_EQ(manager.GetFans().size(), DDMan::kFanPool);
}

}  // namespace
