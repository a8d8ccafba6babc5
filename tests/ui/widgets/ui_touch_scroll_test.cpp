#include "ui/widgets/ui_touch_scroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "tests/support/fake_clock.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"

namespace {

using ui::UITouchScroll;

// A list 0.5 × 0.5 whose content the test sizes; it records the snaps asked of it.
class FakeList : public ui::TouchScrollTarget {
 public:
  Vec2 GetScrollExtent() const override {
    return cyclic ? content : Vec2(std::max(0.0f, content.x - view.x), std::max(0.0f, content.y - view.y));
  }
  Vec2 GetContentSize() const override { return content; }
  Vec2 GetViewSize() const override { return view; }
  bool IsCyclic() const override { return cyclic; }
  float GetScrollSpeed() const override { return scrollSpeed; }
  void SnapToNearestItem(Vec2 velocity) override { snaps.push_back(velocity); }

  Vec2 view{0.5f, 0.5f};
  // Scrolls 1.5 vertically; not at all horizontally.
  Vec2 content{0.5f, 2.0f};
  bool cyclic = false;
  float scrollSpeed = 0.5f;
  std::vector<Vec2> snaps;
};

// A touch scroll over (0, 0)–(0.5, 0.5) of a 1000 × 500 screen, attached to a fake list; frames
// advance a fake clock so the frame timer's delta (which a drag reads) is exact.
class UITouchScrollTest : public WidgetTest {
 protected:
  UITouchScrollTest() : timer_(clock_) {
    timer_.SetSmoothing(0.0f);
    scroll_ = Make("");
  }

  std::unique_ptr<UITouchScroll> Make(const std::string& keys) {
    auto scroll = std::make_unique<UITouchScroll>(nullptr, "", timer_);
    LoadInto(*scroll, "{ Name = 'touch', Pos = { 0, 0 }, Size = { 0.5, 0.5 }" + keys + " }");
    scroll->SetTargetList(&list_);
    return scroll;
  }

  void Frame(float dt) {
    clock_.now += dt;
    timer_.Update();
    scroll_->Update(timer_.GetDeltaTime());
  }

  // Press in the middle, one frame (a move counts only after a step while dragging), then move
  // the pointer by `finger`.
  void Drag(Vec2 finger) {
    scroll_->OnButtonDown(kMiddle, 0);
    Frame(0.02f);
    scroll_->OnMouseMove(kMiddle, kMiddle + finger);
  }

  // The alpha byte of the bars drawn now; -1 when nothing is drawn.
  int BarAlpha() {
    graphics_.Clear();
    scroll_->Render(false);
    if (graphics_.Draws().empty()) return -1;
    return static_cast<int>(graphics_.Draws()[0].vertices[0].colour >> 24);
  }

  static constexpr float kDt = 0.02f;
  const Vec2 kMiddle{0.25f, 0.25f};
  FakeClock clock_;
  FrameTimer timer_;
  FakeList list_;
  std::unique_ptr<UITouchScroll> scroll_;
};

// --- Dragging and coasting -----------------------------------------------------------------------

TEST_F(UITouchScrollTest, DraggingDecaysTheVelocityAndTheReleaseTakesTheMeanOfFourSamples) {
  Drag(Vec2(0.0f, -0.01f));  // the finger moves up: the content scrolls down by as much
  EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kDragging);
  EXPECT_NEAR(scroll_->GetPosition().y, 0.01f, 1e-6f);
  EXPECT_NEAR(scroll_->GetVelocity().y, 0.5f, 1e-5f);  // 0.01 in a 0.02 s frame

  Frame(kDt);
  EXPECT_NEAR(scroll_->GetVelocity().y, 0.2f, 1e-5f);
  Frame(kDt);
  EXPECT_NEAR(scroll_->GetVelocity().y, 0.08f, 1e-5f);
  // The ring holds the frame samples 0 (before the move), 0.5, 0.2 and the move's 0.5.
  scroll_->OnButtonUp(kMiddle, 0);
  EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kCoasting);
  EXPECT_NEAR(scroll_->GetVelocity().y, 0.3f, 1e-5f);

  // Coasting: × 0.95 per frame, and the position moves on by the decayed velocity.
  const float before = scroll_->GetPosition().y;
  Frame(kDt);
  EXPECT_NEAR(scroll_->GetVelocity().y, 0.285f, 1e-5f);
  EXPECT_NEAR(scroll_->GetPosition().y - before, 0.285f * kDt, 1e-6f);
}

