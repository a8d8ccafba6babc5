/*
 * Runs a TouchScroll through presses, drags, releases, zooms and glides, and checks its offset,
 * velocity, state and drawn scroll bars. Frame moves a fake clock, updates the frame timer and
 * then the controller, so a drag reads the same time step as the update before it. Fakes record
 * the draw calls and answer whether a panel is under the finger. Most expected numbers follow from
 * the fixture's zoom of 2, which halves the finger's movement, and its step of 0.02 s.
 */
#include "ui/input/touch_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/frame_timer.h"
#include "graphics/screen.h"
#include "ui/input/mouse_manager.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_over_ui_host.h"
#include "tests/support/recording_graphics.h"

namespace {

// A controller whose permissions the test sets.
class TestTouchScroll : public TouchScroll {
 public:
  TestTouchScroll(const input::MouseManager& mouse, const FrameTimer& timer)
      : TouchScroll(mouse, timer) {}
  // The three answers come from plain fields, so a test can change a permission in the middle of a
  // movement.
  bool CanScroll() const override { return canScroll; }
  bool AllowsOverscroll() const override { return overscroll; }
  bool IsEnabled() const override { return enabled; }

  bool canScroll = true;
  bool overscroll = true;
  bool enabled = true;
};

// Pixel bounds of one quad (six vertices from `first`).
struct Span {
  float top, width, height;
};
// Takes minimum and maximum, so the order of the vertices does not matter. The vector must hold at
// least six vertices from `first` on.
Span QuadSpan(const std::vector<ScreenVertex>& vertices, size_t first) {
  float minX = vertices[first].x, maxX = minX, minY = vertices[first].y, maxY = minY;
  for (size_t i = first; i < first + 6; ++i) {
    minX = std::min(minX, vertices[i].x);
    maxX = std::max(maxX, vertices[i].x);
    minY = std::min(minY, vertices[i].y);
    maxY = std::max(maxY, vertices[i].y);
  }
  return {minY, maxX - minX, maxY - minY};
}

// A view over content (0, 0)-(1, 1) at zoom 2 (limits 1 to 2), so the offset may range over
// [0, 0.5] on both axes; frames advance a fake clock so the frame timer's delta (which a drag
// reads) is exact.
class TouchScrollTest : public ::testing::Test {
 protected:
  TouchScrollTest() : timer(clock), scroll(mouse, timer) {
    // The draw offsets are global and could carry over from elsewhere; at zero they do not shift
    // the expected bar positions.
    g_screen.drawOffsetX = g_screen.drawOffsetY = 0;
    // Without smoothing, the delta is exactly the last clock step, which the velocity checks rely
    // on.
    timer.SetSmoothing(0.0f);
    scroll.SetBounds(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    // The limits have to come before ZoomTo, which clamps to them: with the 0 to 0 of a new
    // controller the zoom would end up at 0.
    scroll.SetZoomLimits(1.0f, 2.0f);
    scroll.ZoomTo(2.0f, true, false);
  }

  void Frame(float dt) {
    // The order matters: the timer reads the moved clock, and the controller gets the resulting
    // delta.
    clock.now += dt;
    timer.Update();
    scroll.Update(timer.GetDeltaTime());
  }

  // Press, one update, then a drag by `delta` screen units of the finger.
  void Drag(const Vec2& delta) {
    scroll.OnPress(0, Vec2(0.5f, 0.5f));
    // A drag that arrives before the first update after the press is not applied, so this frame is
    // needed.
    Frame(0.02f);
    // The finger ends at the start minus delta, so a positive delta raises the offset: 0.1 at zoom
    // 2 adds 0.05.
    scroll.OnDrag(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f) - delta);
  }

  uint32_t BarColour() {
    // Removes earlier draws, so that the first entry belongs to this call. The result is 0 when no
    // bars are drawn.
    graphics.Clear();
    scroll.Draw();
    return graphics.Draws().empty() ? 0u : graphics.Draws()[0].vertices[0].colour;
  }

