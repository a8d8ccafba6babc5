/*
 * Tests a dial whose needle turns towards a value between 0 and 1. A value becomes an angle within
 * a sweep centred on 0.5, and Update turns the needle to that angle at a limited speed unless the
 * value is set at once. The dial therefore has two readings, the needle's and the target's, and
 * saving, cloning and GetValue each have to pick the right one. Drawing tests measure the needle's
 * quad in pixels.
 */
#include "ui/widgets/ui_dial_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"

namespace {

using ui::UIDialWidget;
using ui::UIWidget;

// The dial's centre is at (0.5, 0.5), pixel (500, 250) of the 1000 × 500 screen; the needle is
// 20 × 100 pixels.
const char* const kDial = "Name = 'dial', Pos = { 0.4, 0.4 }, Size = { 0.2, 0.2 }, DialImg = 'ui/needle.png'";

class UIDialWidgetTest : public WidgetTest {
 protected:
  UIDialWidgetTest() { graphics_.AddImage("ui/needle.png", 20, 100); }

  std::unique_ptr<UIDialWidget> Dial(const std::string& keys) {
    return BuildKind<UIDialWidget>(std::string("{ ") + kDial + ", " + keys + " }");
  }
  // The needle's drawn quad.
  QuadBox Needle(UIDialWidget& dial) {
    // Earlier draws are dropped so that draw 0 is the needle. If nothing was drawn the expectation
    // fails and an empty box is returned, which avoids reading a draw that does not exist.
    graphics_.Clear();
    dial.Render(false);
    EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/needle.png"});
    return graphics_.Draws().empty() ? QuadBox{} : QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false);
  }
};

TEST_F(UIDialWidgetTest, ValuesMapToAnglesWithinTheSweepCentredOnZero) {
  std::unique_ptr<UIDialWidget> dial = Dial("MaxAngle = 180");
  std::unique_ptr<UIDialWidget> reversed = Dial("MaxAngle = 180, IsReversed = true");
  std::unique_ptr<UIDialWidget> narrow = Dial("MaxAngle = 90");
  // The angles follow (value − 0.5) × sweep, negated when reversed and wrapped into 0–360. For
  // 0.25 on a sweep of 180 that is −45, thus 315; for 1 on a sweep of 90 it is 45.
  const struct {
    UIDialWidget* dial;
    float value;
    float angle;
  } cases[] = {
      {dial.get(), 0.5f, 0.0f},   {dial.get(), 0.0f, 270.0f},     {dial.get(), 1.0f, 90.0f},
      {dial.get(), 0.25f, 315.0f}, {reversed.get(), 0.0f, 90.0f}, {reversed.get(), 1.0f, 270.0f},
      {narrow.get(), 0.0f, 315.0f}, {narrow.get(), 1.0f, 45.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " on a sweep of " + std::to_string(c.dial->GetMaxAngle()));
    EXPECT_NEAR(c.dial->ValueToAngle(c.value), c.angle, 1e-3f);
    EXPECT_NEAR(c.dial->AngleToValue(c.angle), c.value, 1e-5f);
    // Set at once, the needle shows the value and reads it back.
    c.dial->SetValue(c.value, true);
    EXPECT_NEAR(c.dial->GetAngle(), c.angle, 1e-3f);
    // False asks for the value the needle shows, true for the one it is heading to; set at once,
    // they agree.
    EXPECT_NEAR(c.dial->GetValue(false), c.value, 1e-5f);
    EXPECT_NEAR(c.dial->GetValue(true), c.value, 1e-5f);
  }
  // Values are clamped; angles beyond the sweep read as its nearer end.
  EXPECT_NEAR(dial->ValueToAngle(3.0f), 90.0f, 1e-3f);
  // This sweep runs from 315 through 0 to 45. 100 is 55 degrees past the upper end and 260 is 55
  // degrees before the lower one, so they read as 1 and 0.
  EXPECT_FLOAT_EQ(narrow->AngleToValue(100.0f), 1.0f);
  EXPECT_FLOAT_EQ(narrow->AngleToValue(260.0f), 0.0f);
  EXPECT_FLOAT_EQ(narrow->AngleToValue(-30.0f), narrow->AngleToValue(330.0f));
}

TEST_F(UIDialWidgetTest, TheNeedleTurnsHalfAFullTurnInOneSecondAtTheDefaultSpeed) {
  std::unique_ptr<UIDialWidget> dial = Dial("DialPos = 0");
  ASSERT_FLOAT_EQ(dial->GetSpeed(), 180.0f);
  // The needle starts at 270 and has to reach 90. Both ways round are 180 degrees long, and it
  // takes the one through 180.
  dial->SetValue(1.0f, false);
  EXPECT_FLOAT_EQ(dial->GetValue(true), 1.0f);
  EXPECT_FLOAT_EQ(dial->GetValue(false), 0.0f);
  // 0.5 s at 180 degrees a second is 90 degrees: 270 − 90 = 180. At 0.9 s the needle is at 108, at
  // 1 s on its target.
  for (int i = 0; i < 50; ++i) dial->Update(0.01f);
  EXPECT_NEAR(dial->GetAngle(), 180.0f, 2.0f);
  for (int i = 0; i < 40; ++i) dial->Update(0.01f);
  EXPECT_GT(dial->GetAngle(), 100.0f);  // 0.9 s: not there yet
  for (int i = 0; i < 10; ++i) dial->Update(0.01f);
  // The needle has to land on its target and stay there, whatever rounding the hundred small steps
  // added up.
  EXPECT_FLOAT_EQ(dial->GetAngle(), 90.0f);
  EXPECT_FLOAT_EQ(dial->GetValue(false), 1.0f);

  std::unique_ptr<UIDialWidget> slow = Dial("DialPos = 0, DialSpeed = 90");
  slow->SetValue(1.0f, false);
  // At half the speed a whole second covers only 90 degrees.
  for (int i = 0; i < 100; ++i) slow->Update(0.01f);
  EXPECT_NEAR(slow->GetAngle(), 180.0f, 2.0f);
}

