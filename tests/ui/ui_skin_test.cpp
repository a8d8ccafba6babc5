/*
 * Loads skins from Lua theme files into a registry reached through static calls, then checks how
 * an element draws and sizes itself from them. The fixture writes the theme files and registers
 * images of known pixel size, so expected boxes can be worked out by hand. A test loads a theme
 * first, since elements look their skin up by name in that registry, then draws and reads the
 * recorded quads back. Loading a second file replaces what the first one put there, which the
 * later tests rely on to show that elements and widgets survive a change of theme.
 */
#include "ui/ui_skin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using ui::UISkinData;
using ui::UISkinElement;

// Row by row from the top left, which is also the order the nine quads are drawn in. The names
// double as file stems, so the nine-slice test can index draws, boxes and textures together.
constexpr const char* kPieces[] = {"tl", "tc", "tr", "cl", "cc", "cr", "bl", "bc", "br"};

// Every piece is 20 × 20 pixels: 0.02 × 0.04 of the 1000 × 500 screen.
const Vec2 kPiece(0.02f, 0.04f);

class UISkinTest : public WidgetTest {
 protected:
  // The theme holds one skin per situation: a full frame with a single-image hover state, a second
  // skin whose name differs in case alone, a plain image, a frame with clamping off, and one with
  // a centre piece but no corner to measure.
  UISkinTest() {
    for (const char* piece : kPieces) graphics_.AddImage(std::string("ui/") + piece + ".png", 20, 20);
    graphics_.AddImage("ui/whole.png", 50, 50);
    dir_.Write("ui/skins.lua",
               "local function Frame() return { TL = 'ui/tl.png', TC = 'ui/tc.png', TR = 'ui/tr.png',"
               "  CL = 'ui/cl.png', CC = 'ui/cc.png', CR = 'ui/cr.png', BL = 'ui/bl.png',"
               "  BC = 'ui/bc.png', BR = 'ui/br.png' } end\n"
               "Skin = {\n"
               "  { Name = 'frame', MouseOff = Frame(), MouseOver = 'ui/whole.png' },\n"
               "  { Name = 'FRAME', MouseOff = 'ui/whole.png' },\n"
               "  { Name = 'single', MouseOff = 'ui/whole.png' },\n"
               "  { Name = 'loose', ClampSize = false, MouseOff = Frame() },\n"
               "  { Name = 'nocorner', MouseOff = { CC = 'ui/cc.png' } },\n"
               "}\n");
    dir_.Write("ui/other.lua", "Skin = { { Name = 'other', MouseOff = 'ui/whole.png' } }\n");
  }

};

TEST_F(UISkinTest, ASkinFileFillsTheRegistryAndASecondFileReplacesIt) {
  ASSERT_TRUE(UISkinData::LoadFile("ui/skins.lua"));
  // Five entries give four skins, because 'FRAME' and 'frame' count as the same name.
  EXPECT_EQ(UISkinData::GetSet().Count(), 4u);
  const UISkinData* frame = UISkinData::Find("Frame");
  ASSERT_NE(frame, nullptr);
  // The first skin of a name stays.
  EXPECT_FALSE(frame->states[0].single);
  EXPECT_TRUE(frame->states[1].single);
  // The states are indexed by mouse state, 0 for MouseOff and 1 for MouseOver. The theme gives
  // nothing for the third, which stays without an image.
  EXPECT_FALSE(frame->states[2].HasImage());
  EXPECT_TRUE(frame->clampSize);
  EXPECT_FALSE(UISkinData::Find("loose")->clampSize);
  EXPECT_EQ(frame->states[0].GetPieceSize(), kPiece);

  ASSERT_TRUE(UISkinData::LoadFile("ui/other.lua"));
  EXPECT_EQ(UISkinData::Find("frame"), nullptr);
  EXPECT_NE(UISkinData::Find("other"), nullptr);
}

