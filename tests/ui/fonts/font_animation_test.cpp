/*
 * Runs the glyph animations frame by frame on a bitmap font and measures the quads that a
 * recording renderer receives. Each frame is one Update by a fixed step followed by one draw with
 * the animation attached; a sequence of frames is then reduced to lifts, frame numbers and widths
 * that are compared with the expected motion. The first draw matters: it creates the per-glyph
 * states, so nothing moves in it. The last test leaves the font out and drives the base class's
 * counter directly.
 */
#include "ui/fonts/font_animation.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/screen.h"
#include "tests/support/bitmap_font_fixture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/bitmap_font.h"
#include "ui/text/lang_rules.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Seconds per update, so a frame number times kStep is the time since the first draw.
constexpr float kStep = 0.01f;
// Where the glyphs' tops lie without animation: the box's top at 50 pixels.
constexpr float kRestingTop = 50.0f;

// One frame of an animated text: the glyph quads as drawn.
using Frame = std::vector<GlyphQuad>;

// The fixture's bitmap font on a 1000 × 500 screen and a way to run an animation frame by frame
// the way a text element does: update, then draw.
class FontAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_screen.pixelSnap = 0;
    lang::Rules::Instance().SetLanguage("english");
    AddTestBitmapFontImages(graphics_);
    dir_.Write("fonts/test.lua", TestBitmapFontDescription(false));
    ASSERT_TRUE(font_.Create("fonts/test.lua", 0, 0, false, 900));
  }

  std::unique_ptr<FontAnimation> Make(const std::string& name, const std::string& parameters) {
    std::unique_ptr<FontAnimation> animation(
        FontAnimationFactory::Instance().Create(name, parameters));
    if (animation) animation->Setup();
    return animation;
  }

  Frame Draw(FontAnimation& animation, const std::wstring& text) {
    // Clearing first makes the result hold this draw's quads alone. The animation is detached
    // again because the font is a fixture member and outlives the animations that the tests own.
    graphics_.Clear();
    font_.SetAnimation(&animation);
    font_.DrawTextW(text, {0.1f, 0.1f}, {0.4f, 0.4f}, 0, kWhite);
    font_.SetAnimation(nullptr);
    return QuadsOf(graphics_.Draws());
  }

  // A first draw (which makes the glyph states), then frames of update and draw.
  std::vector<Frame> Run(FontAnimation& animation, const std::wstring& text, int frames) {
    // Element 0 is the draw before any update made here, so element i shows the text after i
    // updates. Nothing is rewound: a second Run on the same animation goes on from where it
    // stands.
    std::vector<Frame> run{Draw(animation, text)};
    for (int i = 0; i < frames; ++i) {
      animation.Update(kStep);
      run.push_back(Draw(animation, text));
    }
    return run;
  }

  // The order counts: the folder switch needs the directory's path, and the font, declared last,
  // is destroyed while the renderer still exists.
  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  RecordingGraphics graphics_{1000, 500};
  BitmapFont font_{"Test"};
};

// Pixels above the resting place; y grows downwards, so a smaller top is a larger lift. A frame
// without that glyph makes at() throw instead of reading past the end.
float Lift(const Frame& frame, size_t glyph) { return kRestingTop - frame.at(glyph).top; }

// The frames in which the glyph is off its resting place.
std::vector<int> MovingFrames(const std::vector<Frame>& run, size_t glyph) {
  std::vector<int> frames;
  for (size_t i = 0; i < run.size(); ++i) {
    if (Lift(run[i], glyph) > 0.001f) frames.push_back(static_cast<int>(i));
  }
  return frames;
}

float PeakLift(const std::vector<Frame>& run, size_t glyph) {
  float peak = 0.0f;
  for (const Frame& frame : run) peak = std::max(peak, Lift(frame, glyph));
  return peak;
}

