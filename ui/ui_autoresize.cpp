/*
 * Grows a panel's frame and text widget together when its text changes. AddPanel must come first,
 * then SetBase while both widgets stand at their designed places, since SetText computes from
 * those recorded values and does nothing until both widgets are known.
 */
#include "ui/ui_autoresize.h"

#include <algorithm>

#include "core/log.h"
#include "ui/ui_widget.h"

namespace ui {

UIAutoResize& UIAutoResize::Instance() {
  static UIAutoResize registry;
  return registry;
}

UIAutoResize::UIAutoResize() = default;

bool UIAutoResize::AddPanel(UIWidget* panel, int mode) {
  if (!panel || Find(panel->GetName())) return false;
  auto entry = std::make_unique<UIResizeInfo>();
  entry->mode = mode;
  entry->panel = panel;
  return entries_.Insert(panel->GetName(), std::move(entry));
}

void UIAutoResize::SetBase(UIWidget* panel, UIWidget* base, UIWidget* text) {
  UIResizeInfo* entry = panel ? Find(panel->GetName()) : nullptr;
  if (!entry) return;
  // Only a warning: a base without a skin element is still recorded and resized.
  if (base && !base->GetSkinElement()) {
    LOG_COMMENT("Base for panel " << panel->GetName()
                                  << " isn't using a UISkin; autoresize may not look good "
                                     "without a UISkin...");
  }
  entry->base = base;
  entry->baseHomePos = base ? base->GetPos() : Vec2();
  entry->baseHomeSize = base ? base->GetSize() : Vec2();
  entry->text = text;
  entry->textHomePos = text ? text->GetPos() : Vec2();
  entry->textHomeSize = text ? text->GetSize() : Vec2();
}

UIAutoResize::UIResizeInfo* UIAutoResize::Find(const std::string& panelName) {
  UIResizeInfo* entry = entries_.Find(panelName);
  // Dropping the dead entry here frees the name, so AddPanel, which looks it up first, can
  // register a new panel under it.
  if (!entry || entry->panel) return entry;
  entries_.Remove(panelName);
  return nullptr;
}

void UIAutoResize::SetText(UIWidget* panel, const std::string& text) {
  const UIResizeInfo* entry = panel ? Find(panel->GetName()) : nullptr;
  UIWidget* base = entry ? entry->base.Get() : nullptr;
  UIWidget* textWidget = entry ? entry->text.Get() : nullptr;
  if (!base || !textWidget) return;
  const bool sideways = entry->mode == kRight || entry->mode == kLeft;
  textWidget->SetText(text);
  textWidget->FitText(!sideways);
  // Measured against the home size, not the previous one, so repeated texts do not add up.
  const Vec2 grown = textWidget->GetSize() - entry->textHomeSize;
  Vec2 growth;
  Vec2 shift;
  if (sideways) {
    growth.x = std::max(grown.x, 0.0f);
    if (entry->mode == kLeft) shift.x = -growth.x;
  } else {
    growth.y = std::max(grown.y, 0.0f);
    // The shift cancels the growth at the far edge: in the kLeft case above, home x 100 and width
    // 50 with a fitted width of 80 give x 70 and width 80, and the right edge stays at 150.
    if (entry->mode == kUp) shift.y = -growth.y;
  }
  base->SetPos(entry->baseHomePos + shift);
  base->SetSize(entry->baseHomeSize + growth);
  textWidget->SetPos(entry->textHomePos + shift);
  textWidget->SetSize(entry->textHomeSize + growth);
}

}  // namespace ui