  // Neither fake is handed to the controller. The clock, timer and mouse must stand above scroll,
  // which is built from the last two.
  RecordingGraphics graphics;
  FakeOverUIHost panels;
  FakeClock clock;
  FrameTimer timer;
  input::MouseManager mouse;
  TestTouchScroll scroll;
};

TEST_F(TouchScrollTest, ADragMovesByTheFingersDeltaOverTheZoom) {
  scroll.SetOffset(Vec2(0.1f, 0.1f));
  scroll.OnPress(0, Vec2(0.5f, 0.5f));
  EXPECT_EQ(scroll.GetState(), TouchScroll::kDragging);
  scroll.OnDrag(Vec2(0.5f, 0.5f), Vec2(0.4f, 0.5f));  // before the first update: not applied
  EXPECT_EQ(scroll.GetOffset(), Vec2(0.1f, 0.1f));

  Frame(0.02f);
  scroll.OnDrag(Vec2(0.5f, 0.5f), Vec2(0.4f, 0.5f));  // the finger moves 0.1 to the left
  // 0.1 of finger movement over zoom 2 is 0.05, added to the offset of 0.1.
  EXPECT_NEAR(scroll.GetOffset().x, 0.15f, 1e-6f);
  EXPECT_EQ(scroll.GetOffset().y, 0.1f);
  // 0.05 covered in a frame of 0.02 s gives 2.5.
  EXPECT_NEAR(scroll.GetVelocity().x, 2.5f, 1e-4f);
  Frame(0.02f);
  EXPECT_NEAR(scroll.GetVelocity().x, 1.0f, 1e-4f);  // × 0.4 each update while dragging
}

TEST_F(TouchScrollTest, TheReleaseCoastsWithTheMeanOfTheLastFourUpdates) {
  Drag(Vec2(0.1f, 0.0f));
  for (int i = 0; i < 4; ++i) Frame(0.02f);  // the finger rests: 2.5, 1, 0.4, 0.16
  scroll.OnRelease(0);
  EXPECT_EQ(scroll.GetState(), TouchScroll::kCoasting);
  // (2.5 + 1 + 0.4 + 0.16) / 4 = 1.015, so a finger that rests before the release slows the
  // coasting.
  EXPECT_NEAR(scroll.GetVelocity().x, 1.015f, 1e-4f);
  const float before = scroll.GetOffset().x;
  Frame(0.02f);
  EXPECT_NEAR(scroll.GetVelocity().x, 1.015f * 0.95f, 1e-4f);
  // The velocity is damped by 0.95 first, and the damped value then moves the offset.
  EXPECT_NEAR(scroll.GetOffset().x, before + 1.015f * 0.95f * 0.02f, 1e-6f);
}

TEST_F(TouchScrollTest, CoastingBackwardsKeepsCoasting) {
  scroll.SetOffset(Vec2(0.4f, 0.2f));
  Drag(Vec2(-0.1f, 0.0f));
  Frame(0.02f);
  scroll.OnRelease(0);
  // Makes sure that there is speed towards the lower bound. A stop test on the signed value, not
  // on its size, would end the coasting here.
  ASSERT_LT(scroll.GetVelocity().x, -0.1f);
  Frame(0.02f);
  Frame(0.02f);
  EXPECT_EQ(scroll.GetState(), TouchScroll::kCoasting);
  // The drag took the offset from 0.4 to 0.35, so coasting must have covered more than 0.02 since.
  EXPECT_LT(scroll.GetOffset().x, 0.35f - 0.02f);
}

TEST_F(TouchScrollTest, AnOvershootLosesItsVelocityAndSpringsBackOntoTheBound) {
  scroll.SetOffset(Vec2(0.45f, 0.2f));
  Drag(Vec2(0.1f, 0.0f));  // to 0.5, the highest offset
  Frame(0.02f);
  scroll.OnRelease(0);
  Frame(0.02f);  // still in range when the step began: coasts past the bound
  const float overshoot = scroll.GetOffset().x;
  ASSERT_GT(overshoot, 0.5f);
  Frame(0.02f);
  EXPECT_EQ(scroll.GetVelocity().x, 0.0f);
  // Each spring step of 0.02 s covers a tenth of the way that is left to the bound.
  EXPECT_NEAR(scroll.GetOffset().x, overshoot + (0.5f - overshoot) * 0.1f, 1e-6f);
  EXPECT_EQ(scroll.GetState(), TouchScroll::kSpringBack);  // nothing left to coast with
  // The cap on the count keeps the test from hanging if the spring never comes to rest.
  for (int i = 0; i < 200 && scroll.GetState() != TouchScroll::kIdle; ++i) Frame(0.02f);
  EXPECT_EQ(scroll.GetState(), TouchScroll::kIdle);
  EXPECT_EQ(scroll.GetOffset().x, 0.5f);  // the last tiny step snapped onto it
}

TEST_F(TouchScrollTest, ADragOutOfBoundsMovesByHalf) {
  // Starts below the lower bound of 0, so the whole drag takes place outside the range.
  scroll.SetOffset(Vec2(-0.1f, 0.2f));
  Drag(Vec2(0.1f, 0.0f));
  EXPECT_NEAR(scroll.GetOffset().x, -0.075f, 1e-6f);  // 0.05 halved
  EXPECT_NEAR(scroll.GetVelocity().x, 2.5f, 1e-4f);    // the velocity is the full one
}

TEST_F(TouchScrollTest, SomePressesStartNoDrag) {
  struct Case {
    const char* name;
    // Sets up the obstacle; the loop below undoes all three kinds after each case.
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"over a panel", [&] { panels.overUI = true; }},
      {"during a zoom animation", [&] { scroll.ZoomTo(1.0f, false, false); }},
      {"with two fingers down",
       [&] {
         mouse.ButtonDown(0, 0);
         mouse.ButtonDown(1, 0);
       }},
  };
  for (const Case& c : cases) {
    c.arrange();
    // Read after the set-up, since the zoom animation changes the state itself. A refused press
    // must leave it as it is.
    const TouchScroll::State before = scroll.GetState();
    scroll.OnPress(0, Vec2(0.3f, 0.3f));
    EXPECT_EQ(scroll.GetState(), before) << c.name;
    EXPECT_EQ(scroll.GetPressPosition(), Vec2(0.0f, 0.0f)) << c.name;
    panels.overUI = false;
    mouse.ButtonUp(0, 0);
    mouse.ButtonUp(1, 0);
    // Ends the zoom animation of the second case. Reset also takes the zoom to 1, so the next line
    // restores the fixture's 2.
    scroll.Reset();
    scroll.ZoomTo(2.0f, true, false);
  }
  scroll.OnPress(0, Vec2(0.3f, 0.3f));
  EXPECT_EQ(scroll.GetState(), TouchScroll::kDragging);
  EXPECT_EQ(scroll.GetPressPosition(), Vec2(0.3f, 0.3f));
  // Three refused presses and the accepted one: the panel question is asked once per press,
  // whichever obstacle applies.
  EXPECT_EQ(panels.asked, 4);
}

