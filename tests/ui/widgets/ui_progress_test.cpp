/*
 * Checks a progress bar from its table keys to the quads it draws. A bar holds a target and a
 * shown value: SetProgress sets the target, Update moves the shown value toward it at the given
 * speed, and drawing turns the shown value into a cropped or faded full image over the empty one.
 * The tests build bars from text through Bar, then inspect getters, recorded draws or saved text.
 * Drawn clears the recorder before it renders, so its result belongs to that one call.
 */
#include "ui/widgets/ui_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"

namespace {

using ui::UIProgress;

// 1000 × 500 screen; the bar lies over pixels 100–500 × 50–150.
const char* const kBar = "Name = 'bar', Pos = { 0.1, 0.1 }, Size = { 0.4, 0.2 },"
                         " ProgressFull = 'ui/full.png', ProgressEmpty = 'ui/empty.png'";

class UIProgressTest : public WidgetTest {
 protected:
  UIProgressTest() {
    // Large images keep the half-texel inset of the UVs below the tolerances.
    graphics_.AddImage("ui/full.png", 800, 400);
    graphics_.AddImage("ui/empty.png", 800, 400);
    graphics_.AddImage("ui/disabled.png", 800, 400);
  }

  // The given keys follow the common ones, so a test can add to them or, as with Name = 'unset',
  // repeat one.
  std::unique_ptr<UIProgress> Bar(const std::string& keys) {
    return BuildKind<UIProgress>(std::string("{ ") + kBar + ", " + keys + " }");
  }

  // The draws of one Render.
  std::vector<RecordingGraphics::Draw> Drawn(UIProgress& bar) {
    graphics_.Clear();
    bar.Render(false);
    return graphics_.Draws();
  }
};

TEST_F(UIProgressTest, ValuesAreClampedAndASpeedMovesTheShownValueTowardTheTarget) {
  std::unique_ptr<UIProgress> bar = Bar("ProgressSpeed = 0.5");
  // The flag of SetProgress says whether the shown value jumps along with the target. In
  // GetProgress, true asks for the shown value and false for the target.
  bar->SetProgress(1.5f, false);
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 1.0f);  // the target, at once
  EXPECT_FLOAT_EQ(bar->GetProgress(true), 0.0f);
  // Nineteen steps of 0.1 at speed 0.5 add 0.05 each and reach 0.95; the twentieth lands on 1.
  for (int i = 0; i < 19; ++i) bar->Update(0.1f);
  EXPECT_NEAR(bar->GetProgress(true), 0.95f, 1e-4f);
  bar->Update(0.1f);
  EXPECT_FLOAT_EQ(bar->GetProgress(true), 1.0f);
  bar->Update(0.5f);
  EXPECT_FLOAT_EQ(bar->GetProgress(true), 1.0f);  // stops at the target

  bar->SetProgress(-0.2f, false);
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 0.0f);
  // The value also moves downward: 0.4 × 0.5 = 0.2, from 1 to 0.8.
  bar->Update(0.4f);
  EXPECT_NEAR(bar->GetProgress(true), 0.8f, 1e-5f);
  // With true the speed is bypassed and no Update is needed.
  bar->SetProgress(0.25f, true);
  EXPECT_FLOAT_EQ(bar->GetProgress(true), 0.25f);

  // Without a speed the value jumps, and both answers agree.
  std::unique_ptr<UIProgress> jumping = Bar("Progress = 2");
  EXPECT_FLOAT_EQ(jumping->GetProgress(true), 1.0f);
  jumping->SetProgress(0.3f, false);
  EXPECT_FLOAT_EQ(jumping->GetProgress(true), 0.3f);
  EXPECT_FLOAT_EQ(jumping->GetProgress(false), 0.3f);
}