TEST_F(FontAnimationTest, FactoryNamesIgnoreCaseAndUnknownNamesBuildNothing) {
  const std::unique_ptr<FontAnimation> bounce = Make("BOUNCE", "");
  const std::unique_ptr<FontAnimation> drop = Make("Drop", "");
  const std::unique_ptr<FontAnimation> scale = Make("scale", "");
  EXPECT_NE(dynamic_cast<FontAnimBounce*>(bounce.get()), nullptr);
  EXPECT_NE(dynamic_cast<FontAnimDrop*>(drop.get()), nullptr);
  EXPECT_NE(dynamic_cast<FontAnimScale*>(scale.get()), nullptr);
  EXPECT_EQ(Make("spin", ""), nullptr);
  EXPECT_EQ(Make("", ""), nullptr);
  EXPECT_EQ(drop->GetParameters(), "");
  EXPECT_EQ(Make("bounce", "height[4]")->GetParameters(), "height[4]");
}

TEST_F(FontAnimationTest, BounceRisesEightPixelsGlyphAfterGlyphThenPausesASecond) {
  const std::unique_ptr<FontAnimation> bounce = Make("bounce", "");
  // 2.5 s are enough for two take-offs: the second glyph lands at 0.132 + 0.33 = 0.462 s, and
  // after the rest of a second the first glyph rises again at about 1.46 s.
  const std::vector<Frame> run = Run(*bounce, L"ab", 250);
  EXPECT_FLOAT_EQ(Lift(run[0], 0), 0.0f);  // the first draw is unanimated
  EXPECT_NEAR(PeakLift(run, 0), 8.0f, 0.02f);
  EXPECT_NEAR(PeakLift(run, 1), 8.0f, 0.02f);

  const std::vector<int> first = MovingFrames(run, 0);
  const std::vector<int> second = MovingFrames(run, 1);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // Each glyph is in the air for 0.33 s; the second takes off 0.132 s after the first.
  const auto airborne = [](const std::vector<int>& frames, size_t from) {
    // Finds the first and last frame of the unbroken run starting at index from: {1, 2, 3, 9} from
    // 0 gives (1, 3). Without the cut at the gap, the next wave would be counted as part of the
    // same flight.
    size_t to = from;
    while (to + 1 < frames.size() && frames[to + 1] == frames[to] + 1) ++to;
    return std::make_pair(frames[from], frames[to]);
  };
  const auto [firstUp, firstDown] = airborne(first, 0);
  const auto [secondUp, secondDown] = airborne(second, 0);
  EXPECT_NEAR((firstDown - firstUp + 1) * kStep, 0.33f, 2 * kStep);
  EXPECT_NEAR((secondUp - firstUp) * kStep, 0.132f, kStep);
  // After the last glyph lands everything rests for a second, then the wave starts again.
  const size_t again = std::find_if(first.begin(), first.end(),
                                    [&](int f) { return f > secondDown; }) - first.begin();
  ASSERT_LT(again, first.size());
  // Counts the still frames strictly between landing and take-off: landing in frame 47 and rising
  // in frame 150 makes 102 frames, or 1.02 s.
  const float rest = (first[again] - secondDown - 1) * kStep;
  EXPECT_GE(rest, 1.0f);
  EXPECT_LE(rest, 1.0f + 5 * kStep);
  EXPECT_TRUE(bounce->Repeats());
  EXPECT_FALSE(bounce->IsFinished());
}

TEST_F(FontAnimationTest, ParametersChangeHeightAndTimeAndWrongTypesKeepTheDefaults) {
  const std::unique_ptr<FontAnimation> low = Make("bounce", "height[4], time[0.5]");
  // 0.7 s hold the whole bounce of 0.5 s but end before the default rest is over, so the moving
  // frames all belong to one bounce.
  const std::vector<Frame> run = Run(*low, L"a", 70);
  EXPECT_NEAR(PeakLift(run, 0), 4.0f, 0.02f);
  EXPECT_NEAR(MovingFrames(run, 0).size() * kStep, 0.5f, 2 * kStep);

  const std::unique_ptr<FontAnimation> typo = Make("bounce", "height['high']");
  EXPECT_NEAR(PeakLift(Run(*typo, L"a", 40), 0), 8.0f, 0.02f);
}

