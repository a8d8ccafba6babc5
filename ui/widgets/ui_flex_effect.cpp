/*
 * Lets two optional functions decide a widget's update and drawing: each override runs the base
 * first, ignores its answer and then returns the hook's.
 */
#include "ui/widgets/ui_flex_effect.h"

#include "ui/ui_manager.h"

namespace ui {

UIFlexEffect::UIFlexEffect(UIWidget* parent) : UIWidget(parent) { SetKind(kKindFlexEffect); }

bool UIFlexEffect::Update(float dt) {
  UIWidget::Update(dt);
  return updateHook_ ? updateHook_(dt) : true;
}

bool UIFlexEffect::Render(bool force) {
  UIWidget::Render(force);
  if (!force && (!IsVisible() || manager_->GetDraggedWidget() == this)) return false;
  return renderHook_ ? renderHook_(force) : true;
}

}  // namespace ui
