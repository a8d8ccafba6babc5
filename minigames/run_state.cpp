#include "minigames/run_state.h"

#include "minigames/ambient/hom_environment.h"
#include "minigames/common/hom_item_links.h"
#include "minigames/common/hom_minigame_enddelay.h"

namespace minigames {

void ResetMinigamesState() {
  // The rooms have deleted their environments by now; none may stay findable into the next run.
  hom::HOMEnvironmentRegistry::Instance().Reset();
  // The framework's shutdown has emptied the creator slot that pointed at the factory.
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
  hom::HOMItemLinks::ResetLinkIds();
}

}  // namespace minigames
