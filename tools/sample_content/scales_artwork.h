#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the study's apothecary scale and of the balance-scale swap played on it: the
// small scale on the desk, the scale seen close (its stand and two pans), the beam the game tilts
// towards the heavier pan, six brass weights marked with one to three rings, and the brass key the
// balanced scale gives.
namespace sample {

// The scale on the study's desk, left of the letter and below the wall map, which opens the game.
constexpr ItemPlace kStudyScalesPlace{645, 300, 110, 130};
// The scale over the study: the stand, the beam across its post and the two pans' three places
// each, left pan first.
constexpr ItemPlace kScalesStandPlace{383, 90, 600, 500};
constexpr ItemPlace kScalesBeamPlace{433, 150, 500, 40};
constexpr int kScalesWeightCount = 6;
constexpr ItemPlace kScalesWeightPlaces[kScalesWeightCount] = {
    {448, 330, 60, 70}, {518, 330, 60, 70}, {588, 330, 60, 70},
    {718, 330, 60, 70}, {788, 330, 60, 70}, {858, 330, 60, 70}};
// Each weight's units in list order; the first three start in the left pan, so that the scale
// balances as dealt and the game's shuffle tips it.
constexpr int kScalesWeightUnits[kScalesWeightCount] = {1, 2, 3, 3, 2, 1};

// "rooms/study_scales.png", "rooms/scales_stand.png", "rooms/scales_beam.png",
// "rooms/scales_weight<units>.png" and the key's "ui_img/items/icon_brass_key_lg.png".
std::vector<Picture> DrawScalesPictures();

}  // namespace sample
