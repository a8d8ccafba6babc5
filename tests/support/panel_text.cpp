/*
 * Prepends Lua text defining W, which fills in and returns the extra table itself, so each call
 * needs its own.
 */
#include "tests/support/panel_text.h"

std::string PanelText(const std::string& body) {
  static const char* const kWidgetHelper = R"(
local function W(name, x, y, w, h, extra)
  extra = extra or {}
  extra.Name = name
  extra.Pos = { x, y }
  extra.Size = { w, h }
  return extra
end
)";
  return kWidgetHelper + body;
}
