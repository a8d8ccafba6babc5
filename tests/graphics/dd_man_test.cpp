#include "graphics/dd_man.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/vertex.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;

class DDManTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dd::DDMan::Instance().Render();  // empties what an earlier test left queued
    graphics_.Clear();
  }
  void TearDown() override { dd::DDMan::Instance().Render(); }

  // The vertices of every line-list draw of one Render.
  std::vector<ScreenVertex> RenderLines() {
    graphics_.Clear();
    EXPECT_TRUE(dd::DDMan::Instance().Render());
    std::vector<ScreenVertex> vertices;
    for (const auto& draw : graphics_.Draws()) {
      EXPECT_EQ(draw.primitiveKind, kPrimitiveLines);
      vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
    }
    return vertices;
  }

  RecordingGraphics graphics_{1000, 500};
};

TEST_F(DDManTest, LinesWhollyOffScreenAreDropped) {
  struct Case {
    Vec2 from, to;
    bool kept;
  };
  const Case cases[] = {
      {{-0.5f, 0.2f}, {-0.1f, 0.8f}, false},  // both left
      {{-0.5f, 0.2f}, {0.5f, 0.8f}, true},    // crosses the left edge
      {{1.1f, 0.2f}, {1.5f, 0.8f}, false},    // both right
      {{0.2f, -0.3f}, {0.8f, -0.1f}, false},  // both above
      {{0.2f, 1.3f}, {0.8f, 1.1f}, false},    // both below
      {{0.2f, 1.3f}, {0.8f, 0.9f}, true},     // crosses the bottom edge
      {{1.0f, 1.0f}, {1.0f, 1.0f}, true},     // on the edge counts as on screen
  };
  for (const Case& c : cases) {
    dd::DDMan::Instance().AddLine2D(c.from, c.to, kRed, false);
    EXPECT_EQ(RenderLines().size(), c.kept ? 2u : 0u)
        << c.from.x << "," << c.from.y << " → " << c.to.x << "," << c.to.y;
  }
}

TEST_F(DDManTest, RenderDrawsLinesInPixelsWithTheirColourAndEmptiesTheQueue) {
  dd::DDMan::Instance().AddLine2D(Vec2(0.1f, 0.2f), Vec2(0.5f, 0.6f), kRed, false);
  const std::vector<ScreenVertex> vertices = RenderLines();
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_FLOAT_EQ(vertices[0].x, 100.0f);
  EXPECT_FLOAT_EQ(vertices[0].y, 100.0f);
  EXPECT_FLOAT_EQ(vertices[1].x, 500.0f);
  EXPECT_FLOAT_EQ(vertices[1].y, 300.0f);
  EXPECT_EQ(vertices[0].colour, kRed);
  EXPECT_EQ(graphics_.RenderState(kRenderAlphaBlend), 1);
  EXPECT_EQ(graphics_.RenderState(kRenderDestBlend), kBlendInverseSourceAlpha);
  EXPECT_TRUE(RenderLines().empty());
}

TEST_F(DDManTest, ArrowHeadIsAFifthOfTheLineLongAndATenthWide) {
  // A line of 0.5 straight down: the barbs lie 0.1 back from the tip and 0.05 to each side.
  dd::DDMan::Instance().AddLine2D(Vec2(0.5f, 0.2f), Vec2(0.5f, 0.7f), kRed, true);
  const std::vector<ScreenVertex> vertices = RenderLines();
  ASSERT_EQ(vertices.size(), 6u);
  for (int barb = 0; barb < 2; ++barb) {
    const ScreenVertex& tip = vertices[2 + barb * 2];
    const ScreenVertex& end = vertices[3 + barb * 2];
    EXPECT_FLOAT_EQ(tip.y, 0.7f * 500.0f);
    EXPECT_NEAR(end.y, 0.6f * 500.0f, 1e-3f);
    EXPECT_NEAR(std::abs(end.x - 500.0f), 0.05f * 1000.0f, 1e-3f);
  }
  EXPECT_NEAR(vertices[3].x + vertices[5].x, 1000.0f, 1e-3f);  // one barb on each side
}

TEST_F(DDManTest, AFullPoolDropsTheLineWithAFatalLineUntilTheNextRender) {
  LogCapture log;
  dd::DDMan& debug = dd::DDMan::Instance();
  for (int i = 0; i < dd::DDMan::kLinePoolSize; ++i) {
    debug.AddLine2D(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f), kRed, false);
  }
  EXPECT_FALSE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
  debug.AddLine2D(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f), kRed, false);
  ASSERT_EQ(log.Count("--- PROGRAMMER ASSERT!!! ---"), 1);
  EXPECT_EQ(log.Lines().back().level, MSG_FATAL);
  EXPECT_EQ(RenderLines().size(), 2u * dd::DDMan::kLinePoolSize);

  log.Clear();
  debug.AddLine2D(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f), kRed, false);
  EXPECT_EQ(RenderLines().size(), 2u);
  EXPECT_FALSE(log.Contains("PROGRAMMER ASSERT"));
}

}  // namespace
