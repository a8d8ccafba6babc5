/*
 * Moves a top-level panel, loading it when it is not found, out of the UI manager and into a
 * container, with ownership passing from manager to local pointer to container.
 */
#include "ui/panel_planting.h"

#include <memory>

#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

namespace {

bool EnclosesContainer(const UIWidget& panel, const UIWidget& container) {
  for (const UIWidget* widget = &container; widget; widget = widget->GetParent()) {
    if (widget == &panel) return true;
  }
  return false;
}

}  // namespace

PlantResult PlantPanel(const std::string& name, UIWidget& container) {
  UIManager& manager = UIManager::Instance();
  UIWidget* panel = manager.FindPanel(name);
  if (!panel) panel = manager.LoadPanel("ui/" + name + ".ui");
  if (!panel) return {PlantOutcome::kNotLoaded, nullptr};
  // This check comes before RemovePanel, so a refused panel stays with the manager.
  if (EnclosesContainer(*panel, container)) return {PlantOutcome::kEnclosesContainer, nullptr};
  if (!manager.RemovePanel(panel, PanelRemoval::kRelease)) return {PlantOutcome::kNotLoaded, nullptr};
  // Owns the panel between the two trees: a refusal by AddChild deletes it on return.
  std::unique_ptr<UIWidget> released(panel);
  if (!container.AddChild(panel)) return {PlantOutcome::kRefused, nullptr};
  released.release();
  panel->SetVisible(false);
  return {PlantOutcome::kPlanted, panel};
}

}  // namespace ui