TEST_F(FontAnimationTest, DropHidesWaitingGlyphsFromTheSecondDrawAndFallsIntoPlace) {
  const std::unique_ptr<FontAnimation> drop = Make("drop", "");
  Frame frame = Draw(*drop, L"ab");
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_EQ(frame[0].colour, kWhite);
  EXPECT_EQ(frame[1].colour, kWhite);
  // No Update lies between the two draws: hiding starts with the draw after the one that made the
  // states. Colour 0 is fully transparent.
  frame = Draw(*drop, L"ab");
  EXPECT_EQ(frame[0].colour, 0u);
  EXPECT_EQ(frame[1].colour, 0u);

  // Falling: the first glyph shows and comes down from the top while the second still waits.
  float lastTop = -1.0f;
  for (int i = 0; i < 12; ++i) {
    drop->Update(kStep);
    frame = Draw(*drop, L"ab");
    if (i == 0) continue;
    EXPECT_EQ(frame[0].colour, kWhite);
    EXPECT_GT(frame[0].top, lastTop);
    EXPECT_LT(frame[0].top, kRestingTop);
    EXPECT_EQ(frame[1].colour, 0u);
    lastTop = frame[0].top;
  }
  for (int i = 0; i < 60 && !drop->IsFinished(); ++i) {
    drop->Update(kStep);
    frame = Draw(*drop, L"ab");
  }
  EXPECT_TRUE(drop->IsFinished());
  EXPECT_FALSE(drop->Repeats());
  EXPECT_EQ(frame[1].colour, kWhite);
  EXPECT_FLOAT_EQ(frame[1].top, kRestingTop);
}

TEST_F(FontAnimationTest, ScaleGrowsEachGlyphFromItsCentreToOnePointTwoThenShowsItPlain) {
  const std::unique_ptr<FontAnimation> scale = Make("scale", "");
  const std::vector<Frame> run = Run(*scale, L"a", 50);
  float widest = 0.0f;
  // The glyph is 10 × 20 pixels at (100, 50), which puts its centre at (105, 60). Frame 0 is left
  // out because it is drawn before the animation takes hold.
  for (size_t i = 1; i < run.size(); ++i) {
    const GlyphQuad& quad = run[i][0];
    widest = std::max(widest, quad.right - quad.left);
    EXPECT_NEAR((quad.left + quad.right) * 0.5f, 105.0f, 0.001f);
    EXPECT_NEAR((quad.top + quad.bottom) * 0.5f, 60.0f, 0.001f);
  }
  EXPECT_FLOAT_EQ(run[1][0].right - run[1][0].left, 0.0f);  // from nothing as it starts
  EXPECT_NEAR(widest, 12.0f, 0.2f);                          // 1.2 × 10 pixels as it ends
  const GlyphQuad& rested = run.back()[0];
  EXPECT_FLOAT_EQ(rested.right - rested.left, 10.0f);
}

TEST_F(FontAnimationTest, RepeatFlagsTurnRepeatingOnAndOff) {
  struct Case {
    const char* name;
    const char* parameters;
    bool repeats;
  };
  for (const Case& c : {Case{"bounce", "", true}, Case{"bounce", "norepeat", false},
                        Case{"bounce", "repeat", true}, Case{"drop", "", false},
                        Case{"drop", "repeat", true}, Case{"drop", "norepeat", false},
                        Case{"scale", "norepeat", false}}) {
    SCOPED_TRACE(std::string(c.name) + "[" + c.parameters + "]");
    const std::unique_ptr<FontAnimation> animation = Make(c.name, c.parameters);
    EXPECT_EQ(animation->Repeats(), c.repeats);
    // 3 s are enough for the non-repeating cases to finish, while a repeating animation must still
    // report itself unfinished.
    Run(*animation, L"ab", 300);
    EXPECT_EQ(animation->IsFinished(), !c.repeats);
  }
}

