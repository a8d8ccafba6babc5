// The element base: its images and the lines of those that do not load, the colour-table
// fallback, the symmetry setter, the turned hit test through the shape's mask or rectangle, and a
// base made without a grid.
#include "minigames/tangram/hom_tanagram_element_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "minigames/tangram/hom_tanagram_grid.h"
#include "tests/minigames/tangram/tangram_grid_fixture.h"

namespace {

using hom::HOMTanagramElement;
using hom::HOMTanagramElementBase;
using hom::HOMTanagramGrid;

class TangramElementBaseTest : public ::testing::Test, public TangramGridFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(grid.Load("grids/two.lua")); }
  HOMTanagramElementBase& Square() { return *grid.GetElementBases()[0]; }
  HOMTanagramElementBase& Triangle() { return *grid.GetElementBases()[1]; }

  HOMTanagramGrid grid;
};

TEST_F(TangramElementBaseTest, ImagesThatDoNotLoadAreLoggedAndDrawTheShapeTinted) {
  HOMTanagramElementBase& square = Square();
  log.Clear();
  EXPECT_FALSE(square.LoadImage(3, "shapes/missing.png"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Tangram cannot load image" + std::string("shapes/missing.png")));
  log.Clear();
  EXPECT_FALSE(square.LoadImage(4, ""));
  EXPECT_FALSE(square.LoadImage(17, "shapes/dot.png"));
  EXPECT_FALSE(square.LoadImage(-1, "shapes/dot.png"));
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_TRUE(square.LoadImage(5, "shapes/dot.png"));

  const struct {
    int image;
    const char* texture;
    uint32_t colour;
  } cases[] = {
      {3, "shapes/square.png", 0xFF8000FFu},  // failed to load: the fallback
      {9, "shapes/square.png", 0xFF800080u},
      {10, "shapes/square.png", 0xFF800080u},  // the same colour as 9
      {12, "shapes/square.png", 0xFFFF8000u},
      {5, "shapes/dot.png", 0xFFFFFFFFu},     // loaded: opaque white
      {16, "shapes/square.png", 0xFFFFFFFFu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    graphics.Clear();
    square.Draw(Vec2(0.5f, 0.5f), c.image, Vec2(0.1f, 0.1f), 0.25f, 0, 0.0f);
    ASSERT_EQ(graphics.Draws().size(), 1u);
    const RecordingGraphics::Draw& draw = graphics.Draws()[0];
    EXPECT_EQ(draw.texture, c.texture);
    for (const ScreenVertex& vertex : draw.vertices) EXPECT_EQ(vertex.colour, c.colour);
    // Centred on the position, origin and alpha not applied.
    float minX = 1e9f, maxX = -1e9f;
    for (const ScreenVertex& vertex : draw.vertices) {
      minX = std::min(minX, vertex.x);
      maxX = std::max(maxX, vertex.x);
    }
    EXPECT_NEAR((minX + maxX) / 2.0f, 0.5f * kScreenWidth, 1.0f);
  }
  graphics.Clear();
  square.Draw(Vec2(0.5f, 0.5f), 17, Vec2(), 1.0f, 0, 0.0f);
  square.Draw(Vec2(0.5f, 0.5f), -1, Vec2(), 1.0f, 0, 0.0f);
  EXPECT_TRUE(graphics.Draws().empty());
  // Without the shape's image nothing draws in its place.
  square.ReleaseImages();
  square.Draw(Vec2(0.5f, 0.5f), 9, Vec2(), 1.0f, 0, 0.0f);
  EXPECT_TRUE(graphics.Draws().empty());
  EXPECT_FALSE(square.HitTest(Vec2(), 0, 0.0f));
  EXPECT_EQ(square.GetSize().x, 0.0f);
}

TEST_F(TangramElementBaseTest, DrawTurnsByTheRotationStepsFromTheAngle) {
  // In an 8-step grid each step is 45 degrees, taken off the angle.
  const struct {
    int rotation;
    float angle;
    float degrees;
  } cases[] = {{0, 0.0f, 0.0f}, {2, 0.0f, 270.0f}, {2, 90.0f, 0.0f}, {1, 10.0f, 325.0f}, {-8, 30.0f, 30.0f}, {4, 900.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    graphics.Clear();
    Square().Draw(Vec2(0.5f, 0.5f), 16, Vec2(), 1.0f, c.rotation, c.angle);
    ASSERT_EQ(graphics.Draws().size(), 1u);
    // The first corner, relative to the centre, turned back by the expected angle, lies at the
    // unturned top-left corner: compare the turn of the corner about the centre in pixels.
    const ScreenVertex& corner = graphics.Draws()[0].vertices[0];
    const float dx = corner.x - 0.5f * kScreenWidth;
    const float dy = corner.y - 0.5f * kScreenHeight;
    graphics.Clear();
    Square().Draw(Vec2(0.5f, 0.5f), 16, Vec2(), 1.0f, 0, c.degrees);
    const ScreenVertex& expected = graphics.Draws()[0].vertices[0];
    EXPECT_NEAR(dx, expected.x - 0.5f * kScreenWidth, 0.05f);
    EXPECT_NEAR(dy, expected.y - 0.5f * kScreenHeight, 0.05f);
  }
}

TEST_F(TangramElementBaseTest, TheSymmetryMustDivideTheGridsSteps) {
  HOMTanagramElementBase& square = Square();
  const struct {
    int count;
    int kept;
  } cases[] = {{4, 4}, {3, 4}, {8, 8}, {13, 8}, {0, 8}, {-2, 8}, {1, 1}, {16, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    square.SetRotationCount(c.count);
    EXPECT_EQ(square.GetRotationCount(), c.kept);
  }
  EXPECT_EQ(square.GetGridRotationCount(), 8);
}

TEST_F(TangramElementBaseTest, HitTestsTheTurnedShapeThroughItsMaskOrItsRectangle) {
  HOMTanagramElementBase& triangle = Triangle();
  const Vec2 size = TriangleSize();
  // Quarter-size steps towards the solid bottom-left and the transparent top-right.
  const Vec2 bottomLeft(-0.25f * size.x, 0.25f * size.y);
  const Vec2 topRight(0.25f * size.x, -0.25f * size.y);
  EXPECT_TRUE(triangle.HitTest(bottomLeft, 0, 0.0f));
  EXPECT_FALSE(triangle.HitTest(topRight, 0, 0.0f));
  // Half a turn (four steps, or an angle of 180) swaps the corners.
  EXPECT_FALSE(triangle.HitTest(bottomLeft, 4, 0.0f));
  EXPECT_TRUE(triangle.HitTest(topRight, 4, 0.0f));
  EXPECT_TRUE(triangle.HitTest(topRight, 0, 180.0f));
  EXPECT_FALSE(triangle.HitTest(Vec2(size.x, 0.0f), 0, 0.0f));

  // The dot keeps no mask: its rectangle, edges included.
  ui::UISprite dot;
  ASSERT_TRUE(dot.Load("shapes/dot.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  HOMTanagramElement* element = grid.AddElement(dot, 0);
  HOMTanagramElementBase& base = *element->base;
  ASSERT_EQ(base.GetImage(HOMTanagramElementBase::kShapeImage).GetMask(), nullptr);
  const Vec2 dotSize = base.GetSize();
  EXPECT_TRUE(base.HitTest(Vec2(0.4f * dotSize.x, 0.4f * dotSize.y), 0, 0.0f));
  EXPECT_FALSE(base.HitTest(Vec2(0.6f * dotSize.x, 0.0f), 0, 0.0f));
}

TEST_F(TangramElementBaseTest, ABaseWithoutGridIsABrokenInvariantThatDrawsNothing) {
  log.Clear();
  HOMTanagramElementBase base(nullptr);
  EXPECT_TRUE(log.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(base.GetGridRotationCount(), 1);
  EXPECT_EQ(base.GetRotationCount(), 1);
  EXPECT_EQ(base.GetIndex(), -1);
  ASSERT_TRUE(base.LoadImage(HOMTanagramElementBase::kShapeImage, "shapes/square.png"));
  graphics.Clear();
  base.Draw(Vec2(0.5f, 0.5f), 16, Vec2(), 1.0f, 0, 0.0f);
  EXPECT_TRUE(graphics.Draws().empty());
  EXPECT_FALSE(base.HitTest(Vec2(), 0, 0.0f));
  // One step: every rotation alike, and the setter takes only 1.
  base.SetRotationCount(2);
  EXPECT_EQ(base.GetRotationCount(), 1);
}

}  // namespace
