// The snow layer panel's grid on an 800 × 600 screen: its cells, its blocks of cells and its look.
#include "editor/cutscene/snow_layer_panel.h"

#include <gtest/gtest.h>

#include "tests/support/recording_graphics.h"

namespace {

using cutscene::SnowLayerPanel;

// The tolerance is 1e-4 of the screen, 0.08 pixels at a width of 800, so an offset of a single
// pixel (0.00125) still fails.
void SnowPanelExpectNear(const Vec2& actual, const Vec2& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(SnowLayerPanelTest, CellsAndBlocksFollowTheScreen) {
  RecordingGraphics graphics{800, 600};
  SnowLayerPanel panel;
  SnowPanelExpectNear(panel.GetElementSize(), Vec2(150.0f / 800.0f, 20.0f / 600.0f), "cell");
  // Two cells of 150 pixels and the 5 pixels between them make 305; a single row of 20 adds no
  // gap.
  SnowPanelExpectNear(panel.GetCellPosition(2, 1), Vec2(305.0f / 800.0f, 20.0f / 600.0f), "block of 2 × 1");
  SnowPanelExpectNear(panel.GetCellPositionAt(1, 2), Vec2(160.0f / 800.0f, 46.0f / 600.0f), "cell (1, 2)");
  EXPECT_EQ(panel.GetSliderButtonImage(), "framework/dark.png");
  EXPECT_EQ(panel.GetFontName(), "tinyfont");
  EXPECT_EQ(panel.GetPanelImage(), ui::UICodePanel().GetPanelImage()) << "the rest of the look is the base's";

  // The same panel now meets a wider screen: 150 pixels fall from 0.1875 to 0.09375 of the width.
  RecordingGraphics wide{1600, 1200};
  SnowPanelExpectNear(panel.GetElementSize(), Vec2(150.0f / 1600.0f, 20.0f / 1200.0f), "computed on every call");
}

}  // namespace