TEST_F(TouchScrollTest, ZoomToAnimatesTowardsTheClampedTargetAroundTheCentre) {
  scroll.ZoomTo(1.0f, true, false);
  // The target of 3 is clamped to the limit of 2, and the animation runs towards that.
  scroll.ZoomTo(3.0f, false, false);
  EXPECT_FALSE(scroll.IsInteractive());
  EXPECT_EQ(scroll.GetState(), TouchScroll::kZoomToTarget);
  Frame(0.02f);
  const float zoom = scroll.GetZoom();
  EXPECT_NEAR(zoom, 1.06f, 1e-5f);  // (2 - 1) × 3 × 0.02 of the way
  // The view shows 1 / zoom of the content, so keeping 0.5 in its middle needs an offset of 0.5 -
  // 0.5 / 1.06, about 0.028.
  EXPECT_NEAR(scroll.GetOffset().x, 0.5f - 0.5f / zoom, 1e-6f);  // the centre stays put
  for (int i = 0; i < 1000 && scroll.GetState() == TouchScroll::kZoomToTarget; ++i) Frame(0.02f);
  // Exact equality: the animation ends on its target, not just near it.
  EXPECT_EQ(scroll.GetZoom(), 2.0f);
  EXPECT_NEAR(scroll.GetOffset().x, 0.25f, 1e-6f);
  EXPECT_NEAR(scroll.GetOffset().y, 0.25f, 1e-6f);
  EXPECT_TRUE(scroll.IsInteractive());
  // The state turns idle one update after the zoom has arrived.
  Frame(0.02f);
  EXPECT_EQ(scroll.GetState(), TouchScroll::kIdle);

  scroll.ZoomTo(0.5f, true, false);
  EXPECT_EQ(scroll.GetZoom(), 1.0f);
}

