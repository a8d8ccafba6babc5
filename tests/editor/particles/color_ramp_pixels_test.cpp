// The colour ramp's strip drawn by the real renderer and read back: one cell per ramp colour from
// left to right, 30 pixels above the colour wheel, and all white for an empty ramp.
#include <gtest/gtest.h>

#include <vector>

#include "editor/particles/part_editor_brushes.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/image_fixtures.h"
#include "ui/sprite_set.h"

namespace {

constexpr int kRampPixelsWidth = 400;
constexpr int kRampPixelsHeight = 320;
constexpr uint32_t kRampWhite = 0xFFFFFFFFu;
constexpr uint32_t kRampClear = 0x00000000u;

// Every picker part is clear, so that only the strip and the swatch show on a black frame.
class ColorRampPixelsTest : public Dx9Fixture {
 protected:
  ColorRampPixelsTest() : Dx9Fixture(kRampPixelsWidth, kRampPixelsHeight) {}

  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped()) return;
    const auto write = [this](const char* file, int width, int height, uint32_t colour) {
      folder_.Write(file, EncodeImage("png", width, height, std::vector<uint32_t>(width * height, colour)));
    };
    write("framework/color_wheel.png", 195, 195, kRampClear);
    write("framework/color_mask.png", 101, 101, kRampClear);
    write("framework/alpha_mask.png", 32, 195, kRampClear);
    write("framework/color_current.png", 200, 40, kRampWhite);
    write("framework/color_marker.png", 8, 8, kRampClear);
  }
  void TearDown() override {
    ui::SpriteSet::Instance().Reset();
    Dx9Fixture::TearDown();
  }

  // The strip's pixel row through its middle, read at the middle of each of the cells.
  std::vector<uint32_t> StripCells(part2d::ColorRampBrush& ramp, int cells) {
    BeginFrame(0xFF000000u);
    ramp.Render(Vec2(), 1.0f);
    graphics_->EndScene();
    const std::vector<uint32_t> frame = ReadFrame();
    const Vec2 at = ramp.GetStripPosition();
    const Vec2 size = part2d::ColorRampBrush::GetStripSize();
    const int y = static_cast<int>((at.y + size.y * 0.5f) * kRampPixelsHeight);
    std::vector<uint32_t> found;
    for (int cell = 0; cell < cells; ++cell) {
      const float x = at.x + size.x * (static_cast<float>(cell) + 0.5f) / static_cast<float>(cells);
      found.push_back(PixelAt(frame, static_cast<int>(x * kRampPixelsWidth), y) & 0xFFFFFFu);
    }
    return found;
  }
};

TEST_F(ColorRampPixelsTest, TheStripShowsTheRampsColoursLeftToRightAboveTheWheel) {
  part2d::ColorRampBrush ramp(nullptr);
  EXPECT_NEAR((ramp.GetPickerPosition().y - ramp.GetStripPosition().y) * kRampPixelsHeight, 30.0f, 1e-3f);
  EXPECT_EQ(StripCells(ramp, 1), (std::vector<uint32_t>{0xFFFFFFu})) << "an empty ramp is one white quad";

  const Vec4 red(1.0f, 0.0f, 0.0f, 1.0f), green(0.0f, 1.0f, 0.0f, 1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
  ramp.ChangeColor(red);
  ramp.ChangeColor(red);
  ramp.PickColor();
  ramp.ChangeColor(green);
  ramp.PickColor();
  ramp.ChangeColor(blue);
  ASSERT_EQ(ramp.GetRamp().size(), 3u);
  EXPECT_EQ(StripCells(ramp, 3), (std::vector<uint32_t>{0xFF0000u, 0x00FF00u, 0x0000FFu}));
}

}  // namespace
