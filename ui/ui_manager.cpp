#include "ui/ui_manager.h"

namespace ui {

UIManager& UIManager::Instance() {
  static UIManager manager;
  return manager;
}

void UIManager::SetPanelLoadCallback(PanelLoadCallback callback, void* userData) {
  panelLoadCallback_ = callback;
  panelLoadUserData_ = userData;
}

void UIManager::CallPanelLoadCallback() const {
  if (panelLoadCallback_) panelLoadCallback_(panelLoadUserData_);
}

}  // namespace ui
