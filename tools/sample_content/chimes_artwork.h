#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the tower's chimes and of the simon says played on them: the chimes hanging in
// the tower, the board behind them and the beam they hang from seen close, the four chimes (each on a transparent ground
// around its outline) and each one glowing as it sounds.
namespace sample {

// The chimes on the tower's right wall, which open the game.
constexpr ItemPlace kTowerChimesPlace{1100, 420, 200, 140};
// The board the chimes hang before, seen close: it frames the game over the tower.
constexpr ItemPlace kChimesBackPlace{243, 76, 880, 520};
// The beam over the tower and the four chimes hanging from it, each a tube of its own length.
constexpr ItemPlace kChimesBeamPlace{283, 100, 800, 56};
constexpr int kChimeCount = 4;
constexpr ItemPlace kChimePlaces[kChimeCount] = {
    {353, 150, 120, 400}, {533, 150, 120, 370}, {713, 150, 120, 340}, {893, 150, 120, 310}};
// The chime's item name, from 0: "chime_1" … "chime_4"; its glowing image adds "_glow".
std::string ChimeName(int index);
inline constexpr const char* kChimeGlowSuffix = "_glow";
// The tube's middle at rest and glowing.
Colour ChimeColour();
Colour ChimeGlowColour();

// "rooms/tower_chimes.png", "rooms/chimes_back.png", "rooms/chimes_beam.png", each chime and its
// glowing form.
std::vector<Picture> DrawChimesPictures();

}  // namespace sample
