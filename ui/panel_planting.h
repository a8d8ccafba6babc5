#pragma once

#include <string>

namespace ui {

class UIWidget;

// What planting a panel into another widget's tree came to.
enum class PlantOutcome {
  kPlanted,
  // No panel of that name is loaded and its file does not load (the UI manager logs why).
  kNotLoaded,
  // The panel is the container or one of its ancestors: planting it would make the tree a loop.
  // It stays where it was.
  kEnclosesContainer,
  // The container refused the panel (it holds a widget of the panel's name); the panel is
  // deleted.
  kRefused,
};

struct PlantResult {
  PlantOutcome outcome;
  // The planted panel, owned by the container; null unless planted.
  UIWidget* panel;
};

// Puts a layout panel into a page: the top-level panel of that name, or the one loaded from "ui/"
// + name + ".ui", taken out of the UI manager's panels and added, hidden, as the container's
// child. Main thread only.
PlantResult PlantPanel(const std::string& name, UIWidget& container);

}  // namespace ui
