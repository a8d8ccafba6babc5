#pragma once

#include <string>

#include "core/named_set.h"
#include "ui/widget_ref.h"

namespace ui {

class UIWidget;

// Alternative panel files for one area of the screen: each layout is loaded once as a child of
// the target widget, one of them is shown, and widgets are found by name inside the shown one
// (names looked up and missing are remembered, so they are not searched again). The layout
// panels belong to the target; a destroyed target, layout panel or found widget is forgotten
// (before the next call reads it). Main thread only.
class UILayouts {
 public:
  // A name that was looked up in a layout and not found.
  struct InvalidLayoutW {
    std::string name;
  };
  // One loaded layout.
  struct UILayoutInfo {
    std::string name;  // the panel's own name
    WidgetRef panel;
    num::NamedSet<WidgetRef> found;
    num::NamedSet<InvalidLayoutW> missing;
  };

  // The target is the root's descendant of that name, or the root itself when the name is empty
  // or not found. With prefixNames, widgets are looked up as layout name + "_" + name.
  UILayouts(UIWidget* root, const std::string& targetName, bool prefixNames);
  UILayouts(const UILayouts&) = delete;
  UILayouts& operator=(const UILayouts&) = delete;

  // Loads "ui/" + name + ".ui" with the UI manager, out of its panel list and into the
  // target, under the file's title; the first layout is shown, later ones hidden. True when
  // the layout is (or already was) available.
  bool LoadLayout(const std::string& name);
  // Shows the named layout and hides the others; nothing for an unknown name, or for the
  // current layout unless forced.
  void SelectLayout(const std::string& name, bool force);
  // The widget of that name in the current layout; null without a current layout or when the
  // name was not found before.
  UIWidget* FindWidget(const std::string& name);
  // Set the found widget's text (UTF-8) or its normal-state image; false when it is not found.
  bool SetText(const std::string& name, const std::string& text);
  bool SetImage(const std::string& name, const std::string& image);

  UIWidget* GetTarget() const { return target_; }
  // Both first forget the layouts whose panels died.
  const UILayoutInfo* GetCurrent();
  size_t GetLayoutCount();

 private:
  // Drops the layouts whose panel died (all of them with the target).
  void ForgetDeadLayouts();

  WidgetRef target_;
  num::NamedSet<UILayoutInfo> layouts_;
  UILayoutInfo* current_ = nullptr;
  bool prefixNames_;
};

}  // namespace ui