TEST_F(UITouchScrollTest, AMoveBeforeAnyStepWhileDraggingIsIgnoredAndLeavingTheWidgetReleases) {
  scroll_->OnButtonDown(kMiddle, 0);
  scroll_->OnMouseMove(kMiddle, kMiddle + Vec2(0.0f, -0.01f));
  EXPECT_EQ(scroll_->GetPosition().y, 0.0f);

  Drag(Vec2(0.0f, -0.01f));
  scroll_->OnMouseMove(kMiddle, Vec2(0.6f, 0.25f));  // off the widget
  EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kCoasting);
  EXPECT_NEAR(scroll_->GetVelocity().y, 0.125f, 1e-5f);  // (0 + 0 + 0.5 + 0) / 4
}

TEST_F(UITouchScrollTest, APressOffTheWidgetOrOnAHiddenOneStartsNoDrag) {
  scroll_->OnButtonDown(Vec2(0.7f, 0.7f), 0);
  EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kIdle);
  scroll_->SetVisible(false);
  scroll_->OnButtonDown(kMiddle, 0);
  EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kIdle);
}

TEST_F(UITouchScrollTest, HandlersLeaveTheInputToTheListBelow) {
  EXPECT_FALSE(scroll_->OnButtonDown(kMiddle, 0));
  Frame(kDt);
  EXPECT_FALSE(scroll_->OnMouseMove(kMiddle, kMiddle + Vec2(0.0f, -0.01f)));
  EXPECT_FALSE(scroll_->OnButtonUp(kMiddle, 0));
}

// --- Out of range ----------------------------------------------------------------------------------

TEST_F(UITouchScrollTest, BeyondTheEndADragMovesHalfAsFar) {
  scroll_->SetPosition(Vec2(0.0f, 1.6f));  // the maximum is 1.5
  Drag(Vec2(0.0f, -0.02f));
  EXPECT_NEAR(scroll_->GetPosition().y, 1.61f, 1e-6f);
  // Within range it follows the finger.
  scroll_->SetPosition(Vec2(0.0f, 1.0f));
  Frame(kDt);
  scroll_->OnMouseMove(kMiddle, kMiddle + Vec2(0.0f, -0.02f));
  EXPECT_NEAR(scroll_->GetPosition().y, 1.02f, 1e-6f);
}

TEST_F(UITouchScrollTest, AReleaseBeyondTheEndSpringsBackAtFiveTimesDtAndSnapsOntoTheEnd) {
  scroll_->SetPosition(Vec2(0.0f, 1.6f));
  scroll_->OnButtonDown(kMiddle, 0);
  scroll_->OnButtonUp(kMiddle, 0);
  // Coasting while out of range: no velocity, pulled back by 5 × dt of the overshoot.
  Frame(kDt);
  EXPECT_NEAR(scroll_->GetPosition().y, 1.59f, 1e-5f);
  EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kBouncingBack);
  Frame(kDt);
  EXPECT_NEAR(scroll_->GetPosition().y, 1.581f, 1e-5f);

  // Each step takes a tenth of what is left, until a step of at most 0.00001 lands on the end.
  float previous = scroll_->GetPosition().y;
  for (int frame = 0; frame < 1000 && scroll_->GetScrollState() != UITouchScroll::kIdle; ++frame) {
    previous = scroll_->GetPosition().y;
    Frame(kDt);
  }
  EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kIdle);
  EXPECT_EQ(scroll_->GetPosition().y, 1.5f);
  const float lastStep = (previous - 1.5f) * 5.0f * kDt;
  EXPECT_LE(lastStep, 0.00001f);
  EXPECT_GT(lastStep / 0.9f, 0.00001f);  // the step before did not snap
}

// --- Cyclic lists ----------------------------------------------------------------------------------

TEST_F(UITouchScrollTest, ACyclicListWrapsDragsAndCoastsIntoItsRange) {
  list_.cyclic = true;  // the range is now the whole content: 2.0 − 0.5 = 1.5 as maximum
  scroll_->SetPosition(Vec2(0.0f, 0.01f));
  Drag(Vec2(0.0f, 0.03f));  // the finger moves down: the content scrolls back past 0
  EXPECT_NEAR(scroll_->GetPosition().y, 1.48f, 1e-5f);

  // A coast past the maximum continues from 0.
  scroll_->OnButtonDown(kMiddle, 0);
  Frame(kDt);
  scroll_->OnMouseMove(kMiddle, kMiddle + Vec2(0.0f, -0.08f));  // 4 per second
  scroll_->SetPosition(Vec2(0.0f, 1.49f));
  scroll_->OnButtonUp(kMiddle, 0);  // the mean: 1 per second
  Frame(kDt);
  EXPECT_NEAR(scroll_->GetPosition().y, 1.49f + 0.95f * kDt - 1.5f, 1e-5f);
}

