#include "minigames/run_state.h"

#include "minigames/ambient/hom_environment.h"

namespace minigames {

void ResetMinigamesState() {
  // The rooms have deleted their environments by now; none may stay findable into the next run.
  hom::HOMEnvironmentRegistry::Instance().Reset();
}

}  // namespace minigames