TEST_F(TouchScrollTest, AZoomImpulseDiesDownInEitherDirection) {
  scroll.ZoomAt(Vec2(0.5f, 0.5f), -10.0f);  // zooming out from 2
  EXPECT_EQ(scroll.GetState(), TouchScroll::kZoomImpulse);
  for (int i = 0; i < 100 && scroll.GetState() == TouchScroll::kZoomImpulse; ++i) Frame(0.02f);
  // −10 × 0.02 × (1 + 0.4 + 0.16 + …) = −1/3 in all.
  EXPECT_NEAR(scroll.GetZoom(), 2.0f - 1.0f / 3.0f, 1e-3f);
  EXPECT_TRUE(scroll.IsInteractive());

  // NaN fails each ordered comparison, so a size check written the wrong way round would let it
  // start an impulse.
  scroll.ZoomAt(Vec2(0.5f, 0.5f), std::nanf(""));
  EXPECT_NE(scroll.GetState(), TouchScroll::kZoomImpulse);
}

TEST_F(TouchScrollTest, AZeroZoomNeitherDividesNorMoves) {
  scroll.SetZoomLimits(0.0f, 0.0f);  // the limits a new controller starts with
  // Clamped to the limits, 4 becomes 0, the value that a drag would have to divide by.
  scroll.ZoomTo(4.0f, true, false);
  ASSERT_EQ(scroll.GetZoom(), 0.0f);
  EXPECT_EQ(scroll.GetMaxOffset(), Vec2(0.0f, 0.0f));
  Drag(Vec2(0.1f, 0.1f));
  scroll.ZoomAt(Vec2(0.5f, 0.5f), 1.0f);
  EXPECT_EQ(scroll.GetOffset(), Vec2(0.0f, 0.0f));
  EXPECT_TRUE(std::isfinite(scroll.GetVelocity().x));
}

TEST_F(TouchScrollTest, AGlideArrivesOnItsTargetWithinTheBounds) {
  scroll.SetGlideTarget(Vec2(0.3f, 0.45f));
  ASSERT_TRUE(scroll.SetState(TouchScroll::kGlide, false));
  Frame(0.02f);
  // The first step covers 4 × 0.02 = 8 % of the way: 0.024 of 0.3.
  EXPECT_NEAR(scroll.GetOffset().x, 0.3f * 4.0f * 0.02f, 1e-6f);
  for (int i = 0; i < 1000 && scroll.GetState() == TouchScroll::kGlide; ++i) Frame(0.02f);
  EXPECT_EQ(scroll.GetState(), TouchScroll::kIdle);
  EXPECT_EQ(scroll.GetOffset().x, 0.3f);
  EXPECT_EQ(scroll.GetOffset().y, 0.45f);
  EXPECT_EQ(BarColour(), 0u);  // a glide does not hold the bars

  scroll.SetGlideTarget(Vec2(0.3f, 0.9f));  // beyond the highest offset
  scroll.SetState(TouchScroll::kGlide, false);
  // From 0.45 towards 0.9, steps of 8 % pass 0.5 in the second frame, so five frames are enough to
  // show the clamping.
  for (int i = 0; i < 5; ++i) Frame(0.02f);
  EXPECT_EQ(scroll.GetOffset().y, 0.5f);
}

