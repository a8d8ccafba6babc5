#include "ui/ui_widget_kinds.h"

#include "ui/ui_check_box.h"
#include "ui/ui_dial_widget.h"
#include "ui/ui_drop_down.h"
#include "ui/ui_manager.h"
#include "ui/ui_progress.h"
#include "ui/ui_roller_widget.h"
#include "ui/ui_slider.h"
#include "ui/ui_ver_slider.h"
#include "ui/ui_widget.h"

namespace ui {

void RegisterUIWidgetKinds(UIManager& manager) {
  manager.RegisterWidgetKind(UIWidget::kKindWidget, &UIManager::MakeWidget<UIWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindProgress, &UIManager::MakeWidget<UIProgress>);
  manager.RegisterWidgetKind(UIWidget::kKindCheckBox, &UIManager::MakeWidget<UICheckBox>);
  manager.RegisterWidgetKind(UIWidget::kKindRoller, &UIManager::MakeWidget<UIRollerWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindSlider, &UIManager::MakeWidget<UISlider>);
  manager.RegisterWidgetKind(UIWidget::kKindVerSlider, &UIManager::MakeWidget<UIVerSlider>);
  manager.RegisterWidgetKind(UIWidget::kKindDial, &UIManager::MakeWidget<UIDialWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindDropDown, &UIManager::MakeWidget<UIDropDown>);
}

}  // namespace ui
