#pragma once

#include <memory>
#include <string>

#include "ui/widgets/ui_slider.h"

namespace ui {

// The vertical slider: the value runs from the top edge (0) to the bottom edge (1); drags, drops
// and held buttons over it set the value. The vertical scroll bar of the lists. Kind
// "verslider". Main thread only.
class UIVerSlider : public UISliderBase {
 public:
  explicit UIVerSlider(UIWidget* parent = nullptr, const std::string& name = "");

  std::unique_ptr<UIWidget> Clone() const override;
  // A drag that started on the slider takes the value at the position.
  bool OnDrag(Vec2 start, Vec2 position) override;
  // As OnDrag, then "lmb_release".
  bool OnDrop(Vec2 start, Vec2 position, UIWidget* dragged) override;
  bool OnButtonHeld(Vec2 position, int button) override;
  bool OnWheel(int step, Vec2 position) override;

 private:
  // The drag and the drop: the value at the position when the drag started on the slider, then
  // the children's OnDrag; afterwards fires the release event for a drop.
  bool FollowDrag(Vec2 start, Vec2 position, bool dropped);
};

}  // namespace ui
