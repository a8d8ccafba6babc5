#pragma once

#include "hom/minigame/hom_minigame_counter_ui.h"
#include "hom/scenes/hom_minigame_ho_ui.h"

namespace hom {

class HOMMinigameUIFactory;

// "ui_ho_counter": the find-list UI with a counter.
class HOMHOCounterUI : public HOMCounterUI<HOMHOUI> {
 public:
  using HOMCounterUI::HOMCounterUI;
};

// Puts "ui_ho_counter" into the factory (a kind already there stays).
void RegisterFindListCounterUI(HOMMinigameUIFactory& factory);

}  // namespace hom
