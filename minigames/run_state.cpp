#include "minigames/run_state.h"

#include "minigames/ambient/hom_environment.h"
#include "minigames/overlays/hom_overlay_anim.h"

namespace minigames {

void ResetMinigamesState() {
  // The rooms have deleted their environments by now; none may stay findable into the next run.
  hom::HOMEnvironmentRegistry::Instance().Reset();
  // The framework's shutdown has uninstalled the maker; the transitions' names go too.
  hom::HOMOverlayAnimFactory::Instance().Reset();
}

}  // namespace minigames
