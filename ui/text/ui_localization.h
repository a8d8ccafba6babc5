#pragma once

#include <string>

#include "core/named_set.h"
#include "script/state_data_abstract.h"
#include "ui/widget_ref.h"

namespace ui {

class UIWidget;

// A widget's font and text scale in one language: an empty font and a scale of −1 keep the
// widget's own.
struct UILocInfo {
  std::string language;
  std::string font;
  float scale = -1.0f;
};

// The per-language font and text scale of one widget name: the widget of that name that
// registered itself after loading, with its own (design) font and scale.
struct UILocSet {
  std::string name;
  WidgetRef widget;
  std::string designFont;
  float designScale = -1.0f;
  // By language name, ignoring case.
  num::NamedSet<UILocInfo> languages;
};

// The UI localisation table: sets by widget name (ignoring case), read from the array
// "UILocalization" of "fonts/ui_localization.lua" when the table is first used. Loaded widgets
// register with the set of their name (a dead one is forgotten there); applying a language gives a
// registered widget that language's font and scale, or its own. Main thread only.
class UILocalization : public script::StateDataAbstract<UILocSet> {
 public:
  static constexpr const char* kFile = "fonts/ui_localization.lua";

  static UILocalization& Instance();
  UILocalization(const UILocalization&) = delete;
  UILocalization& operator=(const UILocalization&) = delete;

  // Empties the table and reads the file again; false when it holds no entry (an unreadable
  // file is logged by the data layer).
  bool Reload();
  // One "UILocalization" entry: "Name", "Language", "Font" and "Scale". An empty name is
  // ignored; an empty language, or one the set has already, adds no record.
  void ParseEntry(const script::LuaObject& entry) override;

  // The set of the name, made empty when there is none.
  UILocSet* Add(const std::string& name);
  void Clear() { records_.Clear(); }

  // When a set carries the name, it takes the widget with its font and scale.
  void Register(const std::string& name, UIWidget* widget, const std::string& font, float scale);
  // For a set with a registered widget: the language's non-empty font and positive scale, or
  // else the design ones, are given to the widget (an empty font and a scale of 0 or less are
  // not set).
  void Apply(const UILocSet& entry, const std::string& language) const;
  // Apply on every set.
  void ApplyLanguage(const std::string& language) const;

 private:
  UILocalization();
};

}  // namespace ui
