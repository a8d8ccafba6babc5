// The colour wheel: the colour model, presses and drags on the wheel, the square and the alpha
// bar, the swatch's release, the centre of the wheel, and where the picker draws its swatch and
// its hue marker.
#include "editor/color_picker_brush.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/vertex.h"
#include "tests/editor/editor_test_fixture.h"
#include "ui/input/mouse_manager.h"

namespace {

using editor::ColorPickerBrush;
using editor::HslToRgb;

constexpr int kWheelPixels = 195;
// In pixels from the wheel's centre. With the half width of 10 used for the mask, the ring runs
// from 77 to 97 and so just fits the image's half size of 97.5.
constexpr float kRingRadius = 87.0f;
// This is 1 / 6.28, so a quarter turn of 1.5707963 gives about 0.250127. The 1e-5 tolerance of the
// hue checks is tight enough to tell that from 0.25.
constexpr float kAngleToHue = 0.1592356687898089f;

// A picker journalling "changed" and "chosen r g b a" lines.
class ProbePicker : public ColorPickerBrush {
 public:
  ProbePicker(editor::EditorMain* editor, ProbeJournal* journal) : ColorPickerBrush(editor), journal_(journal) {}
  // Changes are only counted, and the journal gets the bare word "chosen" without the colour's
  // numbers.
  int changes = 0;

 protected:
  void OnColorChanged(float red, float green, float blue, float alpha) override {
    ++changes;
    // Checked on every change, so any press or drag in these tests also fails on a colour that is
    // not a number.
    EXPECT_FALSE(std::isnan(red) || std::isnan(green) || std::isnan(blue) || std::isnan(alpha));
  }
  void OnColorChosen(float, float, float, float) override { journal_->push_back("chosen"); }

 private:
  // Not owned; the journal has to outlive the picker.
  ProbeJournal* journal_;
};

// The wheel's picture is a ring 20 pixels wide round the 87-pixel radius, solid in its mask.
class ColorPickerTest : public EditorTest {
 protected:
  ColorPickerTest() : wheel_(kWheelPixels, kWheelPixels) {
    const float centre = kWheelPixels / 2.0f;
    for (int y = 0; y < kWheelPixels; ++y) {
      for (int x = 0; x < kWheelPixels; ++x) {
        // Measured from the middle of each pixel, hence the 0.5. Pixel 97 then lies exactly on the
        // centre at 97.5.
        const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
        if (std::fabs(d - kRingRadius) <= 10.0f) wheel_.SetSolid(x, y);
      }
    }
    // The mask is what makes a press on the wheel depend on the ring's solid pixels. The images
    // are registered before the picker is built.
    graphics_.AddImage("framework/color_wheel.png", kWheelPixels, kWheelPixels, &wheel_);
    graphics_.AddImage("framework/color_current.png", 200, 40);
    graphics_.AddImage("framework/color_mask.png", 101, 101);
    graphics_.AddImage("framework/alpha_mask.png", 32, kWheelPixels);
    graphics_.AddImage("framework/color_marker.png", 12, 12);
    editor_ = std::make_unique<ProbeEditor>(&object_, &journal_);
    picker_ = std::make_unique<ProbePicker>(editor_.get(), &journal_);
  }

  // The cursor at the point, then a press or a held frame.
  void ApplyAt(const Vec2& point) {
    // Apply takes no position but reads the cursor from the mouse manager, so the cursor must be
    // moved first. OnRelease works the same way.
    input::MouseManager::Instance().MouseMove(0, point);
    picker_->Apply();
  }
  void ReleaseAt(const Vec2& point) {
    input::MouseManager::Instance().MouseMove(0, point);
    picker_->OnRelease();
  }
  Vec2 WheelCentre() const { return picker_->GetWheel().GetPosition() + picker_->GetWheel().GetSize() * 0.5f; }
  // Turns pixels into fractions of the screen. Width and height have separate divisors, so a
  // radius has to be converted for each axis.
  static Vec2 Pixels(float x, float y) { return Vec2(x / kScreenWidth, y / kScreenHeight); }

