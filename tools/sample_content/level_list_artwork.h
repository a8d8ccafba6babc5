#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"

namespace sample {

// The developer panels' plain pictures ("framework"): the level list's translucent blue backdrop
// and its darker list ground, the grey field of a text entry or button and a slider's round knob.
std::vector<Picture> DrawLevelListPictures();

}  // namespace sample