TEST_F(UITouchScrollTest, WrappingAnAxisWithoutRangeEndsAndTheAxisSpringsBack) {
  list_.cyclic = true;
  list_.content = Vec2(0.3f, 2.0f);  // narrower than the list: scrollable, but a maximum of 0
  Drag(Vec2(-0.1f, 0.0f));
  EXPECT_NEAR(scroll_->GetPosition().x, 0.1f, 1e-6f);
  scroll_->OnButtonUp(kMiddle, 0);
  for (int frame = 0; frame < 2000 && scroll_->GetScrollState() != UITouchScroll::kIdle; ++frame) Frame(kDt);
  EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kIdle);
  EXPECT_EQ(scroll_->GetPosition().x, 0.0f);
}

// --- Stopping at an item ---------------------------------------------------------------------------

TEST_F(UITouchScrollTest, StopAtNearestItemEndsASlowCoastWithASnapInsteadOfABounce) {
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop);
    list_.snaps.clear();
    scroll_ = Make(stop ? ", StopAtNearestItem = true" : "");
    scroll_->SetPosition(Vec2(0.0f, 0.5f));
    Drag(Vec2(0.0f, -0.04f));  // 2.0 per second; the release averages it to 0.5
    scroll_->OnButtonUp(kMiddle, 0);
    Frame(kDt);  // 0.475: below the list's scroll speed of 0.5
    if (stop) {
      EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kIdle);
      ASSERT_EQ(list_.snaps.size(), 1u);
      EXPECT_NEAR(list_.snaps[0].y, 0.475f, 1e-5f);
      EXPECT_EQ(list_.snaps[0].x, 0.0f);
    } else {
      EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kCoasting);
      EXPECT_TRUE(list_.snaps.empty());
    }
  }
}

// --- Range and fraction ------------------------------------------------------------------------------

TEST_F(UITouchScrollTest, TheFractionIsThePositionOverTheRangeAndSettingItStopsTheScroll) {
  scroll_->SetPosition(Vec2(0.3f, 0.75f));
  EXPECT_EQ(scroll_->GetScrollFraction().x, 0.0f);  // no horizontal range
  EXPECT_NEAR(scroll_->GetScrollFraction().y, 0.5f, 1e-6f);
  Drag(Vec2(0.0f, -0.01f));
  scroll_->SetScrollFraction(Vec2(0.5f, 0.2f));
  EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kIdle);
  EXPECT_EQ(scroll_->GetPosition().x, 0.0f);
  EXPECT_NEAR(scroll_->GetPosition().y, 0.3f, 1e-6f);
}

TEST_F(UITouchScrollTest, WithoutAListOrWithNothingToScrollItNeverMovesAndDrawsNoBars) {
  for (const bool attached : {false, true}) {
    SCOPED_TRACE(attached);
    list_.content = list_.view;
    scroll_->SetTargetList(attached ? &list_ : nullptr);
    Drag(Vec2(0.0f, -0.05f));
    Frame(kDt);
    scroll_->OnMouseMove(kMiddle, kMiddle + Vec2(0.0f, -0.05f));
    EXPECT_EQ(scroll_->GetPosition().y, 0.0f);
    EXPECT_EQ(BarAlpha(), -1);
    scroll_->OnButtonUp(kMiddle, 0);
  }
}

TEST_F(UITouchScrollTest, AHiddenOrInactiveScrollIsIdleWithoutVelocity) {
  auto parent = std::make_unique<ui::UIWidget>(nullptr, "panel");
  for (const bool hideParent : {false, true}) {
    SCOPED_TRACE(hideParent);
    scroll_->SetVisible(true);
    parent->SetActive(true);
    Drag(Vec2(0.0f, -0.01f));
    ASSERT_NE(scroll_->GetVelocity().y, 0.0f);
    if (hideParent) {
      ASSERT_TRUE(parent->AddChild(scroll_.get()));
      parent->SetActive(false);
    } else {
      scroll_->SetVisible(false);
    }
    Frame(kDt);
    EXPECT_EQ(scroll_->GetScrollState(), UITouchScroll::kIdle);
    EXPECT_EQ(scroll_->GetVelocity().y, 0.0f);
    if (hideParent) parent->RemoveChild(scroll_.get(), false);
  }
}