TEST_F(UIProgressTest, TheTypeComesFromItsNameOrElseFromHorizProgress) {
  // A type name wins over HorizProgress. An unknown name such as 'sideways' gives horz and does
  // not fall back to HorizProgress, which when unset would give vert. An empty name counts as not
  // given. The 'unset' row sets neither key.
  const struct {
    const char* keys;
    int type;
  } cases[] = {
      {"ProgressType = 'FADE_VERT'", UIProgress::kTypeFadeVert},
      {"ProgressType = 'Fade_Horz', HorizProgress = false", UIProgress::kTypeFadeHorz},
      {"ProgressType = 'fade'", UIProgress::kTypeFade},
      {"ProgressType = 'vert', HorizProgress = true", UIProgress::kTypeVert},
      {"ProgressType = 'sideways'", UIProgress::kTypeHorz},
      {"HorizProgress = false", UIProgress::kTypeVert},
      {"Name = 'unset'", UIProgress::kTypeVert},
      {"HorizProgress = true", UIProgress::kTypeHorz},
      {"ProgressType = '', HorizProgress = 1", UIProgress::kTypeHorz},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bar(c.keys)->GetProgressType(), c.type) << c.keys;
  }
  EXPECT_STREQ(UIProgress::GetProgressTypeName(UIProgress::kTypeFadeVert), "fade_vert");
  // Numbers outside the known types get the name of the horizontal type instead of reading past
  // the names.
  EXPECT_STREQ(UIProgress::GetProgressTypeName(9), "horz");
  EXPECT_STREQ(UIProgress::GetProgressTypeName(-1), "horz");
}

TEST_F(UIProgressTest, FlipFadeTakesTheValueOfFlippedUnlessGiven) {
  EXPECT_FALSE(Bar("ProgressType = 'fade'")->GetFlipFade());
  EXPECT_TRUE(Bar("ProgressType = 'fade', Flipped = true")->GetFlipFade());
  // An explicit false has to be told apart from a missing key, or Flipped would override it.
  EXPECT_FALSE(Bar("ProgressType = 'fade', Flipped = true, FlipFade = false")->GetFlipFade());
  EXPECT_TRUE(Bar("ProgressType = 'fade', FlipFade = 1")->GetFlipFade());
}

TEST_F(UIProgressTest, EachTypeRevealsOrFadesTheFullImageOverTheEmptyOne) {
  // The part of the full image expected on screen, with the matching part of its texture; cropping
  // has to change both alike, or the image would be squeezed.
  struct Expected {
    float left, top, right, bottom;  // pixels
    float uLeft, vTop, uRight, vBottom;
  };
  const Expected whole{100, 50, 500, 150, 0, 0, 1, 1};
  // A horizontal bar at 0.25 ends at 100 + 0.25 × 400 = 200; flipped, it shows 1 − 0.25 and ends
  // at 400. A vertical bar moves its top edge: 50 + 0.25 × 100 = 75, so it is whole at 0 and gone
  // at 1. Fading scales alpha and drops the fraction: 0.25 × 255 = 63.75 gives 63. A plain fade at
  // 0 is still drawn, with alpha 0, while a cropped bar with no area is left out. The fade_horz
  // and fade_vert types crop and fade together.
  const struct {
    const char* keys;
    float progress;
    bool fullDrawn;
    Expected full;
    uint32_t alpha;
  } cases[] = {
      {"HorizProgress = true", 0.25f, true, {100, 50, 200, 150, 0, 0, 0.25f, 1}, 255},
      {"HorizProgress = true", 0.0f, false, {}, 0},
      {"HorizProgress = true", 1.0f, true, whole, 255},
      {"HorizProgress = true, Flipped = true", 0.25f, true, {100, 50, 400, 150, 0, 0, 0.75f, 1}, 255},
      {"ProgressType = 'vert'", 0.25f, true, {100, 75, 500, 150, 0, 0.25f, 1, 1}, 255},
      {"ProgressType = 'vert'", 0.0f, true, whole, 255},
      {"ProgressType = 'vert'", 1.0f, false, {}, 0},
      // A flipped vertical bar fills from the bottom.
      {"ProgressType = 'vert', Flipped = true", 0.25f, true, {100, 125, 500, 150, 0, 0.75f, 1, 1}, 255},
      {"ProgressType = 'fade'", 0.25f, true, whole, 63},
      {"ProgressType = 'fade', Flipped = true", 0.25f, true, whole, 191},
      {"ProgressType = 'fade', Flipped = true, FlipFade = false", 0.25f, true, whole, 63},
      {"ProgressType = 'fade'", 0.0f, true, whole, 0},
      {"ProgressType = 'fade_horz'", 0.5f, true, {100, 50, 300, 150, 0, 0, 0.5f, 1}, 127},
      {"ProgressType = 'fade_vert'", 0.5f, true, {100, 100, 500, 150, 0, 0.5f, 1, 1}, 127},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " at " + std::to_string(c.progress));
    // Opaque white keeps the widget's own colour out of the result, so an alpha below 255 comes
    // from the fade.
    std::unique_ptr<UIProgress> bar = Bar(std::string(c.keys) + ", Color = { 1, 1, 1, 1 }");
    bar->SetProgress(c.progress, true);
    const std::vector<RecordingGraphics::Draw> draws = Drawn(*bar);
    // This has to stop the case on a mismatch, because the lines below index the draws.
    ASSERT_EQ(draws.size(), c.fullDrawn ? 2u : 1u);
    EXPECT_EQ(draws[0].texture, "ui/empty.png");
    ExpectQuadBox(QuadBoundsOf(draws[0].vertices, 0, false), 100, 50, 500, 150, 1.0f);
    EXPECT_EQ(draws[0].vertices[0].colour >> 24, 255u);
    if (!c.fullDrawn) continue;
    EXPECT_EQ(draws[1].texture, "ui/full.png");
    const Expected& e = c.full;
    ExpectQuadBox(QuadBoundsOf(draws[1].vertices, 0, false), e.left, e.top, e.right, e.bottom, 1.0f);
    // Half a texel of an 800 × 400 image is 0.000625 across and 0.00125 down, well inside 0.005.
    ExpectQuadBox(QuadBoundsOf(draws[1].vertices, 0, true), e.uLeft, e.vTop, e.uRight, e.vBottom, 0.005f);
    EXPECT_EQ(draws[1].vertices[0].colour >> 24, c.alpha);
  }
}

