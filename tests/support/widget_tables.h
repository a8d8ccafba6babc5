#pragma once

#include <string>

namespace ui {
class UIWidget;
}

// Loads the widget (built by the test, of any kind) from a Lua table constructor
// ("{ Name = 'x', ... }"); false when the text does not run or the widget's Load answers false.
bool LoadWidgetTable(ui::UIWidget& widget, const std::string& table);

// The text of the widget saved as the table "Panel" of the file at path.
std::string SaveWidgetText(const ui::UIWidget& widget, const std::string& path);
