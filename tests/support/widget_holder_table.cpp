/*
 * Picks the widget that is to die and has it deleted by whichever owner holds it, its parent or
 * the UI manager.
 */
#include "tests/support/widget_holder_table.h"

#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

bool KillHeldWidget(ui::UIManager& manager, ui::UIWidget* held, WidgetDeath death) {
  ui::UIWidget* victim = death == WidgetDeath::kWidget ? held : held->GetParent();
  // A held widget without a parent has no kParent case.
  if (!victim) return false;
  if (ui::UIWidget* owner = victim->GetParent()) return owner->RemoveChild(victim, true);
  return manager.RemovePanel(victim, ui::PanelRemoval::kDelete);
}

const char* DescribeDeath(WidgetDeath death) {
  return death == WidgetDeath::kWidget ? ", the widget dies" : ", its parent dies";
}
