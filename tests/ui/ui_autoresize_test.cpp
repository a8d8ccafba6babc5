/*
 * Exercises the auto-resize registry, which stretches a panel's frame and text widget together
 * when a longer text is set. A test registers its panel with a growth mode, names the two widgets
 * as the panel's base, sets a text and compares both rectangles with the design. The order
 * matters: a text set before the base is ignored. The registry is one object shared by the whole
 * process and found by panel name, so the tests also check that its entries let go of widgets and
 * panels that die.
 */
#include "ui/ui_autoresize.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using ui::UIAutoResize;
using ui::UIWidget;

// Expected edges are float sums such as 0.5 + 0.211, so exact comparison could fail on rounding.
// On a screen 1000 pixels wide, 1e-5 is a hundredth of a pixel.
constexpr float kResizeTolerance = 1e-5f;

// A panel holding a frame and a text widget, both at (0.5, 0.4) and 0.211 × 0.05 of the
// 1000 × 500 screen, in the test font: "W" measures 301 pixels (0.301; a measure counts both edge
// pixels), 0.311 with the margins of 0.005 on both sides.
class AutoResizeTest : public WidgetTest {
 protected:
  AutoResizeTest() {
    AddTestFont();
    panel_ = std::make_unique<UIWidget>();
    panel_->Init("tip_panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    frame_ = AddChild("frame");
    text_ = AddChild("label");
  }

  UIWidget* AddChild(const std::string& name) {
    auto child = std::make_unique<UIWidget>();
    child->Init(name, Vec2(0.5f, 0.4f), Vec2(0.211f, 0.05f));
    EXPECT_TRUE(panel_->AddChild(child.get()));
    // The panel owns the child from here on; the returned pointer is borrowed and dies with the
    // panel or when the child is removed with deletion.
    return child.release();
  }

  // ASSERT_TRUE needs a void function and leaves only this helper: if the panel is refused,
  // SetBase is skipped but the calling test goes on.
  void Register(int mode) {
    ASSERT_TRUE(UIAutoResize::Instance().AddPanel(panel_.get(), mode));
    UIAutoResize::Instance().SetBase(panel_.get(), frame_, text_);
  }

  // Held by pointer so that a test can destroy the panel halfway and look at the registry
  // afterwards.
  std::unique_ptr<UIWidget> panel_;
  UIWidget* frame_;
  UIWidget* text_;
};

void ExpectVec(Vec2 actual, float x, float y, const std::string& what) {
  EXPECT_NEAR(actual.x, x, kResizeTolerance) << what;
  EXPECT_NEAR(actual.y, y, kResizeTolerance) << what;
}

TEST_F(AutoResizeTest, LeftGrowthMovesTheFrameLeftByWhatItWidens) {
  Register(UIAutoResize::kLeft);
  UIAutoResize::Instance().SetText(panel_.get(), "W");
  // The frame widens by 0.311 - 0.211 = 0.1, so its left edge moves from 0.5 to 0.4 and its right
  // edge stays at 0.711.
  ExpectVec(frame_->GetPos(), 0.4f, 0.4f, "frame position");
  ExpectVec(frame_->GetSize(), 0.311f, 0.05f, "frame size");
  ExpectVec(text_->GetPos(), 0.4f, 0.4f, "text position");
  ExpectVec(text_->GetSize(), 0.311f, 0.05f, "text size");
  EXPECT_EQ(text_->GetText(), "W");

  // A shorter text: both go back to the design, never below it.
  UIAutoResize::Instance().SetText(panel_.get(), "a");
  ExpectVec(frame_->GetPos(), 0.5f, 0.4f, "short frame position");
  ExpectVec(frame_->GetSize(), 0.211f, 0.05f, "short frame size");
  ExpectVec(text_->GetSize(), 0.211f, 0.05f, "short text size");
}

TEST_F(AutoResizeTest, EachModeKeepsTheOppositeEdgeInPlace) {
  struct Case {
    int mode;
    bool sideways;
    bool keepsFarEdge;  // right (sideways) or bottom edge stays; else left or top
  };
  const Case cases[] = {
      {UIAutoResize::kDown, false, false}, {UIAutoResize::kUp, false, true},
      {UIAutoResize::kRight, true, false}, {UIAutoResize::kLeft, true, true},
      {7, false, false},  // any other mode grows down
  };
  for (const Case& c : cases) {
    const std::string what = "mode " + std::to_string(c.mode);
    // A panel already registered is refused, so each round gives the same panel a new name to
    // register under.
    panel_->Rename("panel_" + std::to_string(c.mode));
    Register(c.mode);
    // "W" is wider than the design and drives sideways growth; two short lines need more height
    // but fit the design width.
    UIAutoResize::Instance().SetText(panel_.get(), c.sideways ? "W" : "ab\nab");
    const Vec2 size = frame_->GetSize();
    const Vec2 position = frame_->GetPos();
    ExpectVec(text_->GetSize(), size.x, size.y, what);
    ExpectVec(text_->GetPos(), position.x, position.y, what);
    const float grown = c.sideways ? size.x - 0.211f : size.y - 0.05f;
    EXPECT_GT(grown, 0.01f) << what;
    // The axis across the growth must keep its design size.
    EXPECT_NEAR(c.sideways ? size.y : size.x, c.sideways ? 0.05f : 0.211f, kResizeTolerance) << what;
    const float near = c.sideways ? position.x : position.y;
    // For kLeft this is 0.4 + 0.311 = 0.711, equal to the design's 0.5 + 0.211.
    const float far = near + (c.sideways ? size.x : size.y);
    const float home = c.sideways ? 0.5f : 0.4f;
    const float homeFar = home + (c.sideways ? 0.211f : 0.05f);
    if (c.keepsFarEdge) {
      EXPECT_NEAR(far, homeFar, kResizeTolerance) << what;
    } else {
      EXPECT_NEAR(near, home, kResizeTolerance) << what;
    }
    // Back to the design for the next case.
    for (UIWidget* widget : {frame_, text_}) {
      widget->SetPos(Vec2(0.5f, 0.4f));
      widget->SetSize(Vec2(0.211f, 0.05f));
    }
  }
}

TEST_F(AutoResizeTest, RegistrationRulesAndTheSkinNotice) {
  UIAutoResize& resize = UIAutoResize::Instance();
  EXPECT_FALSE(resize.AddPanel(nullptr, 0));
  ASSERT_TRUE(resize.AddPanel(panel_.get(), UIAutoResize::kLeft));
  EXPECT_FALSE(resize.AddPanel(panel_.get(), UIAutoResize::kUp));
  // The refused second call left the first mode in place, and the lookup ignores case.
  EXPECT_EQ(resize.Find("TIP_PANEL")->mode, UIAutoResize::kLeft);

  // Without a base nothing changes.
  resize.SetText(panel_.get(), "W");
  EXPECT_EQ(text_->GetText(), "");

  LogCapture log;
  resize.SetBase(panel_.get(), frame_, text_);
  EXPECT_TRUE(log.Contains(MSG_COMMENT,
                           "Base for panel tip_panel isn't using a UISkin; autoresize may not look "
                           "good without a UISkin..."));
}

TEST_F(AutoResizeTest, EntriesFollowTheirWidgetsWhenTheyAreDestroyed) {
  Register(UIAutoResize::kLeft);
  // The true argument deletes the widget, so text_ dangles from here on.
  ASSERT_TRUE(panel_->RemoveChild(text_, true));
  EXPECT_EQ(UIAutoResize::Instance().Find("tip_panel")->text, nullptr);
  UIAutoResize::Instance().SetText(panel_.get(), "W");  // must not reach the dead widget
  // "W" would need 0.311, but without a text widget the frame is not stretched either.
  ExpectVec(frame_->GetSize(), 0.211f, 0.05f, "frame untouched");

  panel_.reset();
  EXPECT_EQ(UIAutoResize::Instance().Find("tip_panel"), nullptr);
  UIWidget again;
  again.Init("tip_panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  // The name is free again because the entry went with the old panel.
  EXPECT_TRUE(UIAutoResize::Instance().AddPanel(&again, UIAutoResize::kUp));
}

}  // namespace
