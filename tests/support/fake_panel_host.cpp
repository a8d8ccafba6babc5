/*
 * Runs panel files in a Lua state that lasts for one load and keeps the resulting widgets in one
 * owning list, ordered from back to front. The raw pointers it hands out survive reordering, since
 * only the owners move; they go stale once a panel is deleted or the host dies.
 */
#include "tests/support/fake_panel_host.h"

#include <algorithm>

#include "script/scripthelper.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

FakePanelHost::FakePanelHost() { Install(this); }

FakePanelHost::~FakePanelHost() {
  // Uninstalled first, so that widgets destroyed by the clear do not find this host still
  // installed.
  Install(nullptr);
  panels_.clear();
}

ui::UIWidget* FakePanelHost::LoadPanel(const std::string& file) {
  loads.push_back(file);
  script::LuaState* state = script::CreateState(false);
  if (!state) return nullptr;
  std::unique_ptr<ui::UIWidget> panel;
  if (script::DoFile(state, file)) {
    panel = ui::UIManager::Instance().CreateWidgetFromTable(script::GetGlobal(state, "Panel"), nullptr);
  }
  script::DestroyState(state);
  if (!panel) return nullptr;
  panel->PostLoad();
  panels_.push_back(std::move(panel));
  return panels_.back().get();
}

bool FakePanelHost::RemovePanel(ui::UIWidget* panel, bool deletePanel) {
  const auto it = std::find_if(panels_.begin(), panels_.end(),
                               [panel](const auto& listed) { return listed.get() == panel; });
  if (it == panels_.end()) return false;
  // Letting go first keeps the erase from deleting the widget, which the caller must then own.
  if (!deletePanel) it->release();
  panels_.erase(it);
  return true;
}

void FakePanelHost::BringToFront(ui::UIWidget* panel) {
  broughtToFront.push_back(panel);
  const auto it = std::find_if(panels_.begin(), panels_.end(),
                               [panel](const auto& listed) { return listed.get() == panel; });
  // Later panels each move down one place: raising A in A, B, C gives B, C, A.
  if (it != panels_.end()) std::rotate(it, it + 1, panels_.end());
}

void FakePanelHost::AddPanel(std::unique_ptr<ui::UIWidget> panel) { panels_.push_back(std::move(panel)); }

std::vector<ui::UIWidget*> FakePanelHost::Panels() const {
  std::vector<ui::UIWidget*> panels;
  for (const auto& panel : panels_) panels.push_back(panel.get());
  return panels;
}