TEST_F(TouchScrollTest, PermissionsAndFreezing) {
  scroll.canScroll = false;
  EXPECT_FALSE(scroll.SetState(TouchScroll::kCoasting, false));
  EXPECT_TRUE(scroll.SetState(TouchScroll::kZoomImpulse, false));
  // The second argument forces the change past the scroll permission, which refused the same state
  // above; the zoom impulse does not need that permission.
  EXPECT_TRUE(scroll.SetState(TouchScroll::kCoasting, true));
  scroll.canScroll = true;

  scroll.SetOffset(Vec2(-0.3f, 0.9f));
  // A spring would pull both axes back at the next update, so an unchanged offset shows that
  // freezing stops it.
  scroll.SetState(TouchScroll::kSpringBack, true);
  scroll.SetFrozen(true);
  Frame(0.02f);
  EXPECT_EQ(scroll.GetOffset(), Vec2(-0.3f, 0.9f));
  scroll.SetFrozen(false);
  scroll.overscroll = false;
  scroll.SetState(TouchScroll::kIdle, true);
  // With overscroll forbidden, one idle update puts both axes on their bounds at once: -0.3
  // becomes 0 and 0.9 becomes 0.5.
  Frame(0.02f);
  EXPECT_EQ(scroll.GetOffset(), Vec2(0.0f, 0.5f));
}

TEST_F(TouchScrollTest, ADisabledControllerNeitherStartsNorEndsNorMovesNorDraws) {
  scroll.enabled = false;
  scroll.OnPress(0, Vec2(0.5f, 0.5f));
  EXPECT_EQ(scroll.GetState(), TouchScroll::kIdle);
  EXPECT_EQ(BarColour(), 0u);

  // A drag under way when the test turns false neither ends nor moves on.
  scroll.enabled = true;
  Drag(Vec2(0.1f, 0.0f));
  const Vec2 dragged = scroll.GetOffset();
  scroll.enabled = false;
  scroll.OnRelease(0);
  scroll.OnReleaseAt(0, Vec2(0.5f, 0.5f));
  EXPECT_EQ(scroll.GetState(), TouchScroll::kDragging);
  // A forced state change still works while disabled, but the update that follows does not act on
  // it.
  scroll.SetState(TouchScroll::kCoasting, true);
  Frame(0.02f);
  EXPECT_EQ(scroll.GetOffset(), dragged);
  EXPECT_EQ(scroll.GetState(), TouchScroll::kCoasting);
  scroll.enabled = true;
  // Enabling alone is enough to resume: the coasting carries on with the velocity that the drag
  // left.
  Frame(0.02f);
  EXPECT_NE(scroll.GetOffset(), dragged);
}

TEST_F(TouchScrollTest, AResetRequestStaysUntilTheControllerIsReset) {
  EXPECT_FALSE(scroll.IsResetRequested());
  scroll.RequestReset(true);
  Frame(0.02f);
  EXPECT_TRUE(scroll.IsResetRequested());
  scroll.Reset();
  EXPECT_FALSE(scroll.IsResetRequested());
  // Reset also brings the zoom from the fixture's 2 back to 1.
  EXPECT_EQ(scroll.GetZoom(), 1.0f);
  scroll.RequestReset(true);
  // A request can be withdrawn without a reset.
  scroll.RequestReset(false);
  EXPECT_FALSE(scroll.IsResetRequested());
}

