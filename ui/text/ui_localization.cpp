/*
 * Keeps a table of fonts and text scales by widget name and language, and puts them on the widgets
 * registered there. Reading the file fills the sets through ParseEntry, a loaded widget then joins
 * its set through Register, and ApplyLanguage goes over the sets. Register makes no set, so a
 * widget whose name the file lacks is left alone.
 */
#include "ui/text/ui_localization.h"

#include "ui/ui_widget.h"

namespace ui {

UILocalization& UILocalization::Instance() {
  static UILocalization localization;
  return localization;
}

UILocalization::UILocalization() { Reload(); }

bool UILocalization::Reload() {
  const bool loaded = Load(kFile, "UILocalization", true);
  Close();
  return loaded;
}

void UILocalization::ParseEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  if (name.empty()) return;
  UILocSet* set = Add(name);
  const std::string language = script::GetString(entry, "Language", "");
  // The set is made before this test, so an entry without a language still lets its widget
  // register. Of two entries for one language the first stays.
  if (language.empty() || set->languages.HasEntry(language)) return;
  auto record = std::make_unique<UILocInfo>();
  record->language = language;
  record->font = script::GetString(entry, "Font", "");
  record->scale = script::GetFloat(entry, "Scale", -1.0f);
  set->languages.Insert(language, std::move(record));
}

UILocSet* UILocalization::Add(const std::string& name) {
  if (UILocSet* set = Find(name)) return set;
  auto set = std::make_unique<UILocSet>();
  set->name = name;
  // Taken before the move below, which leaves the local pointer null.
  UILocSet* stored = set.get();
  return records_.Insert(name, std::move(set)) ? stored : nullptr;
}

void UILocalization::Register(const std::string& name, UIWidget* widget, const std::string& font,
                              float scale) {
  UILocSet* set = Find(name);
  if (!set) return;
  set->widget = widget;
  set->designFont = font;
  set->designScale = scale;
}

void UILocalization::Apply(const UILocSet& entry, const std::string& language) const {
  if (!entry.widget) return;
  // Starting from the design values undoes an earlier language's font or scale when this language
  // has no record.
  std::string font = entry.designFont;
  float scale = entry.designScale;
  if (const UILocInfo* record = entry.languages.Find(language)) {
    if (!record->font.empty()) font = record->font;
    if (record->scale > 0.0f) scale = record->scale;
  }
  if (!font.empty()) entry.widget->SetFont(font);
  if (scale > 0.0f) entry.widget->SetFontScale(scale);
}

void UILocalization::ApplyLanguage(const std::string& language) const {
  for (const auto& entry : records_) Apply(*entry.second, language);
}

}  // namespace ui
