#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The hall's hearth, drawn by code: the fireplace against the wall and the puffs of the smoke
// that rises from its chimney mouth.
namespace sample {

// The fireplace; its smoke rises above it, up to the top of the place the hall keeps for both.
constexpr ItemPlace kHearthPlace{300, 330, 220, 110};
// Where the puffs are born: a strip over the chimney mouth, each puff's top-left corner at a
// random point of it.
constexpr ItemPlace kHearthSmokePlace{360, 280, 50, 10};
// The puff pictures, kSmokePuffSize square: "effects/hearth_puff_1.png" to "…_4.png", the
// variants a puff cross-fades through.
constexpr int kSmokePuffVariants = 4;
constexpr int kSmokePuffSize = 80;

// "rooms/hearth.png" and the puffs.
std::vector<Picture> DrawHearthPictures();

}  // namespace sample
