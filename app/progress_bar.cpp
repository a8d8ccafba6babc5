/*
 * Passes a progress-bar value on to the one installed setter, and drops the call when the widget
 * or the setter is null.
 */
#include "app/progress_bar.h"

namespace gameflow {

namespace {

ProgressBarSetter g_setter = nullptr;

}  // namespace

void SetProgressBarSetter(ProgressBarSetter setter) { g_setter = setter; }

void SetProgressBar(ui::UIWidget* bar, float value, bool immediate) {
  if (bar && g_setter) g_setter(bar, value, immediate);
}

}  // namespace gameflow
