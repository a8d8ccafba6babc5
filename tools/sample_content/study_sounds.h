#pragma once

#include <vector>

#include "tools/sample_content/sounds.h"

// The study's sounds, synthesised: "sounds/page_turn.ogg", a leaf of paper swept over and
// settling (the ledger's turns and the journal's), and "sounds/splash.ogg", a small splash with
// bubbles rising (a click on the aquarium).
namespace sample {

std::vector<Sound> SynthesiseStudySounds();

}  // namespace sample
