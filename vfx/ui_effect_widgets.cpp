/*
 * Hands the registrar one creator function per effect widget kind, all made from a single
 * template.
 */
#include "vfx/ui_effect_widgets.h"

#include "vfx/ui_bannerwidget.h"
#include "vfx/ui_bipedwidget.h"
#include "vfx/ui_part2dwidget.h"

namespace vfx {

namespace {

// Each instantiation matches EffectWidgetCreator, so its address can be passed on as a plain
// function pointer.
template <typename Kind>
std::unique_ptr<ui::UIWidget> MakeWidget(ui::UIWidget* parent) {
  return std::make_unique<Kind>(parent);
}

}  // namespace

void RegisterEffectWidgets(const WidgetKindRegistrar& registerKind) {
  registerKind(ui::UIWidget::kKindBiped, &MakeWidget<ui::UIBipedWidget>);
  registerKind(ui::UIWidget::kKindPart2D, &MakeWidget<ui::UIPart2DWidget>);
  registerKind(ui::UIWidget::kKindBanner, &MakeWidget<ui::UIBannerWidget>);
}

}  // namespace vfx
