#pragma once

#include <memory>
#include <string>

#include "tests/support/fake_scroll_bar.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_touch_scroll.h"

// A touch-scroll overlay (kind 22) that records what its list tells it and hands back the
// fraction the test sets.
class FakeTouchScroll : public ui::UIWidget, public ui::UIScrollListTouch {
 public:
  explicit FakeTouchScroll(const std::string& name) : UIWidget(nullptr, name) { SetKind(kKindTouchScroll); }
  void SetTargetList(ui::TouchScrollTarget* list) override { target = list; }
  Vec2 GetScrollFraction() override { return fraction; }
  void SetScrollFraction(Vec2 value) override {
    fraction = value;
    ++fractionsSet;
  }
  void ResetVelocity() override { ++velocityResets; }

  ui::TouchScrollTarget* target = nullptr;
  Vec2 fraction;
  int fractionsSet = 0;
  int velocityResets = 0;
};
