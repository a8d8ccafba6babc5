#include "ui/ui_manager.h"

#include <strings.h>

#include <algorithm>

#include "script/scripthelper.h"
#include "ui/ui_localization.h"
#include "ui/ui_widget.h"

namespace ui {

UIManager& UIManager::Instance() {
  static UIManager manager;
  return manager;
}

// The localisation table is built first so that it outlives the widgets the manager's panels
// hold: a dying widget leaves it.
UIManager::UIManager() {
  UILocalization::Instance();
  exists_ = true;
}

UIManager::~UIManager() {
  // A panel's widgets reach the manager while they die.
  while (!panels_.empty()) {
    UIWidget* panel = panels_.back();
    panels_.pop_back();
    delete panel;
  }
  exists_ = false;
}

void UIManager::AddPanel(UIWidget* panel) {
  if (panel && !HasPanel(panel)) panels_.push_back(panel);
}

bool UIManager::HasPanel(const UIWidget* panel) const {
  return std::find(panels_.begin(), panels_.end(), panel) != panels_.end();
}

bool UIManager::RemovePanel(UIWidget* panel, bool deletePanel) {
  const auto it = std::find(panels_.begin(), panels_.end(), panel);
  if (it == panels_.end()) return false;
  panels_.erase(it);
  if (deletePanel) delete panel;
  return true;
}

UIWidget* UIManager::FindPanel(const std::string& name) const {
  for (UIWidget* panel : panels_) {
    if (strcasecmp(panel->GetName().c_str(), name.c_str()) == 0) return panel;
  }
  return nullptr;
}

void UIManager::BringToFront(UIWidget* panel) {
  const auto it = std::find(panels_.begin(), panels_.end(), panel);
  if (it != panels_.end()) std::rotate(it, it + 1, panels_.end());
}

void UIManager::SetPanelLoadCallback(PanelLoadCallback callback, void* userData) {
  panelLoadCallback_ = callback;
  panelLoadUserData_ = userData;
}

void UIManager::CallPanelLoadCallback() const {
  if (panelLoadCallback_) panelLoadCallback_(panelLoadUserData_);
}

num::NotifyEvent<UIWidget>* UIManager::GetWidgetNotifier(int index) {
  return index >= 0 && index < kWidgetNotifierCount ? &widgetNotifiers_[index] : nullptr;
}

namespace {

// Pointers above 10 share the last list; -1 for a negative pointer.
int PointerSlot(int pointer) {
  return pointer < 0 ? -1 : std::min(pointer, UIManager::kPointerCount - 1);
}

}  // namespace

void UIManager::AddPressed(int pointer, UIWidget* widget) {
  const int slot = PointerSlot(pointer);
  if (slot >= 0 && !IsPressed(slot, widget)) pressed_[slot].push_back(widget);
}

bool UIManager::IsPressed(int pointer, const UIWidget* widget) const {
  const int slot = PointerSlot(pointer);
  if (slot < 0) return false;
  const std::vector<UIWidget*>& list = pressed_[slot];
  return std::find(list.begin(), list.end(), widget) != list.end();
}

void UIManager::ClearPressed(int pointer) {
  const int slot = PointerSlot(pointer);
  if (slot >= 0) pressed_[slot].clear();
}

void UIManager::SetTextFocus(UIWidget* widget) {
  draggedWidget_ = nullptr;
  if (!widget || !widget->GetTextBox().IsEditable()) {
    currentWidget_ = nullptr;
    focusedText_ = nullptr;
    return;
  }
  currentWidget_ = widget;
  focusedText_ = &widget->GetTextBox();
  focusedText_->SelectAll();
}

void UIManager::ForgetWidget(const UIWidget* widget) {
  for (UIWidget** reference : {&currentWidget_, &focusedWidget_, &draggedWidget_}) {
    if (*reference == widget) *reference = nullptr;
  }
  for (std::vector<UIWidget*>& list : pressed_) {
    list.erase(std::remove(list.begin(), list.end(), widget), list.end());
  }
}

std::unique_ptr<UIWidget> UIManager::CreateWidget(UIWidget* parent, const std::string& /*type*/) {
  return std::make_unique<UIWidget>(parent);
}

std::unique_ptr<UIWidget> UIManager::CreateWidgetFromTable(const luaplus::LuaObject& table,
                                                           UIWidget* parent) {
  if (!table.IsTable()) return nullptr;
  std::unique_ptr<UIWidget> widget = CreateWidget(parent, script::GetString(table, "Type", "Widget"));
  if (!widget || !widget->Load(table)) return nullptr;
  return widget;
}

}  // namespace ui
