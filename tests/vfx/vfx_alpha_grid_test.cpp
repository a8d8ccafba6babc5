// The alpha grid: sizing, zones, the soft holes they punch into the point alphas (measured in
// screen widths), and the untextured draw in the grid's colour times its alpha.
#include "vfx/vfx_alpha_grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/recording_graphics.h"

namespace {

using vfx::VFXAlphaGrid;

constexpr float kNear = 1e-4f;

class VFXAlphaGridTest : public ::testing::Test {
 protected:
  // A screen twice as wide as high: a vertical step of the grid counts half.
  RecordingGraphics graphics_{2000, 1000};
  VFXAlphaGrid grid_;
};

TEST_F(VFXAlphaGridTest, SizingAndZonesRefuseWhatCannotBe) {
  grid_.SetGridSize(0, 4);
  EXPECT_EQ(grid_.GetColumns(), 0);
  grid_.Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  grid_.SetGridSize(4, 2);
  EXPECT_EQ(grid_.GetColumns(), 5);
  EXPECT_EQ(grid_.GetRows(), 3);
  EXPECT_EQ(grid_.AddZone(Vec2(0.5f, 0.5f), 0.000001f, 0.5f), nullptr);
  const VFXAlphaGrid::ALPHA_ZONE* zone = grid_.AddZone(Vec2(0.5f, 0.5f), 0.3f, 1.5f);
  ASSERT_NE(zone, nullptr);
  EXPECT_FLOAT_EQ(zone->inner, 1.0f);
  EXPECT_FLOAT_EQ(zone->scale, 1.0f);
  EXPECT_TRUE(zone->enabled);
  EXPECT_EQ(grid_.GetZones().size(), 1u);
}

TEST_F(VFXAlphaGridTest, AZoneClearsItsInnerPartAndFadesBackInToItsRim) {
  grid_.SetGridSize(4, 4);
  VFXAlphaGrid::ALPHA_ZONE* hole = grid_.AddZone(Vec2(0.5f, 0.5f), 0.5f, 0.5f);
  struct Case {
    int column;
    int row;
    float alpha;
  };
  const Case cases[] = {
      {2, 2, 0.0f},  // the centre
      {0, 2, 1.0f},  // on the rim
      {1, 2, 0.0f},  // at the inner edge
      // Half a grid up is a quarter of a screen width away.
      {2, 0, 0.0f},
      {0, 0, 1.0f},
      {1, 1, (std::sqrt(0.0625f + 0.015625f) - 0.25f) / 0.25f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(grid_.GetPointAlpha(c.column, c.row), c.alpha, kNear) << c.column << "," << c.row;
  }
  // Owners move a zone in place and say so.
  hole->position = Vec2(0.0f, 0.5f);
  EXPECT_NEAR(grid_.GetPointAlpha(2, 2), 0.0f, kNear);
  grid_.SetDirty();
  EXPECT_NEAR(grid_.GetPointAlpha(2, 2), 1.0f, kNear);
  EXPECT_NEAR(grid_.GetPointAlpha(0, 2), 0.0f, kNear);
  hole->enabled = false;
  grid_.SetDirty();
  EXPECT_NEAR(grid_.GetPointAlpha(0, 2), 1.0f, kNear);
}

TEST_F(VFXAlphaGridTest, TheDrawIsUntexturedInTheColourTimesTheAlphaOfEachPoint) {
  grid_.SetGridSize(2, 2);
  grid_.AddZone(Vec2(0.5f, 0.5f), 0.25f, 1.0f);
  grid_.SetColour(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  grid_.SetAlpha(0.8f);
  grid_.SetRect(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  grid_.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  EXPECT_EQ(draw.texture, "");
  ASSERT_EQ(draw.vertices.size(), 2u * 2u * 6u);
  bool clear = false;
  bool dark = false;
  for (const ScreenVertex& vertex : draw.vertices) {
    const uint32_t alpha = vertex.colour >> 24;
    EXPECT_EQ(vertex.colour & 0x00FFFFFFu, 0u);
    clear |= alpha == 0u;
    dark |= alpha == 204u;
  }
  // The centre point lies in the hole; the corners show the layer's alpha.
  EXPECT_TRUE(clear);
  EXPECT_TRUE(dark);
}

}  // namespace
