#include "ui/ui_autoresize.h"

#include <algorithm>
#include <vector>

#include "core/log.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

UIAutoResize& UIAutoResize::Instance() {
  static UIAutoResize registry;
  return registry;
}

UIAutoResize::UIAutoResize() = default;

bool UIAutoResize::AddPanel(UIWidget* panel, int mode) {
  if (!panel || entries_.HasEntry(panel->GetName())) return false;
  auto entry = std::make_unique<UIResizeInfo>();
  entry->mode = mode;
  entry->panel = panel;
  return entries_.Insert(panel->GetName(), std::move(entry));
}

void UIAutoResize::SetBase(UIWidget* panel, UIWidget* base, UIWidget* text) {
  UIResizeInfo* entry = panel ? Find(panel->GetName()) : nullptr;
  if (!entry) return;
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

void UIAutoResize::SetText(UIWidget* panel, const std::string& text) {
  const UIResizeInfo* entry = panel ? Find(panel->GetName()) : nullptr;
  if (!entry || !entry->base || !entry->text) return;
  const bool sideways = entry->mode == kRight || entry->mode == kLeft;
  entry->text->SetText(text);
  entry->text->FitText(!sideways);
  const Vec2 grown = entry->text->GetSize() - entry->textHomeSize;
  Vec2 growth;
  Vec2 shift;
  if (sideways) {
    growth.x = std::max(grown.x, 0.0f);
    if (entry->mode == kLeft) shift.x = -growth.x;
  } else {
    growth.y = std::max(grown.y, 0.0f);
    if (entry->mode == kUp) shift.y = -growth.y;
  }
  entry->base->SetPos(entry->baseHomePos + shift);
  entry->base->SetSize(entry->baseHomeSize + growth);
  entry->text->SetPos(entry->textHomePos + shift);
  entry->text->SetSize(entry->textHomeSize + growth);
}

void UIAutoResize::OnWidgetDestroyed(const UIWidget* dying, void* owner) {
  auto& entries = static_cast<UIAutoResize*>(owner)->entries_;
  std::vector<uint32_t> gone;
  for (const auto& [hash, entry] : entries) {
    if (UIManager::IsInSubtree(dying, entry->panel)) {
      gone.push_back(hash);
      continue;
    }
    if (UIManager::IsInSubtree(dying, entry->base)) entry->base = nullptr;
    if (UIManager::IsInSubtree(dying, entry->text)) entry->text = nullptr;
  }
  for (uint32_t hash : gone) entries.RemoveHash(hash);
}

}  // namespace ui
