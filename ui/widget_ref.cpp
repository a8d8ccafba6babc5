#include "ui/widget_ref.h"

#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"

namespace ui {

num::WeakLife* LifeOf(UIWidget* widget) { return widget->anchor_.Life(); }

num::WeakLife* LifeOf(UITextBox* text) { return text->anchor_.Life(); }

}  // namespace ui
