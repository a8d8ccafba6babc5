/*
 * Null-tolerant helpers through which the journal screen and its tabs set or clear a widget's
 * release callback and visibility, so that a panel may lack a widget without checks at each call.
 */
#include "hom/journal/hom_journal_widget_events.h"

#include <utility>

#include "ui/ui_widget.h"

namespace hom {

void OnWidgetRelease(ui::UIWidget* widget, std::function<void()> action) {
  if (!widget) return;
  widget->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                           [action = std::move(action)](int, ui::UIWidget*) { action(); });
}

void ForgetWidgetRelease(ui::UIWidget* widget) {
  if (widget) widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
}

void SetWidgetVisible(ui::UIWidget* widget, bool on) {
  if (widget) widget->SetVisible(on);
}

}  // namespace hom
