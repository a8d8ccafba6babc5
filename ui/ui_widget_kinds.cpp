#include "ui/ui_widget_kinds.h"

#include "ui/widgets/ui_autoarrange_widget.h"
#include "ui/widgets/ui_calendar.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_coverflow.h"
#include "ui/widgets/ui_dial_widget.h"
#include "ui/widgets/ui_drag_widget.h"
#include "ui/widgets/ui_drop_down.h"
#include "ui/widgets/ui_flex_effect.h"
#include "ui/widgets/ui_graph.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_moviewidget.h"
#include "ui/widgets/ui_multiline.h"
#include "ui/widgets/ui_poly_line.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_slider.h"
#include "ui/widgets/ui_streamwidget.h"
#include "ui/widgets/ui_touch_scroll.h"
#include "ui/widgets/ui_ver_slider.h"
#include "ui/widgets/ui_videowidget.h"
#include "ui/ui_widget.h"

namespace ui {

void RegisterUIWidgetKinds(UIManager& manager) {
  manager.RegisterWidgetKind(UIWidget::kKindWidget, &UIManager::MakeWidget<UIWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindMultiLine, &UIManager::MakeWidget<UIMultiLine>);
  manager.RegisterWidgetKind(UIWidget::kKindCalendar, &UIManager::MakeWidget<UICalendar>);
  manager.RegisterWidgetKind(UIWidget::kKindFlexEffect, &UIManager::MakeWidget<UIFlexEffect>);
  manager.RegisterWidgetKind(UIWidget::kKindDrag, &UIManager::MakeWidget<UIDragWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindAutoArrange, &UIManager::MakeWidget<UIAutoarrangeWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindList, &UIManager::MakeWidget<UIListWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindTouchScroll, &UIManager::MakeWidget<UITouchScroll>);
  manager.RegisterWidgetKind(UIWidget::kKindCoverflow, &UIManager::MakeWidget<UICoverflow>);
  manager.RegisterWidgetKind(UIWidget::kKindScrollList, &UIManager::MakeWidget<UIScrollList>);
  manager.RegisterWidgetKind(UIWidget::kKindProgress, &UIManager::MakeWidget<UIProgress>);
  manager.RegisterWidgetKind(UIWidget::kKindCheckBox, &UIManager::MakeWidget<UICheckBox>);
  manager.RegisterWidgetKind(UIWidget::kKindRoller, &UIManager::MakeWidget<UIRollerWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindSlider, &UIManager::MakeWidget<UISlider>);
  manager.RegisterWidgetKind(UIWidget::kKindVerSlider, &UIManager::MakeWidget<UIVerSlider>);
  manager.RegisterWidgetKind(UIWidget::kKindDial, &UIManager::MakeWidget<UIDialWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindDropDown, &UIManager::MakeWidget<UIDropDown>);
  manager.RegisterWidgetKind(UIWidget::kKindGraph, &UIManager::MakeWidget<UIGraph>);
  manager.RegisterWidgetKind(UIWidget::kKindPolyLine, &UIManager::MakeWidget<UIPolyLine>);
  manager.RegisterWidgetKind(UIWidget::kKindVideo, &UIManager::MakeWidget<UIVideoWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindMovie, &UIManager::MakeWidget<UIMovieWidget>);
  manager.RegisterWidgetKind(UIWidget::kKindStream, &UIManager::MakeWidget<UIStreamWidget>);
}

}  // namespace ui
