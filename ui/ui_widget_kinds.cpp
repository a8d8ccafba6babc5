#include "ui/ui_widget_kinds.h"

#include "ui/ui_graph.h"
#include "ui/ui_manager.h"
#include "ui/ui_poly_line.h"
#include "ui/ui_widget.h"

namespace ui {

void RegisterUIWidgetKinds(UIManager& manager) {
  manager.RegisterWidgetKind(UIWidget::kKindWidget, &UIManager::MakeWidget<UIWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindGraph, &UIManager::MakeWidget<UIGraph>);
  manager.RegisterWidgetKind(UIWidget::kKindPolyLine, &UIManager::MakeWidget<UIPolyLine>);
}

}  // namespace ui
