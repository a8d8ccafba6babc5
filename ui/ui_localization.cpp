/*
 * Tracks, per widget name, the loaded widget with its design font and scale; Register ignores
 * names for which Add has made no set.
 */
#include "ui/ui_localization.h"

namespace ui {

UILocalization& UILocalization::Instance() {
  static UILocalization localization;
  return localization;
}

UILocSet* UILocalization::Add(const std::string& name) {
  if (UILocSet* set = Find(name)) return set;
  auto* set = new UILocSet;
  set->name = name;
  sets_.Insert(name, set);
  return set;
}

void UILocalization::Register(const std::string& name, UIWidget* widget, const std::string& font,
                              float scale) {
  UILocSet* set = Find(name);
  if (!set) return;
  set->widget = widget;
  set->designFont = font;
  set->designScale = scale;
}

void UILocalization::Forget(const std::string& name, const UIWidget* widget) {
  UILocSet* set = Find(name);
  // A later widget of the same name may have taken the set over, and the old one's departure must
  // not clear it.
  if (set && set->widget == widget) set->widget = nullptr;
}

}  // namespace ui
