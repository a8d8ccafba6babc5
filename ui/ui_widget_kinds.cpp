#include "ui/ui_widget_kinds.h"

#include "ui/ui_manager.h"
#include "ui/ui_moviewidget.h"
#include "ui/ui_streamwidget.h"
#include "ui/ui_videowidget.h"
#include "ui/ui_widget.h"

namespace ui {

void RegisterUIWidgetKinds(UIManager& manager) {
  manager.RegisterWidgetKind(UIWidget::kKindWidget, &UIManager::MakeWidget<UIWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindVideo, &UIManager::MakeWidget<UIVideoWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindMovie, &UIManager::MakeWidget<UIMovieWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindStream, &UIManager::MakeWidget<UIStreamWidget>);
}

}  // namespace ui
