#include "minigames/minigames_startup.h"

#include "hom/itemanims/hom_minigame_itemanim.h"
#include "minigames/itemanim/hom_minigame_comboanim.h"

namespace minigames {

void StartUp() {
  hom::HOMMinigameItemAnimFactory& itemAnims = hom::HOMMinigameItemAnimFactory::Instance();
  hom::RegisterComboItemAnim(itemAnims);
}

}  // namespace minigames
