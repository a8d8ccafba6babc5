#include "minigames/run_state.h"

namespace minigames {

void ResetMinigamesState() {
  // The item-animation kinds built so far keep everything in their own objects: nothing of a
  // run outlives its mini-games yet. Each registry this library adds is emptied here.
}

}  // namespace minigames
