#include "ui/ui_layouts.h"

#include <vector>

#include "core/log.h"
#include "core/vfs.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

namespace {

// The hashes of the entries of a set whose widget lies within the dying one.
template <typename Entry, typename WidgetOf>
std::vector<uint32_t> EntriesWithin(const num::NamedSet<Entry>& set, const UIWidget* dying,
                                    WidgetOf widgetOf) {
  std::vector<uint32_t> hashes;
  for (const auto& [hash, entry] : set) {
    if (UIManager::IsInSubtree(dying, widgetOf(entry))) hashes.push_back(hash);
  }
  return hashes;
}

}  // namespace

UILayouts::UILayouts(UIWidget* root, const std::string& targetName, bool prefixNames)
    : target_(root), prefixNames_(prefixNames) {
  if (root && !targetName.empty()) {
    if (UIWidget* target = root->FindWidget(targetName)) target_ = target;
  }
}

bool UILayouts::LoadLayout(const std::string& name) {
  const std::string file = "ui/" + name + ".ui";
  const std::string key = GetFileTitle(file);
  if (layouts_.HasEntry(key)) return true;
  if (!target_) return false;
  UIManager& manager = UIManager::Instance();
  UIWidget* panel = manager.LoadPanel(file);
  if (!panel) return false;
  manager.RemovePanel(panel, PanelRemoval::kRelease);
  if (!target_->AddChild(panel)) {
    LOG_WARNING("Layout " << file << " cannot be added to " << target_->GetName());
    delete panel;
    return false;
  }
  auto layout = std::make_unique<UILayoutInfo>();
  layout->name = panel->GetName();
  layout->panel = panel;
  layouts_.Insert(key, std::move(layout));
  panel->SetVisible(layouts_.Count() == 1);
  return true;
}

void UILayouts::SelectLayout(const std::string& name, bool force) {
  UILayoutInfo* layout = layouts_.Find(name);
  if (!layout || (layout == current_ && !force)) return;
  current_ = layout;
  for (const auto& [hash, each] : layouts_) each->panel->SetVisible(each == current_);
}

UIWidget* UILayouts::FindWidget(const std::string& name) {
  if (!current_ || current_->missing.HasEntry(name)) return nullptr;
  if (UIWidget* cached = current_->found.Find(name)) return cached;
  const std::string searched = prefixNames_ ? current_->name + "_" + name : name;
  UIWidget* widget = current_->panel->FindWidget(searched);
  if (!widget) {
    current_->missing.Insert(name, std::make_unique<InvalidLayoutW>(InvalidLayoutW{name}));
    return nullptr;
  }
  current_->found.InsertBorrowed(name, widget);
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

void UILayouts::OnWidgetDestroyed(const UIWidget* dying, void* owner) {
  static_cast<UILayouts*>(owner)->Forget(dying);
}

void UILayouts::Forget(const UIWidget* dying) {
  if (UIManager::IsInSubtree(dying, target_)) {
    // The layout panels are the target's children and die with it.
    layouts_.Clear();
    current_ = nullptr;
    target_ = nullptr;
    return;
  }
  for (uint32_t hash : EntriesWithin(layouts_, dying, [](const UILayoutInfo* l) { return l->panel; })) {
    if (layouts_.FindHash(hash) == current_) current_ = nullptr;
    layouts_.RemoveHash(hash);
  }
  for (const auto& [hash, layout] : layouts_) {
    const auto widgetOf = [](UIWidget* widget) { return widget; };
    for (uint32_t found : EntriesWithin(layout->found, dying, widgetOf)) layout->found.RemoveHash(found);
  }
}

}  // namespace ui