TEST_F(UIProgressTest, TheBarsColoursFollowTheWidgetsColour) {
  std::unique_ptr<UIProgress> bar = Bar("HorizProgress = true, Progress = 1, Color = { 1, 0, 0, 0.5 }");
  // Colours are packed as alpha, red, green, blue. An alpha of 0.5 is 127.5, cut to 0x7F.
  EXPECT_EQ(bar->GetFullColour(), 0x7FFF0000u);
  EXPECT_EQ(bar->GetEmptyColour(), 0x7FFF0000u);
  // A colour set after loading has to reach both stored bar colours, not just the widget's own.
  bar->SetColorRGBA(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(bar->GetFullColour(), 0xFF0000FFu);
  const std::vector<RecordingGraphics::Draw> draws = Drawn(*bar);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].vertices[0].colour, 0xFF0000FFu);
  EXPECT_EQ(draws[1].vertices[0].colour, 0xFF0000FFu);
}

TEST_F(UIProgressTest, AnInactiveBarWithADisabledImageShowsOnlyThatImageAndItsChildren) {
  std::unique_ptr<UIProgress> bar = Bar(
      "HorizProgress = true, Progress = 0.5, Active = 0, DisabledImg = 'ui/disabled.png',"
      " Children = { { Name = 'mark', Size = { 0.1, 0.1 }, MouseOff = 'ui/full.png' } }");
  const std::vector<RecordingGraphics::Draw> draws = Drawn(*bar);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].texture, "ui/disabled.png");
  ExpectQuadBox(QuadBoundsOf(draws[0].vertices, 0, false), 100, 50, 500, 150, 1.0f);
  // This is the child's quad, which uses the same file as the bar's full image. The bar's own
  // empty and full images are not drawn.
  EXPECT_EQ(draws[1].texture, "ui/full.png");

  // Without a disabled image an inactive bar draws as an active one.
  std::unique_ptr<UIProgress> plain = Bar("HorizProgress = true, Progress = 0.5, Active = 0");
  EXPECT_EQ(Drawn(*plain).size(), 2u);
  // Hidden bars draw nothing unless forced.
  plain->SetVisible(false);
  EXPECT_FALSE(plain->Render(false));
  EXPECT_TRUE(plain->Render(true));
}

