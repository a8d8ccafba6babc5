#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/ui_panel_host.h"

// A panel list for the layouts, drag widgets and sliding panels: it builds a panel file's
// "Panel" table with the widget factory (and PostLoad), keeps the panels it owns in order and
// records every call. Installs itself as the panel host for its lifetime.
class FakePanelHost : public ui::UIPanelHost {
 public:
  FakePanelHost();
  ~FakePanelHost() override;
  FakePanelHost(const FakePanelHost&) = delete;
  FakePanelHost& operator=(const FakePanelHost&) = delete;

  ui::UIWidget* LoadPanel(const std::string& file) override;
  bool RemovePanel(ui::UIWidget* panel, bool deletePanel) override;
  void BringToFront(ui::UIWidget* panel) override;

  // Adds a panel built by the test to the end of the list (the host owns it).
  void AddPanel(std::unique_ptr<ui::UIWidget> panel);
  // The listed panels in drawing order.
  std::vector<ui::UIWidget*> Panels() const;

  // Every file LoadPanel was asked for, and every panel brought to the front, in order.
  std::vector<std::string> loads;
  std::vector<ui::UIWidget*> broughtToFront;

 private:
  std::vector<std::unique_ptr<ui::UIWidget>> panels_;
};