// --- Scroll bars ---------------------------------------------------------------------------------------

TEST_F(UITouchScrollTest, BarsShowAtHalfAlphaAndFadeDuringTheLastQuarterSecondOfHalfASecond) {
  EXPECT_EQ(BarAlpha(), 127);  // a new widget shows them
  Frame(0.1f);
  Frame(0.1f);  // progress 0.4
  EXPECT_EQ(BarAlpha(), 127);
  Frame(0.1f);  // progress 0.6
  EXPECT_NEAR(BarAlpha(), 102, 1);
  Frame(0.1f);  // progress 0.8
  EXPECT_NEAR(BarAlpha(), 51, 1);
  Frame(0.1f);
  Frame(0.01f);
  EXPECT_EQ(BarAlpha(), -1);

  // Any motion holds them at 0.5, however long it lasts.
  Drag(Vec2(0.0f, -0.01f));
  for (int frame = 0; frame < 10; ++frame) Frame(0.1f);
  EXPECT_EQ(BarAlpha(), 127);
  scroll_->SetVisible(false);
  EXPECT_EQ(BarAlpha(), -1);
}

TEST_F(UITouchScrollTest, TheVerticalBarIsTheViewsShareOfTheContentAgainstTheRightEdge) {
  scroll_->SetPosition(Vec2(0.0f, 0.5f));
  graphics_.Clear();
  scroll_->Render(false);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const std::vector<ScreenVertex>& vertices = graphics_.Draws()[0].vertices;
  ASSERT_EQ(vertices.size(), 12u);  // one bar: the outline and its inner rectangle
  // 0.5 high over 2.0 of content, at 0.5 / 2.0 of the widget's 250 pixels: 62.5 to 125; the
  // widget's right edge is at pixel 500.
  ExpectQuadBox(QuadBoundsOf(vertices, 0, false), 492.0f, 62.5f, 498.0f, 125.0f, 1.0f);
  ExpectQuadBox(QuadBoundsOf(vertices, 6, false), 493.0f, 63.5f, 497.0f, 124.0f, 1.0f);

  // At the start the thumb keeps 6 pixels from the widget's top.
  scroll_->SetPosition(Vec2(0.0f, 0.0f));
  graphics_.Clear();
  scroll_->Render(false);
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 492.0f, 6.0f, 498.0f, 62.5f, 1.0f);
}

// --- Copies and panel keys ---------------------------------------------------------------------------------

TEST_F(UITouchScrollTest, AClonesStopAtNearestItemIsOffAndItHasNoList) {
  scroll_ = Make(", StopAtNearestItem = true");
  EXPECT_TRUE(scroll_->GetStopAtNearestItem());
  scroll_->SetPosition(Vec2(0.0f, 0.4f));
  Drag(Vec2(0.0f, -0.01f));
  std::unique_ptr<ui::UIWidget> clone = scroll_->Clone();
  auto* copy = dynamic_cast<UITouchScroll*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), ui::UIWidget::kKindTouchScroll);
  EXPECT_FALSE(copy->GetStopAtNearestItem());
  EXPECT_EQ(copy->GetTargetList(), nullptr);
  EXPECT_EQ(copy->GetScrollState(), UITouchScroll::kDragging);
  EXPECT_NEAR(copy->GetPosition().y, 0.41f, 1e-6f);
  EXPECT_EQ(copy->GetVelocity().y, scroll_->GetVelocity().y);
}

TEST_F(UITouchScrollTest, StopAtNearestItemIsSavedAsAnIntegerAndLoadsBack) {
  scroll_ = Make(", StopAtNearestItem = 1, Tip = 'hint'");
  const std::string saved = SaveText(*scroll_);
  EXPECT_NE(saved.find("StopAtNearestItem = 1"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Tip"), std::string::npos) << saved;
  auto reloaded = std::make_unique<UITouchScroll>(nullptr, "", timer_);
  LoadInto(*reloaded, saved.substr(saved.find('{')));
  EXPECT_TRUE(reloaded->GetStopAtNearestItem());
  EXPECT_EQ(reloaded->GetType(), ui::UIWidget::kKindTouchScroll);
}

}  // namespace
