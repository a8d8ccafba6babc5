#pragma once

namespace ui {

class UIManager;

// Registers every widget kind the UI library builds with the manager's factory. The kinds that
// wrap effects (biped, particle and banner widgets) are registered by the effects library.
void RegisterUIWidgetKinds(UIManager& manager);

}  // namespace ui
