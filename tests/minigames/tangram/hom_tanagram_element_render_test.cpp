// Tangram shapes on the real renderer: without colour images, elements of colours 9 and 10 show
// the shape in the table's one colour for both, a colour image that does not load falls back to
// the tint, and an image path out of the game folder is refused even when the file exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "minigames/tangram/hom_tanagram_grid.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/log_capture.h"
#include "ui/run_state.h"

namespace {

using hom::HOMTanagramElementBase;
using hom::HOMTanagramGrid;

constexpr uint32_t kBackground = 0xFF000000u;
constexpr int kSide = 16;

class TangramElementRenderTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    ui::ResetUIState();
    Dx9Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folder_.Write("shapes/square.png", EncodeImage("png", kSide, kSide, std::vector<uint32_t>(kSide * kSide, 0xFFFFFFFFu)));
    folder_.Write("grids/one.lua", "TangramGrid = { RotationCount = 4, ElementBases = { { Image = \"shapes/square.png\" }, "
                                   "{ Image = \"" + folder_.File("shapes/square.png") + "\" } } }");
  }
  void TearDown() override {
    grid_.Clear();
    Dx9Fixture::TearDown();
    ui::ResetUIState();
  }

  // The middle pixel of the square drawn in the middle of the screen with the image index.
  uint32_t Middle(HOMTanagramElementBase& base, int image) {
    BeginFrame(kBackground);
    base.Draw(Vec2(0.5f, 0.5f), image, Vec2(), 1.0f, 1, 0.0f);
    const std::vector<uint32_t> frame = ReadFrame();
    graphics_->EndScene();
    return At(frame, kFixtureSize / 2, kFixtureSize / 2) | 0xFF000000u;
  }

  LogCapture log_;
  HOMTanagramGrid grid_;
};

TEST_F(TangramElementRenderTest, ColoursNineAndTenDrawTheShapeInTheTablesColour) {
  ASSERT_TRUE(grid_.Load("grids/one.lua"));
  HOMTanagramElementBase& base = *grid_.GetElementBases()[0];
  EXPECT_FALSE(base.LoadImage(9, "shapes/colour_009.png"));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Tangram cannot load imageshapes/colour_009.png"));
  const uint32_t nine = Middle(base, 9);
  EXPECT_EQ(nine, Middle(base, 10));
  EXPECT_EQ(nine, HOMTanagramElementBase::FallbackColour(9));
  EXPECT_EQ(Middle(base, 7), HOMTanagramElementBase::FallbackColour(7));
  // The shape's own image draws white; the cell images are tinted too.
  EXPECT_EQ(Middle(base, 16), 0xFFFFFFFFu);
  EXPECT_EQ(Middle(base, HOMTanagramElementBase::kOnImage), HOMTanagramElementBase::FallbackColour(14));

  // The same file named by its absolute path is not read.
  HOMTanagramElementBase& outside = *grid_.GetElementBases()[1];
  EXPECT_FALSE(outside.GetImage(HOMTanagramElementBase::kShapeImage).HasImage());
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Tangram cannot load image" + folder_.File("shapes/square.png")));
  EXPECT_EQ(Middle(outside, 9), kBackground);
}

}  // namespace