TEST_F(FontAnimationTest, TwoLinesAnimateInStep) {
  const std::unique_ptr<FontAnimation> bounce = Make("bounce", "");
  const std::vector<Frame> run = Run(*bounce, L"ab\nab", 60);
  for (const Frame& frame : run) {
    ASSERT_EQ(frame.size(), 4u);
    // Quads 0 and 1 are the first line, 2 and 3 the second, 46 pixels lower. Equal lifts mean that
    // a glyph's delay follows from its place in the line, not in the whole text.
    EXPECT_FLOAT_EQ(frame[0].top + 46.0f, frame[2].top);
    EXPECT_FLOAT_EQ(frame[1].top + 46.0f, frame[3].top);
  }
  // Guards against passing on a text that never moved, for which the comparisons above would hold
  // as well.
  EXPECT_GT(PeakLift(run, 0), 7.0f);
}

TEST_F(FontAnimationTest, ResetRewindsEveryGlyphAndPausesFirst) {
  const std::unique_ptr<FontAnimation> bounce = Make("bounce", "repeatdelay[0.5]");
  Run(*bounce, L"a", 10);
  ASSERT_GT(Lift(Draw(*bounce, L"a"), 0), 0.0f);
  bounce->Reset();
  bounce->Update(kStep);
  EXPECT_FLOAT_EQ(Lift(Draw(*bounce, L"a"), 0), 0.0f);
  const std::vector<Frame> run = Run(*bounce, L"a", 60);
  const std::vector<int> moving = MovingFrames(run, 0);
  ASSERT_FALSE(moving.empty());
  EXPECT_GE(moving.front() * kStep, 0.5f);
  EXPECT_LE(moving.front() * kStep, 0.5f + 4 * kStep);
}

// The base class's own counter, which kinds without glyph states run on.
TEST(FontAnimationBaseTest, CounterRestartsARepeatingAnimationAndFinishesAnother) {
  struct Timed : FontAnimation {
    explicit Timed(bool repeats) : repeats_(repeats) {}
    void Setup() override { counter_ = math::Counter(0.5f); }
    void OnFinished() override { ++finishes; }
    void OnRestart() override { ++restarts; }
    bool Repeats() const override { return repeats_; }
    bool repeats_;
    int finishes = 0;
    int restarts = 0;
  };
  Timed idle(false);
  // Without Setup the counter is not running, so even an update of 10 s does not finish the
  // animation.
  EXPECT_FALSE(idle.IsActive());
  idle.Update(10.0f);
  EXPECT_FALSE(idle.IsFinished());

  Timed finite(false);
  finite.Setup();
  ASSERT_TRUE(finite.IsActive());
  for (int i = 0; i < 2; ++i) finite.Update(0.2f);
  EXPECT_FALSE(finite.IsFinished());
  // 0.4 s are short of the 0.5 s period; the third step reaches 0.6 s and finishes the animation,
  // calling OnFinished once.
  finite.Update(0.2f);
  EXPECT_TRUE(finite.IsFinished());
  EXPECT_EQ(finite.finishes, 1);

  Timed repeating(true);
  repeating.Setup();
  // Six steps make 1.2 s, which holds two whole periods of 0.5 s, hence two restarts; a repeating
  // animation calls OnRestart in place of OnFinished.
  for (int i = 0; i < 6; ++i) repeating.Update(0.2f);
  EXPECT_FALSE(repeating.IsFinished());
  EXPECT_EQ(repeating.restarts, 2);
  EXPECT_EQ(repeating.finishes, 0);
}

}  // namespace
