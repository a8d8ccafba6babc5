#pragma once

#include <functional>

namespace ui {
class UIWidget;
}

namespace hom {

// Hooks the widget's left button release to the action; nothing for no widget.
void OnWidgetRelease(ui::UIWidget* widget, std::function<void()> action);
// Unhooks it again, for widgets that outlive the one who hooked them.
void ForgetWidgetRelease(ui::UIWidget* widget);
// Shows or hides the widget; nothing for no widget.
void SetWidgetVisible(ui::UIWidget* widget, bool on);

}  // namespace hom
