#include "vfx/vfx_widget_kinds.h"

#include "ui/ui_manager.h"
#include "vfx/ui_bannerwidget.h"
#include "vfx/ui_bipedwidget.h"
#include "vfx/ui_particle_widget.h"

namespace vfx {

void RegisterWidgetKinds() {
  ui::UIManager& manager = ui::UIManager::Instance();
  manager.RegisterWidgetKind(ui::UIWidget::kKindBiped, &ui::UIManager::MakeWidget<ui::UIBipedWidget>);
  manager.RegisterWidgetKind(ui::UIWidget::kKindPart2D, &ui::UIManager::MakeWidget<ui::UIPart2DWidget>);
  manager.RegisterWidgetKind(ui::UIWidget::kKindBanner, &ui::UIManager::MakeWidget<ui::UIBannerWidget>);
}

}  // namespace vfx
