#pragma once

#include "tools/sample_content/sounds.h"

namespace sample {

// "sounds/thunder.ogg": the tower's thunder, a sharp crack rolling off into a long low rumble.
Sound SynthesiseThunder();

}  // namespace sample
