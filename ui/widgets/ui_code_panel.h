#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_widget.h"

namespace ui {

// A panel built in code rather than from a panel file: a background panel with labels, text
// entries, check boxes and sliders laid out on a grid of cells and drawn with the plain
// "framework/" art and a small font. A subclass changes the look by overriding single entries
// of the virtual table (images, font, alignment, sizes).
//
// The built widgets belong to the UI manager (the panel) or to the panel (the elements); the code
// panel holds them through weak references, so those destroyed elsewhere are forgotten. Its
// destructor unbinds the callbacks it bound to living elements and, when it removes its panel,
// deletes a panel still alive. Main thread only.
class UICodePanel {
 public:
  // Called with the event and the widget: a text entry on Enter, a check box when it toggles, a
  // slider when the pointer or the wheel moves it. Callers capture their own data.
  using Callback = UIWidget::EventCallback;

  UICodePanel();
  virtual ~UICodePanel();
  UICodePanel(const UICodePanel&) = delete;
  UICodePanel& operator=(const UICodePanel&) = delete;

  // --- The look (normalised screen units) ---------------------------------------------------

  virtual Vec2 GetCellPosition(int column, int row) const;
  // 200 × 15 pixels.
  virtual Vec2 GetElementSize() const;
  // 5 × 2 pixels.
  virtual Vec2 GetSpacing() const;
  // spacing + (spacing + element size) × (column, row).
  virtual Vec2 GetCellPositionAt(int column, int row) const;
  virtual std::string GetPanelImage() const { return "framework/panel_bg.png"; }
  // Labels have no background.
  virtual std::string GetLabelImage() const { return ""; }
  virtual std::string GetEntryImage() const { return "framework/entry.png"; }
  virtual std::string GetButtonImageOff() const { return "framework/button_off.png"; }
  virtual std::string GetButtonImageOver() const { return "framework/button_over.png"; }
  virtual std::string GetButtonImageClick() const { return "framework/button_click.png"; }
  virtual std::string GetButtonImageOff2() const { return "framework/button_off.png"; }
  virtual std::string GetButtonImageOver2() const { return "framework/button_over.png"; }
  virtual std::string GetCheckedImage() const { return "framework/checked.png"; }
  virtual std::string GetUncheckedImage() const { return "framework/unchecked.png"; }
  virtual std::string GetSliderImage() const { return "framework/entry.png"; }
  virtual std::string GetSliderButtonImage() const { return "framework/slider_button.png"; }
  virtual std::string GetFontName() const { return "tinyfont"; }
  virtual std::string GetHorizontalAlign() const { return "center"; }
  virtual std::string GetVerticalAlign() const { return "center"; }
  virtual std::string GetDefaultPanelName() const { return "unknown_panel"; }

  // --- Building ------------------------------------------------------------------------------

  // A panel of that name the UI manager already has is taken (with the WARNING "Panel already
  // exists!") and moved to the position. Otherwise a plain widget of size (1, 1) with the panel
  // image: a child of parent (relative position) when one is given, else a new top-level panel.
  UIWidget* CreatePanel(const std::string& name, Vec2 position, UIWidget* parent);
  // The adders answer null without a panel and an existing child of the name unchanged. A size
  // with a negative component becomes the element size.
  //
  // A plain widget showing the text in the code panel's font and alignment; not editable.
  UIWidget* AddLabel(const std::string& name, const std::string& text, Vec2 position, Vec2 size);
  // An editable text on the entry image; the callback runs on Enter ("text_enter").
  UIWidget* AddEntry(const std::string& name, Vec2 position, Vec2 size, Callback callback);
  // A check box (the factory's "checkbox") with the checked (slot 7) and unchecked (slot 8)
  // images, as large as its checked image (its unchecked one when that is missing); the callback
  // runs when it toggles ("lmb_release").
  UIWidget* AddCheckBox(const std::string& name, Vec2 position, Callback callback);
  // A slider (the factory's "slider") on the slider image with the knob image in slot 5; the
  // callback runs on every change ("slider_change").
  UIWidget* AddSlider(const std::string& name, Vec2 position, Vec2 size, Callback callback);
  // The panel becomes as large as its elements reach (at least one cell) and visible; centred on
  // the screen when asked.
  void FitPanel(bool centre);

  UIWidget* GetPanel() const { return panel_; }
  // When set, the destructor deletes the panel (taking it from the UI manager first).
  void SetRemovesPanel(bool on) { removesPanel_ = on; }
  bool RemovesPanel() const { return removesPanel_; }

 private:
  struct Element {
    WidgetRef widget;
    int event;  // the event its callback is bound to; -1 for none
  };

  // True when no element is to be made: without a panel (existing null) or for a child of that
  // name (existing).
  bool FindExisting(const std::string& name, UIWidget** existing) const;
  // Places, sizes and adds the new widget and records it; null (the widget deleted) when the
  // panel refuses it.
  UIWidget* AddElement(std::unique_ptr<UIWidget> widget, const std::string& name, Vec2 position,
                       Vec2 size, int event, Callback callback);
  // The background image (when named), font, alignments and editing of labels and entries.
  void ConfigureText(UIWidget* widget, const std::string& image, bool editable) const;
  WidgetRef panel_;
  std::vector<Element> elements_;
  bool removesPanel_ = false;
};

}  // namespace ui
