#include "ui/ui_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::UIWidget;

TEST(UIWidgetTest, AnEventRunsItsBoundCallbackWithTheEventAndTheWidget) {
  UIWidget widget;
  widget.SetName("ok_btn");
  std::vector<std::string> seen;
  widget.SetEventCallback(UIWidget::kEventLmbRelease, [&](int event, UIWidget* from) {
    seen.push_back(std::to_string(event) + " " + from->GetName());
  });
  EXPECT_TRUE(widget.HasEventCallback(14));
  EXPECT_FALSE(widget.HasEventCallback(8));
  EXPECT_TRUE(widget.FireEvent(14));
  EXPECT_FALSE(widget.FireEvent(8));
  EXPECT_EQ(seen, (std::vector<std::string>{"14 ok_btn"}));
}

TEST(UIWidgetTest, ABindingIsReplacedOrRemovedAndIdsOutsideTheTableAreIgnored) {
  UIWidget widget;
  int first = 0, second = 0;
  widget.SetEventCallback(0, [&](int, UIWidget*) { ++first; });
  widget.SetEventCallback(0, [&](int, UIWidget*) { ++second; });
  widget.FireEvent(0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  widget.SetEventCallback(0, nullptr);
  EXPECT_FALSE(widget.FireEvent(0));
  for (int event : {-1, UIWidget::kEventCount}) {
    widget.SetEventCallback(event, [&](int, UIWidget*) { ++first; });
    EXPECT_FALSE(widget.HasEventCallback(event));
    EXPECT_FALSE(widget.FireEvent(event));
  }
  EXPECT_EQ(first, 0);
}

TEST(UIWidgetTest, ACallbackMayRebindItsOwnEvent) {
  UIWidget widget;
  int calls = 0;
  widget.SetEventCallback(14, [&](int, UIWidget* self) {
    ++calls;
    self->SetEventCallback(14, nullptr);
  });
  EXPECT_TRUE(widget.FireEvent(14));
  EXPECT_FALSE(widget.FireEvent(14));
  EXPECT_EQ(calls, 1);
}

}  // namespace
