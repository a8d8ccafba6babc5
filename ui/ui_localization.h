#pragma once

#include <string>

#include "core/named_set.h"

namespace ui {

class UIWidget;

// The per-language font and text scale of one widget name: the widget of that name that
// registered itself after loading, with its own (design) font and scale.
struct UILocSet {
  std::string name;
  UIWidget* widget = nullptr;
  std::string designFont;
  float designScale = -1.0f;
};

// The UI localisation table: sets by widget name (ignoring case). So far it holds what the
// widgets ask of it: finding a set, a loaded widget registering with it and a dying widget
// leaving it. Main thread only.
class UILocalization {
 public:
  static UILocalization& Instance();
  UILocalization(const UILocalization&) = delete;
  UILocalization& operator=(const UILocalization&) = delete;

  UILocSet* Find(const std::string& name) const { return sets_.Find(name); }
  // The set of the name, made empty when there is none.
  UILocSet* Add(const std::string& name);
  void Clear() { sets_.Clear(); }

  // When a set carries the name, it takes the widget with its font and scale.
  void Register(const std::string& name, UIWidget* widget, const std::string& font, float scale);
  // The set of the name forgets the widget when it is that set's widget.
  void Forget(const std::string& name, const UIWidget* widget);

 private:
  UILocalization() = default;

  num::NamedSet<UILocSet> sets_{true, true};
};

}  // namespace ui
