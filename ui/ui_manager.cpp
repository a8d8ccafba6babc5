#include "ui/ui_manager.h"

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

void UIManager::ForgetWidget(const UIWidget* widget) {
  if (draggedWidget_ == widget) draggedWidget_ = nullptr;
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
