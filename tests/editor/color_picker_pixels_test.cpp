// The colour wheel drawn by the real renderer and read back: the swatch shows the chosen colour,
// and the hue marker sits 87 pixels from the wheel's centre in the hue's direction.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/color_picker_brush.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/image_fixtures.h"
#include "ui/sprite_set.h"

namespace {

constexpr int kPixelsWidth = 400;
constexpr int kPixelsHeight = 320;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kClear = 0x00000000u;

// Every part but the swatch, its hue backdrop and the markers is clear, so that the white
// markers are the only white pixels on a black frame.
class ColorPickerPixelsTest : public Dx9Fixture {
 protected:
  ColorPickerPixelsTest() : Dx9Fixture(kPixelsWidth, kPixelsHeight) {}

  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped()) return;
    const auto write = [this](const char* file, int width, int height, uint32_t colour) {
      folder_.Write(file, EncodeImage("png", width, height, std::vector<uint32_t>(width * height, colour)));
    };
    write("framework/color_wheel.png", 195, 195, kClear);
    write("framework/color_mask.png", 101, 101, kClear);
    write("framework/alpha_mask.png", 32, 195, kClear);
    write("framework/color_current.png", 200, 40, kWhite);
    write("framework/color_marker.png", 8, 8, kWhite);
  }
  void TearDown() override {
    ui::SpriteSet::Instance().Reset();
    Dx9Fixture::TearDown();
  }
};

TEST_F(ColorPickerPixelsTest, TheSwatchShowsTheColourAndTheHueMarkerSitsOnTheHuesRadius) {
  editor::ColorPickerBrush picker(nullptr);
  picker.ChangeColor(Vec4(0.0f, 0.0f, 1.0f, 1.0f));
  BeginFrame(0xFF000000u);
  picker.Render(Vec2(), 1.0f);
  graphics_->EndScene();
  const std::vector<uint32_t> frame = ReadFrame();

  const Vec2 swatch = picker.GetSwatch().GetPosition() + picker.GetSwatch().GetSize() * 0.5f;
  EXPECT_EQ(PixelAt(frame, static_cast<int>(swatch.x * kPixelsWidth), static_cast<int>(swatch.y * kPixelsHeight)) & 0xFFFFFF,
            0x0000FFu)
      << "blue";

  // Blue is two thirds round: 240 degrees clockwise from straight up, so left of and above the
  // centre.
  const Vec2 centre = picker.GetWheel().GetPosition() + picker.GetWheel().GetSize() * 0.5f;
  const float angle = 2.0f * 3.14159265f * picker.GetHue();
  const float expectedX = centre.x * kPixelsWidth + 87.0f * std::sin(angle);
  const float expectedY = centre.y * kPixelsHeight - 87.0f * std::cos(angle);
  float sumX = 0.0f, sumY = 0.0f;
  int count = 0;
  for (int y = static_cast<int>(expectedY) - 15; y <= static_cast<int>(expectedY) + 15; ++y) {
    for (int x = static_cast<int>(expectedX) - 15; x <= static_cast<int>(expectedX) + 15; ++x) {
      if ((PixelAt(frame, x, y) & 0xFFFFFF) != 0xFFFFFF) continue;
      sumX += x + 0.5f;
      sumY += y + 0.5f;
      ++count;
    }
  }
  ASSERT_GT(count, 30) << "the 8 x 8 marker";
  EXPECT_NEAR(sumX / count, expectedX, 1.0f);
  EXPECT_NEAR(sumY / count, expectedY, 1.0f);
}

}  // namespace
