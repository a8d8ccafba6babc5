#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the study's apothecary scale and of the balance-scale swap played on it: the
// small scale on the desk, the scale seen close (its stand), the beam the game tilts towards the
// heavier pan, the two pans that hang from the beam's ends on their chains, six brass weights
// marked with one to three rings, and the brass key the balanced scale gives.
namespace sample {

// The scale on the study's desk, left of the letter and below the wall map, which opens the game.
constexpr ItemPlace kStudyScalesPlace{645, 300, 110, 130};
// The scale over the study: the stand, the beam across its post, the two pans hanging level from
// the beam's ends (left pan first) and their three places each. The beam turns about its middle
// and each pan hangs by its top's middle, an arm's length from the pivot: low enough under the
// stand's top and with arms short enough that the beam, tilted as far as these weights can tip it
// (45 degrees), and the pans it lifts and lowers stay inside the stand.
constexpr ItemPlace kScalesStandPlace{383, 90, 600, 500};
constexpr int kScalesBeamArm = 165;
// Beyond each hanging point the beam's rounded end.
constexpr int kScalesBeamEnd = 14;
constexpr ItemPlace kScalesBeamPlace{683 - kScalesBeamArm - kScalesBeamEnd, 232, 2 * (kScalesBeamArm + kScalesBeamEnd), 40};
constexpr ItemPlace kScalesPanPlaces[2] = {{683 - kScalesBeamArm - 120, 252, 240, 188},
                                           {683 + kScalesBeamArm - 120, 252, 240, 188}};
constexpr int kScalesWeightCount = 6;
constexpr ItemPlace kScalesWeightPlaces[kScalesWeightCount] = {
    {418, 332, 60, 70}, {488, 332, 60, 70}, {558, 332, 60, 70},
    {748, 332, 60, 70}, {818, 332, 60, 70}, {888, 332, 60, 70}};
// Each weight's units in list order; the first three start in the left pan, so that the scale
// balances as dealt and the game's shuffle tips it.
constexpr int kScalesWeightUnits[kScalesWeightCount] = {1, 2, 3, 3, 2, 1};

// "rooms/study_scales.png", "rooms/scales_stand.png", "rooms/scales_beam.png",
// "rooms/scales_pan.png", "rooms/scales_weight<units>.png" and the key's "ui_img/items/icon_brass_key_lg.png".
std::vector<Picture> DrawScalesPictures();

}  // namespace sample
