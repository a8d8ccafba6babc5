#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "ui/widgets/scroll_bar_value.h"
#include "ui/ui_widget.h"

// A slider kind for the lists' scroll bars: a plain widget of the given kind id (2 horizontal,
// 3 vertical) holding a value that the test reads and sets.
class FakeScrollBar : public ui::UIWidget, public ui::ScrollBarValue {
 public:
  FakeScrollBar(ui::UIWidget* parent, const std::string& name, int kind) : UIWidget(parent, name) {
    SetKind(kind);
  }

  float GetValue() const override { return value; }
  void SetValue(float v) override {
    value = std::clamp(v, 0.0f, 1.0f);
    ++sets;
  }

  // Creators for the widget factory, standing in for the slider kinds in panel files.
  static std::unique_ptr<ui::UIWidget> MakeHorizontal(ui::UIWidget* parent) {
    return std::make_unique<FakeScrollBar>(parent, "", kKindSlider);
  }
  static std::unique_ptr<ui::UIWidget> MakeVertical(ui::UIWidget* parent) {
    return std::make_unique<FakeScrollBar>(parent, "", kKindVerSlider);
  }

  float value = 0.0f;
  // SetValue calls.
  int sets = 0;
};
