/*
 * Registers the two zoom kinds with the minigame UI factory, each with a maker that builds it from
 * room and panel.
 */
#include "hom/scenes/hom_minigame_zoom_ui.h"

#include "core/meta_factory.h"
#include "hom/minigame/hom_minigame_ui_factory.h"

namespace hom {

void RegisterZoomUIs(HOMMinigameUIFactory& factory) {
  using ZoomUIMaker = num::MetaFactory2<HOMMinigameUIBase, HOMRoom*, ui::UIWidget*>;
  factory.Register("ui_zoom", &ZoomUIMaker::Make<HOMGenZoomUI>, false);
  factory.Register("ui_ho_zoom", &ZoomUIMaker::Make<HOMHOZoomUI>, false);
}

}  // namespace hom
