// The snow layer panel's grid on an 800 × 600 screen, and the layer brush's handlers: the depth
// range from both sliders, the pre-initialisation box and the speed slider on the edited snow,
// and nothing without a selected layer, an entry or a snow.
#include "editor/snow_layer_panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "cutscene/particles/snow_vfx.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_slider.h"
#include "vfx/effects/vfx_snow.h"

namespace {

using cutscene::SnowEditLayerBrush;
using cutscene::SnowEditor;
using cutscene::SnowLayerPanel;
using cutscene::SnowVFX;

// Each axis is compared on its own within 1e-4, which is 0.08 of a pixel on a screen 800 wide, so
// a failure names the axis as well as the quantity.
void ExpectNear(const Vec2& actual, const Vec2& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// An 800 × 600 screen and a snow entry with one layer of "flake.png", its editor and the layer
// brush with the panel's widgets.
class SnowLayerPanelTest : public ::testing::Test {
 protected:
  SnowLayerPanelTest() {
    graphics_.AddImage("flake.png", 8, 8);
    entry_.GetSnow()->AddLayer("flake.png", 20, 0.5f, 1.0f);
    brush_.SetPreInitBox(&preInit_);
    brush_.SetSpeedSlider(&speed_);
    brush_.SetRangeSliders(&sliderX_, &sliderY_);
  }

  // Reads slot 0 anew on each call, so it follows a test that removes the layer and adds another.
  // The snow must hold a layer when it is called.
  vfx::VFXSnowPart* Layer() const { return entry_.GetSnow()->GetLayers()[0].get(); }

  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  // Declaration order matters from here on: the editor takes the entry's address and the brush the
  // editor's, and members are destroyed in reverse.
  SnowVFX entry_;
  SnowEditor editor_{&entry_};
  SnowEditLayerBrush brush_{&editor_};
  ui::UICheckBox preInit_{nullptr, "m_pPreInit"};
  ui::UISlider speed_{nullptr, "m_pSpeedSlider"};
  ui::UISlider sliderX_{nullptr, "m_pSliderX"};
  ui::UISlider sliderY_{nullptr, "m_pSliderY"};
};

TEST_F(SnowLayerPanelTest, CellsAndBlocksFollowTheScreen) {
  SnowLayerPanel panel;
  ExpectNear(panel.GetElementSize(), Vec2(150.0f / 800.0f, 20.0f / 600.0f), "cell");
  // Two cells and the 5-pixel gap between them: 2 × 150 + 5 = 305. A single row has no gap and
  // stays 20 high.
  ExpectNear(panel.GetCellPosition(2, 1), Vec2(305.0f / 800.0f, 20.0f / 600.0f), "block of 2 × 1");
  ExpectNear(panel.GetCellPositionAt(1, 2), Vec2(160.0f / 800.0f, 46.0f / 600.0f), "cell (1, 2)");
  EXPECT_EQ(panel.GetSliderButtonImage(), "framework/dark.png");
  EXPECT_EQ(panel.GetFontName(), "tinyfont");
  EXPECT_EQ(panel.GetPanelImage(), ui::UICodePanel().GetPanelImage()) << "the rest of the look is the base's";

  // The panel made under the first screen must answer for this one: 150 / 1600 instead of 150 /
  // 800, so no size may be cached in it.
  RecordingGraphics wide{1600, 1200};
  ExpectNear(panel.GetElementSize(), Vec2(150.0f / 1600.0f, 20.0f / 1200.0f), "computed on every call");
}

TEST_F(SnowLayerPanelTest, TheRangeSlidersGiveTheSelectedLayerItsDepthRange) {
  brush_.SetSelectedLayer(Layer());
  struct Case {
    float x;
    float y;
  };
  // Both orders of the sliders must give the same range: the lower value becomes the minimum and
  // the higher the maximum, with 0 standing for depth 0.3 and 1 for 1.0.
  for (const Case& c : {Case{0.0f, 1.0f}, Case{1.0f, 0.0f}}) {
    // Set back before each case, or the second would pass on what the first left behind.
    Layer()->SetSizeRange(0.5f, 0.6f);
    sliderX_.SetValue(c.x);
    sliderY_.SetValue(c.y);
    brush_.OnRangeChanged();
    EXPECT_FLOAT_EQ(Layer()->GetMinSize(), 0.3f) << c.x;
    EXPECT_FLOAT_EQ(Layer()->GetMaxSize(), 1.0f) << c.x;
  }
  // The sliders leave their ends before the call, so a range that was still applied would show.
  sliderX_.SetValue(0.5f);
  sliderY_.SetValue(0.5f);
  brush_.SetSelectedLayer(nullptr);
  brush_.OnRangeChanged();
  EXPECT_FLOAT_EQ(Layer()->GetMinSize(), 0.3f) << "without a selected layer nothing changes";
  EXPECT_FLOAT_EQ(Layer()->GetMaxSize(), 1.0f);
}

TEST_F(SnowLayerPanelTest, TheBoxAndTheSpeedSliderChangeTheEditedSnow) {
  entry_.GetSnow()->RemoveLayer(0);
  ASSERT_EQ(brush_.GetEditedSnow(), entry_.GetSnow());
  preInit_.SetChecked(false);
  brush_.OnPreInitChanged();
  EXPECT_FALSE(entry_.GetSnow()->IsPrefill()) << "no layer is needed";
  preInit_.SetChecked(true);
  brush_.OnPreInitChanged();
  EXPECT_TRUE(entry_.GetSnow()->IsPrefill());

  entry_.GetSnow()->AddLayer("flake.png", 10, 0.5f, 1.0f);
  // No layer was selected in this test: the speed goes to the snow itself, and its layer then
  // reports the same 0.25.
  speed_.SetValue(0.25f);
  brush_.OnSpeedChanged();
  EXPECT_FLOAT_EQ(entry_.GetSnow()->GetDensity(), 0.25f);
  EXPECT_FLOAT_EQ(Layer()->GetDensity(), 0.25f) << "the whole snow's speed, as the file keeps it";
}

TEST_F(SnowLayerPanelTest, WithoutAnEntryTheBrushHasNoSnowAndItsBoxDoesNothing) {
  SnowEditor empty(nullptr);
  SnowEditLayerBrush brush(&empty);
  brush.SetPreInitBox(&preInit_);
  brush.SetSpeedSlider(&speed_);
  EXPECT_EQ(brush.GetEditedSnow(), nullptr);
  // Unchecked on purpose: a handler that still reached the fixture's snow would turn its prefill
  // off, and the check below would fail.
  preInit_.SetChecked(false);
  brush.OnPreInitChanged();
  brush.OnSpeedChanged();
  EXPECT_TRUE(entry_.GetSnow()->IsPrefill());

  SnowEditLayerBrush bare(nullptr);
  EXPECT_EQ(bare.GetEditedSnow(), nullptr);
}

}  // namespace
