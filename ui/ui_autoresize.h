#pragma once

#include <string>

#include "core/named_set.h"
#include "core/vec.h"
#include "ui/widget_ref.h"

namespace ui {

class UIWidget;

// The process-wide registry of framed text panels that grow to fit their text, keyed by the
// panel's name (ignoring case). Each entry names a frame (the base) and a text widget with the
// positions and sizes they had when recorded; setting a text fits the text widget to it and
// grows both from those home sizes in the entry's direction (never shrinking them).
//
// Entries follow their widgets: a destroyed panel (or an ancestor of it) takes its entry away,
// and a destroyed base or text widget reads null until SetBase records another. Main thread
// only.
class UIAutoResize {
 public:
  // Growth directions; any other mode grows down.
  enum Mode : int { kDown = 0, kUp = 1, kRight = 2, kLeft = 3 };

  struct UIResizeInfo {
    int mode = kDown;
    WidgetRef panel;
    WidgetRef base;
    Vec2 baseHomePos;
    Vec2 baseHomeSize;
    WidgetRef text;
    Vec2 textHomePos;
    Vec2 textHomeSize;
  };

  static UIAutoResize& Instance();
  UIAutoResize(const UIAutoResize&) = delete;
  UIAutoResize& operator=(const UIAutoResize&) = delete;

  // Registers the panel with the mode; false for no panel or a name registered already.
  bool AddPanel(UIWidget* panel, int mode);
  // Records the frame and the text widget of a registered panel where they stand now (position
  // relative to the parent and size).
  void SetBase(UIWidget* panel, UIWidget* base, UIWidget* text);
  // Sets the UTF-8 text on the text widget of a registered panel with both widgets recorded,
  // fits it (in width for modes 2 and 3, in height otherwise) and grows both widgets.
  void SetText(UIWidget* panel, const std::string& text);
  // The entry of a living panel of that name; an entry whose panel died is dropped here.
  UIResizeInfo* Find(const std::string& panelName);

 private:
  UIAutoResize();

  num::NamedSet<UIResizeInfo> entries_;
};

}  // namespace ui
