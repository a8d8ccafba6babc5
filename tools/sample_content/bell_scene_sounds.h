#pragma once

#include <vector>

#include "tools/sample_content/sounds.h"

// The bell scene's sounds, synthesised: "sounds/bell_toll.ogg", the tower bell's deep stroke
// ringing out over three seconds, and "sounds/bat_flutter.ogg", quick wing beats of a bat
// leaving the belfry.
namespace sample {

std::vector<Sound> SynthesiseBellSceneSounds();

}  // namespace sample