  FakeSurface wheel_;
  std::unique_ptr<ProbeEditor> editor_;
  // Declared after the editor it was given a raw pointer to, so it is destroyed first.
  std::unique_ptr<ProbePicker> picker_;
};

TEST_F(ColorPickerTest, TheColourModelReadsColoursBackAsHueSaturationAndInverseLightness) {
  struct Case {
    Vec4 colour;
    float hue, saturation, inverseLightness;
  };
  // The last row is nearly grey: its channels differ by only 0.005, and the model reports hue and
  // saturation as 0. Its lightness is (0.5 + 0.505) / 2 = 0.5025.
  const Case cases[] = {
      {Vec4(1.0f, 1.0f, 1.0f, 1.0f), 0.0f, 0.0f, 0.0f},
      {Vec4(1.0f, 0.0f, 0.0f, 1.0f), 0.0f, 1.0f, 0.5f},
      {Vec4(0.0f, 0.0f, 1.0f, 1.0f), 4.0f * 0.16666667f, 1.0f, 0.5f},
      {Vec4(0.5f, 0.505f, 0.5f, 1.0f), 0.0f, 0.0f, 1.0f - 0.5025f},
  };
  for (const Case& c : cases) {
    picker_->ChangeColor(c.colour);
    EXPECT_NEAR(picker_->GetHue(), c.hue, 1e-5f) << c.colour.x << " " << c.colour.y << " " << c.colour.z;
    EXPECT_NEAR(picker_->GetSaturation(), c.saturation, 1e-5f);
    EXPECT_NEAR(picker_->GetInverseLightness(), c.inverseLightness, 1e-5f);
    // Back through the model, a colour of the wheel comes out as it went in.
    const Vec4 rgb = HslToRgb(picker_->GetHue(), picker_->GetSaturation(), 1.0f - picker_->GetInverseLightness());
    // The near grey is left out because it does not survive the round trip: with saturation 0
    // every channel comes back as 0.5025, which is 0.0025 off and beyond the tolerance.
    if (c.saturation > 0.0f) {
      EXPECT_NEAR(rgb.x, c.colour.x, 1e-4f);
      EXPECT_NEAR(rgb.y, c.colour.y, 1e-4f);
      EXPECT_NEAR(rgb.z, c.colour.z, 1e-4f);
    }
  }
  // Without saturation the hue of 0.3 has no effect and the channels equal the lightness.
  const Vec4 grey = HslToRgb(0.3f, 0.0f, 0.25f);
  EXPECT_FLOAT_EQ(grey.x, 0.25f);
  EXPECT_FLOAT_EQ(grey.z, 0.25f);
}

TEST_F(ColorPickerTest, APressOnNothingStillReportsTheColourAndDragsClampToTheirParts) {
  ApplyAt(Vec2(0.95f, 0.95f));
  EXPECT_EQ(picker_->GetDragMode(), ColorPickerBrush::kDragNone);
  EXPECT_EQ(picker_->changes, 1);

  const ui::UISprite& square = picker_->GetSquare();
  ApplyAt(square.GetPosition() + square.GetSize() * 0.5f);
  EXPECT_EQ(picker_->GetDragMode(), ColorPickerBrush::kDragSquare);
  EXPECT_NEAR(picker_->GetSaturation(), 0.5f, 1e-5f);
  // The part taken by the press keeps the drag until the release, so a cursor far outside the
  // square still sets its values, clamped to 0 and 1.
  ApplyAt(Vec2(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(picker_->GetSaturation(), 0.0f);
  EXPECT_FLOAT_EQ(picker_->GetInverseLightness(), 0.0f);
  ApplyAt(Vec2(1.0f, 1.0f));
  EXPECT_EQ(picker_->GetDragMode(), ColorPickerBrush::kDragSquare) << "the square keeps the drag";
  EXPECT_FLOAT_EQ(picker_->GetSaturation(), 1.0f);
  EXPECT_FLOAT_EQ(picker_->GetInverseLightness(), 1.0f);
  ReleaseAt(Vec2(1.0f, 1.0f));
  EXPECT_EQ(picker_->GetDragMode(), ColorPickerBrush::kDragNone);

  const ui::UISprite& bar = picker_->GetAlphaBar();
  ApplyAt(bar.GetPosition() + bar.GetSize() * 0.25f);
  EXPECT_EQ(picker_->GetDragMode(), ColorPickerBrush::kDragAlpha);
  EXPECT_NEAR(picker_->GetColor().w, 0.25f, 1e-5f);
  // The x is the same in this call and the next, so alpha follows y alone: 1 at the bottom of the
  // screen, 0 at the top.
  ApplyAt(Vec2(0.5f, 1.0f));
  EXPECT_FLOAT_EQ(picker_->GetColor().w, 1.0f);
  ApplyAt(Vec2(0.5f, 0.0f));
  EXPECT_FLOAT_EQ(picker_->GetColor().w, 0.0f);
  ReleaseAt(Vec2(0.5f, 0.0f));
  EXPECT_TRUE(TakeJournal().empty()) << "not released on the swatch";

  const ui::UISprite& swatch = picker_->GetSwatch();
  // No press comes before this release: where the cursor is at the release decides whether the
  // colour is chosen.
  ReleaseAt(swatch.GetPosition() + swatch.GetSize() * 0.5f);
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"chosen"}));
}

