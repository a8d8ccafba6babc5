#pragma once

namespace ui {
class UIWidget;
}

namespace gameflow {

// Sets a progress-bar widget's value (0..1), at once or moving there at the bar's own speed. The
// progress-bar kind belongs to the UI library; the shell reaches it through this setter, which
// the application installs once that kind exists. Without a setter nothing happens. Main thread
// only.
using ProgressBarSetter = void (*)(ui::UIWidget* bar, float value, bool immediate);
void SetProgressBarSetter(ProgressBarSetter setter);
void SetProgressBar(ui::UIWidget* bar, float value, bool immediate);

}  // namespace gameflow
