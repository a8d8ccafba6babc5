/*
 * Slides a widget between an open and a closed position and checks where it is after given amounts
 * of time. The fixture builds a panel holding one widget and hands both to the UI manager. A
 * slider must be attached before it can move anything; Attach takes the widget's place as the open
 * position and derives the closed one from a direction and a distance. After that Open and Close
 * start a slide, Update advances it, and SetOpen jumps to an end at once.
 */
#include "ui/ui_sliding_panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using ui::UIGenSlidingPanel;
using ui::UIStdSlidingPanel;
using ui::UIWidget;

constexpr float kTolerance = 1e-5f;

// A 0.2 × 0.1 widget at (0.5, 0.2) inside a panel at (0.1, 0.1).
class SlidingPanelTest : public WidgetTest {
 protected:
  // Ownership moves upwards: the panel takes the widget and the manager takes the panel. The raw
  // pointers are read before each hand-over and stay usable while the manager holds the panel. A
  // constructor cannot use ASSERT, hence the EXPECT.
  SlidingPanelTest() {
    auto panel = std::make_unique<UIWidget>();
    panel->Init("panel", Vec2(0.1f, 0.1f), Vec2(0.8f, 0.8f));
    auto widget = std::make_unique<UIWidget>(panel.get());
    widget->Init("drawer", Vec2(0.4f, 0.1f), Vec2(0.2f, 0.1f));
    widget_ = widget.get();
    EXPECT_TRUE(panel->AddChild(widget.release()));
    panel_ = panel.get();
    ui::UIManager::Instance().AddPanel(std::move(panel));
  }

  UIWidget* panel_;
  UIWidget* widget_;
};

TEST_F(SlidingPanelTest, ReversingAfterTwoTenthsReturnsInTwoTenths) {
  UIStdSlidingPanel slider;
  // The closed place is 0.3 to the left, so 0.5 − 0.3 = 0.2 in absolute terms. The zero duration
  // keeps the slider's own slide time of 0.5 s.
  ASSERT_TRUE(slider.Attach(widget_, UIStdSlidingPanel::kLeft, 0.3f, 0.0f));
  slider.SetOpen(false);
  EXPECT_NEAR(widget_->GetAbsolutePos().x, 0.2f, kTolerance);

  slider.Open();
  EXPECT_EQ(slider.GetState(), UIGenSlidingPanel::kOpening);
  slider.Update(0.2f);
  // 0.2 of 0.5 s: 0.4 of the way from 0.2 to 0.5.
  EXPECT_NEAR(widget_->GetAbsolutePos().x, 0.32f, kTolerance);

  slider.Close();
  EXPECT_EQ(slider.GetState(), UIGenSlidingPanel::kClosing);
  EXPECT_NEAR(widget_->GetAbsolutePos().x, 0.32f, kTolerance);  // no jump
  // The way back takes as long as the way out had run, 0.2 s, so after 0.1 s the widget is midway
  // between 0.32 and 0.2.
  slider.Update(0.1f);
  EXPECT_NEAR(widget_->GetAbsolutePos().x, 0.26f, kTolerance);  // halfway back
  slider.Update(0.09f);
  EXPECT_EQ(slider.GetState(), UIGenSlidingPanel::kClosing);
  // 0.19 s of the 0.2 s have passed. This step overshoots the end, and the widget must stop
  // exactly at the closed position.
  slider.Update(0.02f);
  EXPECT_EQ(slider.GetState(), UIGenSlidingPanel::kClosed);
  EXPECT_NEAR(widget_->GetAbsolutePos().x, 0.2f, kTolerance);
  EXPECT_NEAR(widget_->GetAbsolutePos().y, 0.2f, kTolerance);
}