TEST_F(ColorPickerTest, TheRingGivesHueZeroStraightUpAndTheCentreKeepsTheHue) {
  const Vec2 centre = WheelCentre();
  ApplyAt(centre - Pixels(0.0f, kRingRadius));
  EXPECT_EQ(picker_->GetDragMode(), ColorPickerBrush::kDragWheel);
  EXPECT_NEAR(picker_->GetHue(), 0.0f, 1e-5f);
  // Ends the drag, so that the next press picks its part afresh.
  ReleaseAt(Vec2());

  ApplyAt(centre + Pixels(kRingRadius, 0.0f));
  EXPECT_NEAR(picker_->GetHue(), 1.5707963f * kAngleToHue, 1e-5f) << "the picker's own constant, not a quarter";
  // Dragged onto the centre, where the cursor has no direction.
  ApplyAt(centre);
  EXPECT_NEAR(picker_->GetHue(), 1.5707963f * kAngleToHue, 1e-5f);
  EXPECT_FALSE(std::isnan(picker_->GetColor().x));
  ReleaseAt(Vec2());

  // 40 pixels out is well inside the ring's inner edge at 77, where the wheel's mask is not solid,
  // so the press falls through to the square.
  ApplyAt(centre + Pixels(0.0f, 40.0f));
  EXPECT_EQ(picker_->GetDragMode(), ColorPickerBrush::kDragSquare) << "inside the ring lies the square";
}

TEST_F(ColorPickerTest, TheSwatchDrawsInTheColourAndTheHueMarkerSits87PixelsOutInTheHuesDirection) {
  picker_->ChangeColor(Vec4(0.0f, 1.0f, 0.0f, 0.5f));
  picker_->Render(Vec2(), 1.0f);
  const Vec2 centre = WheelCentre();
  bool swatch = false;
  int markers = 0;
  for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
    // Guards the division by the vertex count and the read of the first vertex below.
    if (draw.vertices.empty()) continue;
    Vec2 middle;
    for (const ScreenVertex& vertex : draw.vertices) middle = middle + Vec2(vertex.x, vertex.y);
    middle = middle / static_cast<float>(draw.vertices.size());
    // Alpha 0.5 times 255 is 127.5, cut down to 127, or 0x7F.
    if (draw.texture == "framework/color_current.png" && draw.vertices[0].colour == 0x7F00FF00u) swatch = true;
    // The count goes up only for marker draws, because the texture test comes first. The first
    // marker drawn is taken as the hue marker; all three are counted.
    if (draw.texture == "framework/color_marker.png" && markers++ == 0) {
      // Green is a third of the way round: 120 degrees clockwise from straight up.
      const float angle = 2.0f * 3.14159265f * picker_->GetHue();
      EXPECT_NEAR(middle.x, (centre.x * kScreenWidth) + kRingRadius * std::sin(angle), 1.5f);
      // Screen y grows downwards, so the cosine is subtracted. At 120 degrees the marker lies
      // about 75 pixels right of the centre and 43.5 below it.
      EXPECT_NEAR(middle.y, (centre.y * kScreenHeight) - kRingRadius * std::cos(angle), 1.5f);
    }
  }
  EXPECT_TRUE(swatch) << "the swatch in ARGB 0x7F00FF00";
  EXPECT_EQ(markers, 3);
}

}  // namespace