TEST_F(UISkinTest, AFileThatDoesNotRunLeavesNoSkinsAndSaysSo) {
  ASSERT_TRUE(UISkinData::LoadFile("ui/skins.lua"));
  dir_.Write("ui/broken.lua", "Skin = {");
  LogCapture log;
  EXPECT_FALSE(UISkinData::LoadFile("ui/missing.lua"));
  EXPECT_EQ(log.Count(MSG_ERROR, "Unable to load UI theme ui/missing.lua!"), 1);
  // The skins of the earlier successful load are gone too: a failed load empties the registry
  // instead of keeping the old theme.
  EXPECT_TRUE(UISkinData::GetSet().IsEmpty());
  EXPECT_FALSE(UISkinData::LoadFile("ui/broken.lua"));
  EXPECT_EQ(log.Count(MSG_ERROR, "Unable to load UI theme ui/broken.lua!"), 1);
}

TEST_F(UISkinTest, ANineSliceFrameKeepsItsCornersAndStretchesItsEdgesAndCentre) {
  ASSERT_TRUE(UISkinData::LoadFile("ui/skins.lua"));
  UISkinElement element("frame");
  // 100 × 200 pixels at (100, 50).
  element.DrawSkin(0, Vec2(0.1f, 0.1f), Vec2(0.1f, 0.4f), 0xFFFFFFFFu);
  ASSERT_EQ(graphics_.Draws().size(), 9u);
  // Corners keep their 20 × 20 pixels. The middle column gets 100 − 2 × 20 = 60 pixels and the
  // middle row 200 − 2 × 20 = 160.
  const float boxes[9][4] = {{100, 50, 120, 70},   {120, 50, 180, 70},   {180, 50, 200, 70},
                             {100, 70, 120, 230},  {120, 70, 180, 230},  {180, 70, 200, 230},
                             {100, 230, 120, 250}, {120, 230, 180, 250}, {180, 230, 200, 250}};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(kPieces[i]);
    EXPECT_EQ(graphics_.Draws()[i].texture, std::string("ui/") + kPieces[i] + ".png");
    ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[i].vertices, 0, false), boxes[i][0], boxes[i][1],
                  boxes[i][2], boxes[i][3], 0.6f);
  }
  EXPECT_EQ(element.GetInversePieceSize(), Vec2(1.0f / kPiece.x, 1.0f / kPiece.y));
}

TEST_F(UISkinTest, AFrameOneAndAHalfPiecesWideDrawsTwoOverlappingColumnsAndNoMiddle) {
  ASSERT_TRUE(UISkinData::LoadFile("ui/skins.lua"));
  UISkinElement element("frame");
  // 30 pixels wide, three pieces high.
  element.DrawSkin(0, Vec2(0.0f, 0.0f), Vec2(0.03f, 0.12f), 0xFFFFFFFFu);
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"ui/tl.png", "ui/tr.png", "ui/cl.png", "ui/cr.png",
                                                       "ui/bl.png", "ui/br.png"}));
  // The right column is placed from the right edge, 30 − 20 = 10, so it covers the last 10 pixels
  // of the left column instead of being squeezed.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[1].vertices, 0, false), 10, 0, 30, 20, 0.6f);

  // Not wider than a piece: the left column alone.
  graphics_.Clear();
  element.DrawSkin(0, Vec2(0.0f, 0.0f), Vec2(0.02f, 0.04f), 0xFFFFFFFFu);
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/tl.png"});
}

