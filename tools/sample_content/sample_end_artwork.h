#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"

// The picture of the game's end clip, the cutscene video "cutscenes/sample_end.lua": the manor
// at dawn, its tower's bell hanging still in the belfry, under which the clip fades the title in.
namespace sample {

// "cutscenes/sample_end/manor_dawn.png", as large as the screen.
std::vector<Picture> DrawSampleEndPictures();

// The dawn sky's colour at the picture's top edge.
Colour DawnSkyTopColour();

}  // namespace sample