TEST_F(UIDialWidgetTest, PanelValuesAreKeptWithinTheirRanges) {
  std::unique_ptr<UIDialWidget> dial = Dial("MaxAngle = 0, AngleOffset = 400, DialSpeed = -5, DialPos = 0.25");
  // The sweep is held within 1–360 and the offset within −360–360. A negative speed is not clamped
  // but replaced by the default of 180.
  EXPECT_FLOAT_EQ(dial->GetMaxAngle(), 1.0f);
  EXPECT_FLOAT_EQ(dial->GetAngleOffset(), 360.0f);
  EXPECT_FLOAT_EQ(dial->GetSpeed(), 180.0f);
  EXPECT_NEAR(dial->GetValue(false), 0.25f, 1e-3f);  // set at once
  std::unique_ptr<UIDialWidget> wide = Dial("MaxAngle = 720, AngleOffset = -500");
  EXPECT_FLOAT_EQ(wide->GetMaxAngle(), 360.0f);
  EXPECT_FLOAT_EQ(wide->GetAngleOffset(), -360.0f);
  EXPECT_FLOAT_EQ(wide->GetValue(false), 0.5f);  // DialPos defaults to the middle
  EXPECT_EQ(wide->GetType(), UIWidget::kKindDial);
}

TEST_F(UIDialWidgetTest, TheNeedleIsDrawnTurnedAboutThePivotAndMovedAlongItsAxis) {
  std::unique_ptr<UIDialWidget> dial = Dial("DialPos = 0.5");
  QuadBox box = Needle(*dial);
  // 20 × 100 pixels centred on (500, 250).
  ExpectQuadBox(box, 490, 200, 510, 300, 1.0f);
  // A quarter turn lays the needle on its side about the same centre.
  dial->SetValue(1.0f, true);
  box = Needle(*dial);
  ExpectQuadBox(box, 450, 240, 550, 260, 1.0f);

  // Along an axis above the pivot, turned with the needle: a quarter turn takes it to the left.
  std::unique_ptr<UIDialWidget> offset = Dial("DialAxis = { 0, -0.1 }, DialOffset = { 0.05, 0 }, AngleOffset = 90");
  box = Needle(*offset);
  EXPECT_NEAR((box.left + box.right) * 0.5f, 500.0f, 1.0f);
  EXPECT_NEAR((box.top + box.bottom) * 0.5f, 250.0f, 1.0f);
  offset->SetValue(0.0f, true);  // −90 + 90: upright, straight above the pivot
  box = Needle(*offset);
  // The needle's centre is now 50 pixels above the pivot, at (550, 200).
  ExpectQuadBox(box, 540, 150, 560, 250, 1.0f);

  dial->SetVisible(false);
  graphics_.Clear();
  EXPECT_FALSE(dial->Render(false));
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(UIDialWidgetTest, SavingWritesEverySettingAndTheTargetAndAClonedDialTurnsAlike) {
  std::unique_ptr<UIDialWidget> dial = Dial(
      "AngleOffset = 10, MaxAngle = 120, DialOffset = { 0.01, 0.02 }, DialAxis = { 0, -0.05 },"
      " IsReversed = 1, DialPos = 0.2, DialSpeed = 60, Tip = 'hint'");
  // The needle still shows 0.2 when the dial is saved; the text must hold the target, 0.8.
  dial->SetValue(0.8f, false);
  const std::string saved = SaveText(*dial);
  const std::vector<std::string> keys = {
      "AngleOffset = 10.000000,", "MaxAngle = 120.000000,", "DialOffset = { 0.010000, 0.020000 },",
      "DialAxis = { 0.000000, -0.050000 },", "IsReversed = 1,", "DialPos = 0.800000,", "DialSpeed = 60.000000,",
      "DialImg = \"ui/needle.png\","};
  ExpectInOrder(saved, keys);
  EXPECT_EQ(saved.find("Tip"), std::string::npos);
  const std::unique_ptr<UIDialWidget> reloaded = ReloadKind<UIDialWidget>(saved);
  // Loading sets the value at once, so a reloaded dial writes the same text although its needle
  // never turned.
  EXPECT_EQ(SaveText(*reloaded), saved);

  // 0.5 s at 60 degrees a second is 30 of the 72 degrees between 0.2 and 0.8, so the dial is
  // cloned in the middle of its turn.
  dial->Update(0.5f);
  std::unique_ptr<UIWidget> clone = dial->Clone();
  auto* copy = dynamic_cast<UIDialWidget*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->GetAngle(), dial->GetAngle());
  EXPECT_FLOAT_EQ(copy->GetTargetAngle(), dial->GetTargetAngle());
  EXPECT_TRUE(copy->IsReversed());
  copy->Update(0.25f);
  dial->Update(0.25f);
  EXPECT_FLOAT_EQ(copy->GetAngle(), dial->GetAngle());
  const std::string copied = SaveText(*copy);
  // Compared from the dial's own keys onwards, since a clone gets a name of its own.
  EXPECT_EQ(copied.substr(copied.find("AngleOffset")), saved.substr(saved.find("AngleOffset")));
}

}  // namespace
