#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "ui/ui_scroll_list.h"

// A slider as a scroll list sees it: a widget of the horizontal (kind 2) or vertical (kind 3)
// slider kind holding a value 0–1.
class FakeScrollBar : public ui::UIWidget, public ui::UIScrollListBar {
 public:
  FakeScrollBar(const std::string& name, bool vertical) : UIWidget(nullptr, name) {
    SetKind(vertical ? kKindVerSlider : kKindSlider);
  }
  float GetValue() const override { return value; }
  void SetValue(float v) override { value = std::clamp(v, 0.0f, 1.0f); }

  // Creators for the widget factory, standing in for the slider kinds in panel files.
  static std::unique_ptr<ui::UIWidget> MakeHorizontal(ui::UIWidget* /*parent*/) {
    return std::make_unique<FakeScrollBar>("", false);
  }
  static std::unique_ptr<ui::UIWidget> MakeVertical(ui::UIWidget* /*parent*/) {
    return std::make_unique<FakeScrollBar>("", true);
  }

  float value = 0.0f;
};

// A touch-scroll overlay (kind 22) that records what its list tells it and hands back the
// fraction the test sets.
class FakeTouchScroll : public ui::UIWidget, public ui::UIScrollListTouch {
 public:
  explicit FakeTouchScroll(const std::string& name) : UIWidget(nullptr, name) { SetKind(kKindTouchScroll); }
  void SetTargetList(ui::UIScrollList* list) override { target = list; }
  Vec2 GetScrollFraction() const override { return fraction; }
  void SetScrollFraction(Vec2 value) override {
    fraction = value;
    ++fractionsSet;
  }
  void ResetVelocity() override { ++velocityResets; }

  ui::UIScrollList* target = nullptr;
  Vec2 fraction;
  int fractionsSet = 0;
  int velocityResets = 0;
};
