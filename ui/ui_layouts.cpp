/*
 * Keeps several panels under one target widget and switches which is visible, caching name lookups
 * per layout. The public calls that read the layouts first run ForgetDeadLayouts, so the code
 * after it can use the remaining panels unchecked. Loading shows the first panel but does not make
 * it current: SelectLayout must run before FindWidget, SetText or SetImage can find anything.
 */
#include "ui/ui_layouts.h"

#include <vector>

#include "core/log.h"
#include "core/vfs.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

UILayouts::UILayouts(UIWidget* root, const std::string& targetName, bool prefixNames)
    : target_(root), prefixNames_(prefixNames) {
  if (root && !targetName.empty()) {
    if (UIWidget* target = root->FindWidget(targetName)) target_ = target;
  }
}

bool UILayouts::LoadLayout(const std::string& name) {
  const std::string file = "ui/" + name + ".ui";
  const std::string key = GetFileTitle(file);
  ForgetDeadLayouts();
  if (layouts_.HasEntry(key)) return true;
  if (!target_) return false;
  UIManager& manager = UIManager::Instance();
  UIWidget* panel = manager.LoadPanel(file);
  if (!panel) return false;
  manager.RemovePanel(panel, PanelRemoval::kRelease);
  if (!target_->AddChild(panel)) {
    LOG_WARNING("Layout " << file << " cannot be added to " << target_->GetName());
    // The panel has already left the manager's list and has no parent, so it is deleted here.
    delete panel;
    return false;
  }
  auto layout = std::make_unique<UILayoutInfo>();
  layout->name = panel->GetName();
  layout->panel = panel;
  layouts_.Insert(key, std::move(layout));
  // The count includes the layout just inserted, so 1 means that no other is loaded.
  panel->SetVisible(layouts_.Count() == 1);
  return true;
}

void UILayouts::SelectLayout(const std::string& name, bool force) {
  ForgetDeadLayouts();
  UILayoutInfo* layout = layouts_.Find(name);
  if (!layout || (layout == current_ && !force)) return;
  current_ = layout;
  for (const auto& [hash, each] : layouts_) each->panel->SetVisible(each == current_);
}

const UILayouts::UILayoutInfo* UILayouts::GetCurrent() {
  ForgetDeadLayouts();
  return current_;
}

size_t UILayouts::GetLayoutCount() {
  ForgetDeadLayouts();
  return layouts_.Count();
}

UIWidget* UILayouts::FindWidget(const std::string& name) {
  ForgetDeadLayouts();
  // A miss is remembered as long as the layout lives, so a widget added to the panel later under
  // that name is not found.
  if (!current_ || current_->missing.HasEntry(name)) return nullptr;
  if (const WidgetRef* cached = current_->found.Find(name)) {
    if (*cached) return *cached;
    current_->found.Remove(name);
  }
  // The prefix is the panel's own name, not the key it was loaded under: panel "hud" and name
  // "score" search for "hud_score". Both caches use the unprefixed name.
  const std::string searched = prefixNames_ ? current_->name + "_" + name : name;
  UIWidget* widget = current_->panel->FindWidget(searched);
  if (!widget) {
    current_->missing.Insert(name, std::make_unique<InvalidLayoutW>(InvalidLayoutW{name}));
    return nullptr;
  }
  current_->found.Insert(name, std::make_unique<WidgetRef>(widget));
  return widget;
}

bool UILayouts::SetText(const std::string& name, const std::string& text) {
  UIWidget* widget = FindWidget(name);
  if (!widget) return false;
  widget->SetText(text);
  return true;
}

bool UILayouts::SetImage(const std::string& name, const std::string& image) {
  UIWidget* widget = FindWidget(name);
  if (!widget) return false;
  widget->LoadStateImage(UIWidget::kImageOff, image);
  return true;
}

void UILayouts::ForgetDeadLayouts() {
  // Hashes are collected first so that the set is not changed while it is being iterated.
  std::vector<uint32_t> dead;
  for (const auto& [hash, layout] : layouts_) {
    if (!layout->panel) dead.push_back(hash);
  }
  for (uint32_t hash : dead) {
    // Must precede the removal, which would leave current_ pointing at a deleted layout.
    if (layouts_.FindHash(hash) == current_) current_ = nullptr;
    layouts_.RemoveHash(hash);
  }
}

}  // namespace ui
