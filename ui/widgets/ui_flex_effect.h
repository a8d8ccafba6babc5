#pragma once

#include <functional>

#include "ui/ui_widget.h"

namespace ui {

// A widget whose per-frame update and drawing game code supplies as two functions (kind
// "flexeffect"); without them it behaves like a plain widget. Main thread only.
class UIFlexEffect : public UIWidget {
 public:
  // Takes dt; the answer is the update's.
  using UpdateHook = std::function<bool(float dt)>;
  // Takes the force flag; the answer is the drawing's.
  using RenderHook = std::function<bool(bool force)>;

  explicit UIFlexEffect(UIWidget* parent = nullptr);

  // The widget base's update, then the update hook's answer (true without one).
  bool Update(float dt) override;
  // The widget base's drawing; then, unless forced, false for a hidden or dragged widget;
  // otherwise the render hook's answer (true without one).
  bool Render(bool force) override;

  void SetUpdateHook(UpdateHook hook) { updateHook_ = std::move(hook); }
  void SetRenderHook(RenderHook hook) { renderHook_ = std::move(hook); }

 private:
  UpdateHook updateHook_;
  RenderHook renderHook_;
};

}  // namespace ui
