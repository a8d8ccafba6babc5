#include "ui/ui_widget_kinds.h"

#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

void RegisterUIWidgetKinds(UIManager& manager) {
  manager.RegisterWidgetKind(UIWidget::kKindWidget, &UIManager::MakeWidget<UIWidget>);
}

}  // namespace ui
