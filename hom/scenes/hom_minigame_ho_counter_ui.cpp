/*
 * Registers a maker under which the factory can build the counting find-list UI from a room and a
 * widget.
 */
#include "hom/scenes/hom_minigame_ho_counter_ui.h"

#include "core/meta_factory.h"
#include "hom/minigame/hom_minigame_ui_factory.h"

namespace hom {

void RegisterFindListCounterUI(HOMMinigameUIFactory& factory) {
  using HOCounterUIMaker = num::MetaFactory2<HOMMinigameUIBase, HOMRoom*, ui::UIWidget*>;
  factory.Register("ui_ho_counter", &HOCounterUIMaker::Make<HOMHOCounterUI>, false);
}

}  // namespace hom
