#include "ui/ui_widget_kinds.h"

#include "ui/ui_coverflow.h"
#include "ui/ui_list_widget.h"
#include "ui/ui_manager.h"
#include "ui/ui_touch_scroll.h"
#include "ui/ui_widget.h"

namespace ui {

void RegisterUIWidgetKinds(UIManager& manager) {
  manager.RegisterWidgetKind(UIWidget::kKindWidget, &UIManager::MakeWidget<UIWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindList, &UIManager::MakeWidget<UIListWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindTouchScroll, &UIManager::MakeWidget<UITouchScroll>);
  manager.RegisterWidgetKind(UIWidget::kKindCoverflow, &UIManager::MakeWidget<UICoverflow>);
}

}  // namespace ui