TEST_F(SlidingPanelTest, DistanceZeroClosesByTheWidgetsOwnSize) {
  struct Case {
    int direction;
    Vec2 closed;  // relative to the panel; open is (0.4, 0.1)
  };
  // The widget is 0.2 wide and 0.1 high, so left and right move it by 0.2 while up and down move
  // it by 0.1.
  const Case cases[] = {
      {UIStdSlidingPanel::kUp, {0.4f, 0.0f}},
      {UIStdSlidingPanel::kDown, {0.4f, 0.2f}},
      {UIStdSlidingPanel::kLeft, {0.2f, 0.1f}},
      {UIStdSlidingPanel::kRight, {0.6f, 0.1f}},
  };
  for (const Case& c : cases) {
    UIStdSlidingPanel slider;
    ASSERT_TRUE(slider.Attach(widget_, c.direction, 0.0f, 0.0f)) << c.direction;
    EXPECT_NEAR(slider.GetOpenPosition().x, 0.4f, kTolerance);
    EXPECT_NEAR(slider.GetClosedPosition().x, c.closed.x, kTolerance) << c.direction;
    EXPECT_NEAR(slider.GetClosedPosition().y, c.closed.y, kTolerance) << c.direction;
    // Attaching moves nothing and keeps the state.
    EXPECT_NEAR(widget_->GetPos().x, 0.4f, kTolerance);
    EXPECT_EQ(slider.GetState(), UIGenSlidingPanel::kClosed);
  }
  UIStdSlidingPanel slider;
  // A direction outside the four and a null widget are both refused, and the slider stays
  // disabled.
  EXPECT_FALSE(slider.Attach(widget_, 4, 0.1f, 0.0f));
  EXPECT_FALSE(slider.Attach(nullptr, UIStdSlidingPanel::kUp, 0.1f, 0.0f));
  EXPECT_FALSE(slider.IsEnabled());
}

TEST_F(SlidingPanelTest, NothingMovesBeforeAWidgetIsAttached) {
  UIStdSlidingPanel slider;
  // Without a widget Open does not even change the state, so a later Update has no slide to
  // finish.
  slider.Open();
  slider.Update(0.1f);
  EXPECT_EQ(slider.GetState(), UIGenSlidingPanel::kClosed);
  slider.Close();
  EXPECT_EQ(slider.GetState(), UIGenSlidingPanel::kClosed);
}

TEST_F(SlidingPanelTest, AttachingSnapsOpenAndADurationReplacesTheSlideTime) {
  UIStdSlidingPanel slider;
  ASSERT_TRUE(slider.Attach(widget_, UIStdSlidingPanel::kDown, 0.2f, 2.0f));
  EXPECT_FLOAT_EQ(slider.GetTimer().duration, 2.0f);
  slider.SetOpen(false);
  slider.Open();
  slider.Update(1.0f);
  EXPECT_NEAR(widget_->GetPos().y, 0.2f, kTolerance);  // halfway from 0.3 to 0.1

  // The same widget again: snapped open, nothing else changes.
  ASSERT_TRUE(slider.Attach(widget_, UIStdSlidingPanel::kUp, 0.5f, 0.0f));
  EXPECT_EQ(slider.GetState(), UIGenSlidingPanel::kOpen);
  EXPECT_NEAR(widget_->GetPos().y, 0.1f, kTolerance);
  // Still 0.1 + 0.2 from the first Attach: the new direction and distance are ignored for a widget
  // that is already attached.
  EXPECT_NEAR(slider.GetClosedPosition().y, 0.3f, kTolerance);

  // Another widget: the first one is snapped open before it is let go.
  auto other = std::make_unique<UIWidget>();
  other->Init("other", Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f));
  slider.SetOpen(false);
  ASSERT_TRUE(slider.Attach(other.get(), UIStdSlidingPanel::kRight, 0.1f, 0.0f));
  // Back from the closed 0.3 to its open place; otherwise the released widget would be left where
  // the slide had put it.
  EXPECT_NEAR(widget_->GetPos().y, 0.1f, kTolerance);
  EXPECT_EQ(slider.GetWidget(), other.get());
}

// Absolute positions, and the panel comes to the front when the slide opens.
class FrontSlidingPanel : public UIStdSlidingPanel {
 public:
  bool BringsToFront() const override { return true; }
  // Positions now include the panel's own offset: the open y is 0.1 + 0.1 = 0.2, and closing up by
  // 0.1 gives 0.1.
  bool UsesAbsolutePosition() const override { return true; }
};

TEST_F(SlidingPanelTest, OpeningCanBringThePanelToTheFront) {
  auto front = std::make_unique<UIWidget>();
  front->Init("front", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  ui::UIManager& manager = ui::UIManager::Instance();
  // Added after the fixture's panel, so it starts out on top of it.
  manager.AddPanel(std::move(front));
  FrontSlidingPanel slider;
  ASSERT_TRUE(slider.Attach(widget_, UIStdSlidingPanel::kUp, 0.1f, 0.0f));
  EXPECT_NEAR(slider.GetOpenPosition().y, 0.2f, kTolerance);  // absolute
  EXPECT_NEAR(slider.GetClosedPosition().y, 0.1f, kTolerance);
  slider.SetOpen(false);
  EXPECT_NE(manager.GetTopPanel(ui::PanelFilter::kAll), panel_);
  slider.Open();
  EXPECT_EQ(manager.GetTopPanel(ui::PanelFilter::kAll), panel_);
}

}  // namespace
