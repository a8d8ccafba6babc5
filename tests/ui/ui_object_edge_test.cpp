/*
 * Checks that the edge built around a widget or sprite follows the same hit test as the object
 * itself. The shape adapters answer position, size and containment for a point, and UIObjectEdge
 * turns such a shape into a list of points. A half-solid image separates the two outcomes: an edge
 * that respects the mask ends before 0.008, one around the full rectangle reaches beyond 0.014.
 */
#include "ui/ui_object_edge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/support/recording_graphics.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"

namespace {

// A 16 × 16 image whose left half is solid; on the 1000 × 500 screen a pixel is 0.001 wide.
class UIObjectEdgeTest : public WidgetTest {
 protected:
  UIObjectEdgeTest() {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) surface_.SetSolid(x, y);
    }
    graphics_.AddImage("ui/half.png", 16, 16, &surface_);
  }

  // The points are relative to the shape's own corner, not the screen. An empty edge gives -1,
  // which would pass a "less than" check, so those checks first assert that there are points.
  static float RightmostPoint(const math::ObjectEdge& edge) {
    float right = -1.0f;
    for (const Vec2& point : edge.GetPoints()) right = std::max(right, point.x);
    return right;
  }

  FakeSurface surface_{16, 16};
};

TEST_F(UIObjectEdgeTest, AWidgetShapeFollowsItsHitTestAndItsRectangle) {
  std::unique_ptr<ui::UIWidget> widget =
      Build("{ Name = 'w', Pos = { 0.1, 0.1 }, MouseOff = 'ui/half.png', UseMask = 1 }");
  const ui::UIObjEdgeWidget shape(widget.get());
  EXPECT_EQ(shape.GetPos(), Vec2(0.1f, 0.1f));
  // No Size is given, so it comes from the image: 16 / 1000 = 0.016 and 16 / 500 = 0.032.
  EXPECT_EQ(shape.GetSize(), Vec2(0.016f, 0.032f));
  // The mask is read two pixels right of and below the point.
  EXPECT_TRUE(shape.Contains(Vec2(0.1025f, 0.11f)));
  // 0.0125 from the left edge is 12.5 pixels, inside the rectangle but in the empty half of the
  // mask. The next point, at 0.2, misses the rectangle altogether.
  EXPECT_FALSE(shape.Contains(Vec2(0.1125f, 0.11f)));
  EXPECT_FALSE(shape.Contains(Vec2(0.2f, 0.11f)));
  EXPECT_TRUE(shape.IsOutside(Vec2(0.2f, 0.11f)));

  ui::UIObjectEdge masked;
  masked.BuildFromWidget(*widget, 1.0f, 0.0f, false, math::ObjectEdge::LINE);
  ASSERT_FALSE(masked.GetPoints().empty());
  EXPECT_LT(RightmostPoint(masked), 0.008f);

  widget->SetUseMask(false);
  ui::UIObjectEdge whole;
  whole.BuildFromWidget(*widget, 1.0f, 0.0f, false, math::ObjectEdge::LINE);
  EXPECT_GT(RightmostPoint(whole), 0.014f);
}

TEST_F(UIObjectEdgeTest, HiddenAndInactiveWidgetsStillGiveAShape) {
  std::unique_ptr<ui::UIWidget> widget =
      Build("{ Name = 'w', Pos = { 0.1, 0.1 }, MouseOff = 'ui/half.png', UseMask = 1, Visible = 0 }");
  ui::UIObjectEdge hidden;
  hidden.BuildFromWidget(*widget, 1.0f, 0.0f, false, math::ObjectEdge::LINE);
  ASSERT_FALSE(hidden.GetPoints().empty());
  EXPECT_LT(RightmostPoint(hidden), 0.008f);
  // An inactive widget hit-tests with its disabled image, which it lacks: its whole rectangle.
  widget->SetActive(false);
  ui::UIObjectEdge inactive;
  inactive.BuildFromWidget(*widget, 1.0f, 0.0f, false, math::ObjectEdge::OUTLINE);
  EXPECT_GT(RightmostPoint(inactive), 0.014f);
}

TEST_F(UIObjectEdgeTest, ASpriteShapeUsesItsMaskOrElseItsRectangle) {
  ui::UISprite sprite;
  ASSERT_TRUE(sprite.Load("ui/half.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false));
  sprite.SetPosition(Vec2(0.5f, 0.5f));
  const ui::UIObjEdgeSprite shape(&sprite);
  EXPECT_EQ(shape.GetPos(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(shape.GetSize(), sprite.GetSize());
  EXPECT_TRUE(shape.Contains(Vec2(0.5125f, 0.51f)));  // no mask: the rectangle

  ui::UIObjectEdge rectangle;
  rectangle.BuildFromSprite(sprite, 1.0f, 0.0f, false, math::ObjectEdge::LINE);
  EXPECT_GT(RightmostPoint(rectangle), 0.014f);

  // The shape made earlier sees the new mask without being rebuilt, since it asks the sprite when
  // called; the same point now changes from inside to outside.
  sprite.BuildMask();
  ASSERT_NE(sprite.GetMask(), nullptr);
  EXPECT_FALSE(shape.Contains(Vec2(0.5125f, 0.51f)));
  EXPECT_TRUE(shape.Contains(Vec2(0.5025f, 0.51f)));
  ui::UIObjectEdge outline;
  outline.BuildFromSprite(sprite, 1.0f, 0.0f, false, math::ObjectEdge::LINE);
  ASSERT_FALSE(outline.GetPoints().empty());
  EXPECT_LT(RightmostPoint(outline), 0.008f);
}

}  // namespace
