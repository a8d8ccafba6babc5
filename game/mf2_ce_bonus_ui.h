#pragma once

#include "aids/bonus/hom_ce_bonus_ui.h"
#include "aids/bonus/hom_ce_lists.h"

// The game's cutscene list: the framework's, as it is.
class MF2CECutsceneListUI : public hom::HOMCECutsceneListUI {};

// The game's bonus menu: the framework's, with the game's strategy guide and cutscene list. The
// system options make one when the collector's edition is on and keep it until exit. Main
// thread only.
class MF2CEBonusUI : public hom::HOMCEBonusUI {
 public:
  // The guide on the page that fits where the player is.
  void OpenGuide() override;
  void CreateCutsceneList() override;
};