TEST_F(UIProgressTest, SavingLeavesOutTheSpeedWhenNoneAndFlipFadeForBarsThatDoNotFade) {
  std::unique_ptr<UIProgress> bar = Bar("HorizProgress = true, Progress = 0.5, Tip = 'hint'");
  std::string saved = SaveText(*bar);
  EXPECT_EQ(saved.find("ProgressSpeed"), std::string::npos);
  EXPECT_EQ(saved.find("FlipFade"), std::string::npos);
  // Tip was given in the table, yet it is not written back.
  EXPECT_EQ(saved.find("Tip"), std::string::npos);
  EXPECT_NE(saved.find("Progress = 0.5"), std::string::npos);
  EXPECT_NE(saved.find("HorizProgress = 1"), std::string::npos);
  EXPECT_NE(saved.find("ProgressType = \"horz\""), std::string::npos);
  EXPECT_NE(saved.find("Flipped = 0"), std::string::npos);
  // The blank and equals sign in "Progress =" keep it from matching ProgressEmpty, ProgressFull or
  // ProgressType.
  const std::vector<std::string> order = {"ProgressEmpty = \"ui/empty.png\"", "ProgressFull = \"ui/full.png\"",
                                          "Progress =", "HorizProgress", "ProgressType", "Flipped"};
  ExpectInOrder(saved, order);

  // A fading bar with a speed writes both, and the target as its value.
  std::unique_ptr<UIProgress> fading = Bar("ProgressType = 'fade_vert', Flipped = 1, ProgressSpeed = 0.5");
  // With false the shown value stays behind at 0, so a saved 0.75 can only be the target.
  fading->SetProgress(0.75f, false);
  saved = SaveText(*fading);
  EXPECT_NE(saved.find("ProgressSpeed = 0.5"), std::string::npos);
  EXPECT_NE(saved.find("Progress = 0.75"), std::string::npos);
  EXPECT_NE(saved.find("HorizProgress = 0"), std::string::npos);
  // FlipFade was not given; it took its value from Flipped and is now written out.
  EXPECT_NE(saved.find("FlipFade = 1"), std::string::npos);

  // What was saved loads back as the same bar.
  const std::unique_ptr<UIProgress> reloaded = ReloadKind<UIProgress>(saved);
  EXPECT_EQ(reloaded->GetProgressType(), UIProgress::kTypeFadeVert);
  EXPECT_TRUE(reloaded->IsFlipped());
  EXPECT_TRUE(reloaded->GetFlipFade());
  // Loading puts the shown value straight at the saved one, even though the bar has a speed.
  EXPECT_FLOAT_EQ(reloaded->GetProgress(true), 0.75f);
  EXPECT_FLOAT_EQ(reloaded->GetSpeed(), 0.5f);
}

TEST_F(UIProgressTest, AClonedBarIsAProgressBarWithTheSameValues) {
  // Flipped and FlipFade differ on purpose: a clone that derived FlipFade from Flipped again would
  // get it wrong.
  std::unique_ptr<UIProgress> bar = Bar("ProgressType = 'fade_horz', Flipped = 1, FlipFade = 0, ProgressSpeed = 2");
  bar->SetProgress(0.5f, false);
  // One step of 0.1 at speed 2 brings the shown value to 0.2 while the target is 0.5, so the clone
  // has to carry both over in the middle of a move.
  bar->Update(0.1f);
  std::unique_ptr<ui::UIWidget> clone = bar->Clone();
  // The clone gets a generated name and does not repeat 'bar'.
  EXPECT_EQ(clone->GetName(), "Clone_0");
  EXPECT_STREQ(clone->GetTypeName(), "progress");
  auto* copy = dynamic_cast<UIProgress*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetProgressType(), UIProgress::kTypeFadeHorz);
  EXPECT_TRUE(copy->IsFlipped());
  EXPECT_FALSE(copy->GetFlipFade());
  EXPECT_FLOAT_EQ(copy->GetProgress(true), 0.2f);
  EXPECT_FLOAT_EQ(copy->GetProgress(false), 0.5f);
  EXPECT_TRUE(copy->GetImage(UIProgress::kImageFull).HasImage());
}

}  // namespace