TEST_F(TouchScrollTest, BarsHoldHalfAlphaWhileMovingThenFadeInTheLastQuarterSecond) {
  EXPECT_EQ(BarColour(), 0x7FCCCCCCu);  // a new controller shows them for half a second
  scroll.SetOffset(Vec2(-0.2f, 0.0f));
  scroll.SetState(TouchScroll::kSpringBack, true);
  // Updates the controller directly, since nothing here reads the frame timer. Six steps make 0.3
  // s, longer than the 0.25 s for which resting bars keep their full strength.
  for (int i = 0; i < 6; ++i) scroll.Update(0.05f);
  ASSERT_EQ(scroll.GetState(), TouchScroll::kSpringBack);
  EXPECT_EQ(BarColour(), 0x7FCCCCCCu);  // still moving after 0.3 s: held

  scroll.SetOffset(Vec2(0.0f, 0.0f));
  // The offset is within bounds again, so the spring ends, and this 0.01 s already counts towards
  // the fade.
  scroll.Update(0.01f);  // back in bounds: idle from here
  ASSERT_EQ(scroll.GetState(), TouchScroll::kIdle);
  scroll.Update(0.24f);
  EXPECT_EQ(BarColour() >> 24, 0x7Fu);  // 0.25 s after the motion stopped
  scroll.Update(0.125f);
  // 0.25 × 255 is 63.75, cut down to 63, which is 0x3F in the top byte of the colour.
  EXPECT_EQ(BarColour() >> 24, 0x3Fu);  // alpha 0.25
  // 0.25 + 0.125 + 0.13 = 0.505 s, just past the end of the fade.
  scroll.Update(0.13f);
  EXPECT_EQ(BarColour(), 0u);  // gone after 0.5 s
}

TEST_F(TouchScrollTest, ThumbsShowTheViewsShareOfTheContent) {
  scroll.SetOffset(Vec2(0.25f, 0.25f));
  scroll.Draw();
  ASSERT_EQ(graphics.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics.Draws()[0];
  // Two thumbs with a border quad and a fill quad each, six vertices per quad, all in one draw
  // call.
  EXPECT_EQ(draw.vertices.size(), 24u);
  EXPECT_EQ(draw.primitiveKind, kPrimitiveTriangles);
  EXPECT_EQ(draw.texture, "");
  // Horizontal thumb: half the 1366-pixel area, 6 pixels tall; its fill 1 pixel inside.
  EXPECT_NEAR(QuadSpan(draw.vertices, 0).width, 683.0f, 0.01f);
  EXPECT_NEAR(QuadSpan(draw.vertices, 0).height, 6.0f, 0.01f);
  EXPECT_NEAR(QuadSpan(draw.vertices, 6).width, 681.0f, 0.01f);
  EXPECT_NEAR(QuadSpan(draw.vertices, 6).height, 4.0f, 0.01f);
  // The fill is black but shares the alpha of the border.
  EXPECT_EQ(draw.vertices[6].colour, 0x7F000000u);
  // The vertices sit half a pixel higher, which the 0.5 makes up for. The thumb's top is at 760,
  // so its 6 pixels leave 2 below it.
  EXPECT_NEAR(QuadSpan(draw.vertices, 0).top + 0.5f, 768.0f - 8.0f, 0.01f);
  // Vertical thumb: 6 pixels wide, half the 768-pixel area.
  EXPECT_NEAR(QuadSpan(draw.vertices, 12).width, 6.0f, 0.01f);
  EXPECT_NEAR(QuadSpan(draw.vertices, 12).height, 384.0f, 0.01f);

  graphics.Clear();
  // At zoom 1 the highest offset is 0 on both axes.
  scroll.ZoomTo(1.0f, true, false);  // the whole content fits: nothing to scroll, no bars
  scroll.Draw();
  EXPECT_TRUE(graphics.Draws().empty());
}

TEST(ScrollBarAlpha, HoldsHalfThenFadesToNothing) {
  EXPECT_EQ(ScrollBarAlpha(0.0f), 0.5f);
  EXPECT_EQ(ScrollBarAlpha(0.5f), 0.5f);
  // The argument is the share of the half second that has passed. From 0.5 on the alpha falls in a
  // straight line, so halfway to 1 it is half of 0.5.
  EXPECT_FLOAT_EQ(ScrollBarAlpha(0.75f), 0.25f);
  EXPECT_EQ(ScrollBarAlpha(1.0f), 0.0f);
}

}  // namespace
