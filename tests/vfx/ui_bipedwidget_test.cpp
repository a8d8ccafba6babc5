/*
 * Checks how a biped widget fits, places, draws, saves and copies an animated figure. The fixture
 * adds two one-part animations and loads the widget from a table of keys. Render works out the
 * figure's scale and origin if a layout is pending, then draws the widget's image and the figure
 * over it. After a move or resize the layout is pending again once Update has run, so tests that
 * change a rendered widget in this way call Update before the next Render.
 */
#include "vfx/ui_bipedwidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/widget_tables.h"
#include "tests/vfx/biped_fixture.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/run_state.h"

namespace {

using ui::UIBipedWidget;
using ui::UIWidget;

// The screen is 1000 × 500 pixels. The fixture's animations span (−200, −200) to (200, 200)
// pixels: 0.4 × 0.8 of the screen, more than the box their one part covers.
class UIBipedWidgetTest : public WidgetTest {
 protected:
  UIBipedWidgetTest() {
    // Reset at both ends of a test, since this state outlives the fixture, and here ahead of the
    // animations added below.
    vfx::ResetVfxState();
    graphics_.AddImage("arm.png", 64, 128);
    graphics_.AddImage("leg.png", 64, 128);
    graphics_.AddImage("ui/back.png", 100, 50);
    AddBipedAnimation("wave", {{"arm", "arm.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
    AddBipedAnimation("kick", {{"leg", "leg.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
  }
  ~UIBipedWidgetTest() override { vfx::ResetVfxState(); }

  std::unique_ptr<UIBipedWidget> Make(const std::string& keys) {
    auto widget = std::make_unique<UIBipedWidget>();
    EXPECT_TRUE(LoadWidgetTable(*widget, "{ Name = 'figure', Pos = { 0.1, 0.2 }, Size = { 0.2, 0.2 }, " +
                                             keys + " }"));
    return widget;
  }

  // The pixel centre of the first draw of the texture.
  Vec2 CentreOf(const std::string& texture) const {
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      if (draw.texture != texture) continue;
      // Vertices 0 and 2 are taken as opposite corners, so their midpoint is the centre of the
      // quad.
      return Vec2((draw.vertices[0].x + draw.vertices[2].x) / 2.0f, (draw.vertices[0].y + draw.vertices[2].y) / 2.0f);
    }
    ADD_FAILURE() << "no draw of " << texture;
    return Vec2();
  }

  // The pixel box of the last draw of the figure's part.
  QuadBox ArmBox() const {
    // The figure is drawn after the widget's image, so it is the last draw. At least one draw must
    // have been recorded, as back() is undefined on an empty list.
    EXPECT_EQ(graphics_.Draws().back().texture, "arm.png");
    return QuadBoundsOf(graphics_.Draws().back().vertices, 0, false);
  }
};

TEST_F(UIBipedWidgetTest, TheScaleIsTheGivenOneOrTheLargestThatFitsTheFigureInTheWidget) {
  struct Case {
    const char* keys;
    Vec2 size;
    float scale;
  };
  // Zero and negative scales both ask for the fit. With a size of 0.2 × 0.1 it is min(0.2 / 0.4,
  // 0.1 / 0.8) = 0.125; with 1.6 × 1.6 it is min(4, 2) = 2, so a figure is also enlarged to fit. A
  // widget without a size falls back to 1.
  const Case cases[] = {
      {"BipedScale = 0.5", Vec2(0.2f, 0.2f), 0.5f},
      // 0.2 / 0.4 across and 0.2 / 0.8 down: the smaller, so the whole figure fits.
      {"BipedScale = 0", Vec2(0.2f, 0.2f), 0.25f},
      {"BipedScale = -1", Vec2(0.2f, 0.1f), 0.125f},
      {"BipedScale = 0", Vec2(1.6f, 1.6f), 2.0f},
      {"BipedScale = 0", Vec2(0.0f, 0.0f), 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::unique_ptr<UIBipedWidget> widget = Make(std::string("Biped = 'wave', ") + c.keys);
    // Set ahead of the first Render, which does the layout still pending from loading.
    widget->SetSize(c.size);
    ASSERT_TRUE(widget->Render(false));
    EXPECT_FALSE(widget->IsLayoutPending());
    EXPECT_FLOAT_EQ(widget->GetInstance().scale, c.scale);
  }
}

TEST_F(UIBipedWidgetTest, TheLargerOfTheAnimationsBoundsAndTheFiguresBoxDecides) {
  // The helper returns a pointer to const; the cast lets the test make the bounds smaller than the
  // part that is drawn.
  auto* tiny = const_cast<bones::BipedAnimation*>(
      AddBipedAnimation("tiny", {{"arm", "arm.png", 0, 0, Hold(10, Pose(0, 0, 0))}}));
  tiny->boundsMin = Vec2(-1.0f, -1.0f);
  tiny->boundsMax = Vec2(1.0f, 1.0f);
  std::unique_ptr<UIBipedWidget> widget = Make("Biped = 'tiny', BipedScale = 0");
  Vec2 boxMin, boxMax;
  // Measured before Render sets the scale, as the expected value is worked out from the box at its
  // original scale.
  widget->GetInstance().GetBoundingBox(&boxMin, &boxMax);
  const Vec2 box = boxMax - boxMin;
  // 2 pixels are 0.002 of the screen's width, so the box is more than twice as wide as the bounds.
  ASSERT_GT(box.x, 0.004f);  // larger than the animation's own 2 × 2 pixels

  widget->Render(false);
  EXPECT_FLOAT_EQ(widget->GetInstance().scale, std::min(0.2f / box.x, 0.2f / box.y));
}

TEST_F(UIBipedWidgetTest, TheFigureStandsOnTheBottomCentreOrIsCentredByItsHeight) {
  std::unique_ptr<UIBipedWidget> standing = Make("Biped = 'wave', BipedScale = 1");
  standing->Render(false);
  // Across 0.1 + 0.2 / 2 = 0.2, down 0.2 + 0.2 = 0.4.
  EXPECT_EQ(standing->GetInstance().origin, Vec2(0.2f, 0.4f));

  // Centred: the feet go half the figure's 0.8 below the middle.
  std::unique_ptr<UIBipedWidget> centred = Make("Biped = 'wave', BipedScale = 1, CenterBiped = 1");
  centred->Render(false);
  // The widget's middle is at 0.2 + 0.1 = 0.3 and half the figure adds 0.4, which puts the feet at
  // 0.7, below the widget's bottom edge at 0.4.
  EXPECT_EQ(centred->GetInstance().origin, Vec2(0.2f, 0.2f + (0.2f + 0.8f) * 0.5f));

  // Without a size the centred figure stays where it was; the standing one goes to the corner.
  std::unique_ptr<UIBipedWidget> empty = Make("Biped = 'wave', BipedScale = 0, CenterBiped = 1");
  empty->SetSize(Vec2(0.0f, 0.0f));
  const Vec2 before = empty->GetInstance().origin;
  empty->Render(false);
  EXPECT_EQ(empty->GetInstance().origin, before);
  empty->SetCenterBiped(false);
  empty->SetPos(Vec2(0.3f, 0.3f));
  empty->Update(0.1f);
  empty->Render(false);
  // With no size, the bottom centre and the corner are the same point.
  EXPECT_EQ(empty->GetInstance().origin, Vec2(0.3f, 0.3f));
}

TEST_F(UIBipedWidgetTest, CenterBipedIsReadAsAnInteger) {
  struct Case {
    const char* value;
    bool on;
  };
  // A boolean reads as off whichever value it has, while 2 counts as on just like 1.
  const Case cases[] = {{"true", false}, {"false", false}, {"1", true}, {"2", true}, {"0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Make(std::string("CenterBiped = ") + c.value)->GetCenterBiped(), c.on);
  }
}

TEST_F(UIBipedWidgetTest, TheLayoutIsRedoneOnlyAfterTheWidgetMovedOrWasResized) {
  std::unique_ptr<UIBipedWidget> widget = Make("Biped = 'wave', BipedScale = 0");
  widget->Render(false);
  ASSERT_FLOAT_EQ(widget->GetInstance().scale, 0.25f);

  widget->SetBiped("kick");  // a new animation keeps the layout
  widget->Update(0.1f);
  EXPECT_FALSE(widget->IsLayoutPending());

  widget->SetSize(Vec2(0.4f, 0.4f));
  widget->Update(0.1f);
  EXPECT_TRUE(widget->IsLayoutPending());
  widget->Render(false);
  // min(0.4 / 0.4, 0.4 / 0.8) = 0.5, and the bottom centre moves to 0.1 + 0.2 across and 0.2 + 0.4
  // down.
  EXPECT_FLOAT_EQ(widget->GetInstance().scale, 0.5f);
  EXPECT_EQ(widget->GetInstance().origin, Vec2(0.3f, 0.6f));
}

TEST_F(UIBipedWidgetTest, TheFigureIsDrawnOverTheWidgetAtTheOffsetAndRenderScale) {
  std::unique_ptr<UIBipedWidget> widget = Make("Biped = 'wave', BipedScale = 1, MouseOff = 'ui/back.png'");
  ASSERT_TRUE(widget->Render(false));
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"ui/back.png", "arm.png"}));
  const Vec2 plain = CentreOf("arm.png");

  // Cleared because CentreOf takes the first match, which would otherwise be the earlier draw.
  graphics_.Clear();
  widget->SetBipedOffset(Vec2(0.1f, 0.0f));
  widget->Render(false);
  // The instance draws at its origin less the offset.
  EXPECT_NEAR(CentreOf("arm.png").x, plain.x - 100.0f, 0.5f);

  graphics_.Clear();
  widget->SetBipedOffset(Vec2());
  widget->Render(false);
  const QuadBox single = ArmBox();
  graphics_.Clear();
  widget->SetRenderOrigin(Vec2(), 2.0f);
  widget->Render(false);
  const QuadBox doubled = ArmBox();
  EXPECT_NEAR(doubled.right - doubled.left, 2.0f * (single.right - single.left), 0.01f);
  EXPECT_NEAR(doubled.bottom - doubled.top, 2.0f * (single.bottom - single.top), 0.01f);
  EXPECT_FLOAT_EQ(widget->GetInstance().scale, 1.0f);  // restored after the draw
}

TEST_F(UIBipedWidgetTest, WithoutAnimationOnlyTheWidgetIsDrawnAndAHiddenOneDoesNotAdvance) {
  std::unique_ptr<UIBipedWidget> empty = Make("Biped = '', MouseOff = 'ui/back.png'");
  ASSERT_TRUE(empty->Render(false));
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/back.png"});

  std::unique_ptr<UIBipedWidget> widget = Make("Biped = 'wave'");
  widget->Update(0.1f);
  const float time = widget->GetInstance().GetTime();
  // Without this check, a clock that stands still even while visible would pass the comparison
  // below.
  EXPECT_GT(time, 0.0f);
  widget->SetVisible(false);
  EXPECT_FALSE(widget->Update(0.1f));
  EXPECT_FLOAT_EQ(widget->GetInstance().GetTime(), time);
  widget->SetBiped("");
  EXPECT_EQ(widget->GetInstance().GetAnimation(), nullptr);
}

TEST_F(UIBipedWidgetTest, AllFourKeysAreSavedWithoutTheTip) {
  std::unique_ptr<UIBipedWidget> widget =
      Make("Biped = 'wave', BipedOffset = { 0.25, -0.5 }, BipedScale = 0, CenterBiped = 1, Tip = 'hint'");
  const std::string saved = SaveWidgetText(*widget, dir_.File("biped.lua"));
  // The scale and offset are written with six decimals but CenterBiped as a plain 1, which suits
  // the way it is read: true would load as off.
  for (const char* line : {"Biped = \"wave\",", "BipedOffset = { 0.250000, -0.500000 },",
                           "BipedScale = 0.000000,", "CenterBiped = 1,"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
  }
  EXPECT_EQ(saved.find("Tip"), std::string::npos);
}

TEST_F(UIBipedWidgetTest, AClonePlaysTheSameAnimationWithTheSameSettings) {
  std::unique_ptr<UIBipedWidget> widget =
      Make("Biped = 'wave', BipedOffset = { 0.25, 0 }, BipedScale = 3, CenterBiped = 1");
  // Rendering settles the original's layout, so the pending layout found on the copy below is the
  // copy's own state and not one taken from its source.
  widget->Render(false);
  std::unique_ptr<UIWidget> clone = widget->Clone();
  auto* copy = dynamic_cast<UIBipedWidget*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), UIWidget::kKindBiped);
  EXPECT_EQ(copy->GetInstance().GetAnimationName(), "wave");
  EXPECT_EQ(copy->GetBipedOffset(), Vec2(0.25f, 0.0f));
  EXPECT_FLOAT_EQ(copy->GetBipedScale(), 3.0f);
  EXPECT_TRUE(copy->GetCenterBiped());
  EXPECT_TRUE(copy->IsLayoutPending());
}

}  // namespace
