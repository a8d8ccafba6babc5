#include "ui/ui_manager.h"

#include <algorithm>

#include "script/scripthelper.h"
#include "ui/mouse_manager.h"
#include "ui/ui_localization.h"
#include "ui/ui_widget.h"

namespace ui {

UIManager& UIManager::Instance() {
  static UIManager manager;
  return manager;
}

// The localisation table is built first so that it outlives the widgets the manager's panels
// hold: a dying widget leaves it.
UIManager::UIManager() { UILocalization::Instance(); }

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

void UIManager::SetPopOutWidget(UIWidget* widget, PopOutList* list) {
  popOutWidget_ = widget;
  popOutList_ = widget ? list : nullptr;
}

void UIManager::ReleaseCapture(UIWidget* widget) {
  if (widget) {
    if (captureWidget_ == widget) captureWidget_ = nullptr;
    return;
  }
  if (!captureWidget_ || releasingCapture_) return;
  releasingCapture_ = true;
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  captureWidget_->OnButtonUp(pointer ? pointer->position : Vec2(), 0);
  captureWidget_ = nullptr;
  releasingCapture_ = false;
}

void UIManager::AddPanel(UIWidget* panel) {
  if (panel && std::find(panels_.begin(), panels_.end(), panel) == panels_.end()) panels_.push_back(panel);
}

bool UIManager::RemovePanel(UIWidget* panel, bool deletePanel) {
  const auto it = std::find(panels_.begin(), panels_.end(), panel);
  if (it == panels_.end()) return false;
  panels_.erase(it);
  if (deletePanel) delete panel;
  return true;
}

void UIManager::BringToFront(UIWidget* panel) {
  if (RemovePanel(panel, false)) panels_.push_back(panel);
}

void UIManager::ForgetWidget(const UIWidget* widget) {
  for (UIWidget** reference :
       {&currentWidget_, &focusedWidget_, &draggedWidget_, &popOutWidget_, &captureWidget_}) {
    if (*reference == widget) *reference = nullptr;
  }
  if (!popOutWidget_) popOutList_ = nullptr;
  panels_.erase(std::remove(panels_.begin(), panels_.end(), widget), panels_.end());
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