TEST_F(UISkinTest, ASingleImageStateIsStretchedAndAStateWithoutImagesFallsBackToMouseOff) {
  ASSERT_TRUE(UISkinData::LoadFile("ui/skins.lua"));
  UISkinElement element("frame");
  element.DrawSkin(1, Vec2(0.1f, 0.1f), Vec2(0.5f, 0.5f), 0x80FFFFFFu);
  ASSERT_EQ(DrawnTextures(), std::vector<std::string>{"ui/whole.png"});
  // The box starts at pixel (100, 50) and is half the screen each way, 500 × 250, so it ends at
  // (600, 300).
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 100, 50, 600, 300, 0.6f);
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, 0x80FFFFFFu);

  graphics_.Clear();
  // State 2 has no image of its own, so the nine MouseOff pieces appear.
  element.DrawSkin(2, Vec2(0.0f, 0.0f), Vec2(0.1f, 0.2f), 0xFFFFFFFFu);
  EXPECT_EQ(graphics_.Draws().size(), 9u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "ui/tl.png");

  graphics_.Clear();
  UISkinElement unknown("absent");
  unknown.DrawSkin(0, Vec2(0.0f, 0.0f), Vec2(0.1f, 0.2f), 0xFFFFFFFFu);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(UISkinTest, ClampingRoundsUpToWholePiecesAndLeavesUnclampableSkinsAlone) {
  ASSERT_TRUE(UISkinData::LoadFile("ui/skins.lua"));
  const UISkinElement frame("frame");
  // 2.2 pieces round up to 3, while exactly 2 must stay 2 and not be pushed to 3 by rounding
  // error.
  const Vec2 clamped = frame.ClampSkinSize(Vec2(kPiece.x * 2.2f, kPiece.y * 2.0f));
  EXPECT_NEAR(clamped.x, kPiece.x * 3.0f, 1e-6f);
  EXPECT_NEAR(clamped.y, kPiece.y * 2.0f, 1e-6f);
  // A zero size becomes three pieces each way, enough for both corners and a middle.
  const Vec2 zero = frame.ClampSkinSize(Vec2(0.0f, 0.0f));
  EXPECT_NEAR(zero.x, kPiece.x * 3.0f, 1e-6f);
  EXPECT_NEAR(zero.y, kPiece.y * 3.0f, 1e-6f);

  // A single image has no pieces to count. A zero size takes the image's own 50 / 1000 and 50 /
  // 500, and any other size is kept.
  EXPECT_EQ(UISkinElement("single").ClampSkinSize(Vec2(0.0f, 0.0f)), Vec2(0.05f, 0.1f));
  EXPECT_EQ(UISkinElement("single").ClampSkinSize(Vec2(0.123f, 0.2f)), Vec2(0.123f, 0.2f));
  EXPECT_EQ(UISkinElement("loose").ClampSkinSize(Vec2(0.031f, 0.0f)), Vec2(0.031f, 0.0f));
  EXPECT_EQ(UISkinElement("absent").ClampSkinSize(Vec2(0.031f, 0.0f)), Vec2(0.031f, 0.0f));
  // No MouseOff corner: no piece to count in, so nothing is divided by zero.
  const UISkinElement noCorner("nocorner");
  EXPECT_EQ(noCorner.ClampSkinSize(Vec2(0.031f, 0.05f)), Vec2(0.031f, 0.05f));
  EXPECT_EQ(noCorner.ClampSkinSize(Vec2(0.0f, 0.0f)), Vec2(0.0f, 0.0f));
}

TEST_F(UISkinTest, AWidgetWithASkinDrawsItInsteadOfItsImageAndTakesItsClampedSize) {
  ASSERT_TRUE(UISkinData::LoadFile("ui/skins.lua"));
  // The size asked for is 2.5 pieces each way, 0.05 / 0.02 and 0.1 / 0.04, so the widget ends up
  // three pieces wide and high.
  std::unique_ptr<ui::UIWidget> widget = Build(
      "{ Name = 'w', SkinElement = 'frame', Size = { 0.05, 0.1 }, MouseOff = 'ui/whole.png' }");
  EXPECT_EQ(widget->GetSkinElementName(), "frame");
  EXPECT_NEAR(widget->GetSize().x, kPiece.x * 3.0f, 1e-6f);
  EXPECT_NEAR(widget->GetSize().y, kPiece.y * 3.0f, 1e-6f);
  graphics_.Clear();
  widget->Render(false);
  EXPECT_EQ(graphics_.Draws().size(), 9u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "ui/tl.png");
  widget->SetMouseState(ui::UIWidget::kMouseOver);
  graphics_.Clear();
  widget->Render(false);
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/whole.png"});

  // Without a Size the widget starts at zero and still gets the smallest whole frame.
  std::unique_ptr<ui::UIWidget> zero = Build("{ Name = 'z', SkinElement = 'frame' }");
  EXPECT_NEAR(zero->GetSize().x, kPiece.x * 3.0f, 1e-6f);

  // An element outlives its skin being replaced and finds the new skin of its name.
  dir_.Write("ui/again.lua", "Skin = { { Name = 'frame', MouseOff = 'ui/whole.png' } }\n");
  ASSERT_TRUE(UISkinData::LoadFile("ui/again.lua"));
  graphics_.Clear();
  widget->SetMouseState(ui::UIWidget::kMouseOff);
  widget->Render(false);
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/whole.png"});
  widget->SetSkinElement("");
  EXPECT_EQ(widget->GetSkinElementName(), "");
}

}  // namespace
