#pragma once

#include <functional>
#include <memory>

namespace ui {
class UIWidget;
}

namespace vfx {

// Builds a new, unloaded widget of one kind with that parent and an empty name.
using EffectWidgetCreator = std::unique_ptr<ui::UIWidget> (*)(ui::UIWidget* parent);
// Enters one widget kind (a ui::UIWidget::Kind id) and its creator into the widget factory.
using WidgetKindRegistrar = std::function<void(int kind, EffectWidgetCreator creator)>;

// The widget kinds of the effects library: biped (kKindBiped, "biped"), particle (kKindPart2D,
// "part2d") and banner (kKindBanner, "banner"). Hands each to the registrar, which enters it
// into the widget factory; the application calls it once at start-up.
void RegisterEffectWidgets(const WidgetKindRegistrar& registerKind);

}  // namespace vfx
