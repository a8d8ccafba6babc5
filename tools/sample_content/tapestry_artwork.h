#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the hall's tapestry and of the picture swap played on it: the tapestry hanging
// in the hall with its squares out of order, the loom frame the puzzle is set in, the woven
// picture's nine squares with their finished forms (bound in gold thread) and the loom shuttle
// the puzzle gives as its reward.
namespace sample {

// The tapestry on the hall's left wall, which opens the puzzle.
constexpr ItemPlace kHallTapestryPlace{20, 80, 160, 200};
// The loom frame over the hall, and the woven picture inside it: three rows of three squares.
constexpr ItemPlace kLoomPlace{433, 84, 500, 500};
constexpr int kTapestryTileSize = 144;
constexpr int kTapestryTileColumns = 3;
constexpr int kTapestryTileCount = 9;
constexpr int kTapestryLeft = 467;
constexpr int kTapestryTop = 118;
// A square's place on the screen, from 0 in rows from the top left.
ItemPlace TapestryTilePlace(int index);
// The square's item name, from 0: "tapestry_tile_001" … "tapestry_tile_009".
std::string TapestryTileName(int index);
// What a finished square's image adds to the square's name.
inline constexpr const char* kTapestryDoneSuffix = "_done";
// The gold binding a finished square shows along its edges, this many pixels wide; the woven
// picture itself holds no gold.
constexpr int kTapestryBinding = 8;
Colour TapestryBindingColour();

// "rooms/hall_tapestry.png", "rooms/tapestry_loom.png", every square and its finished form, and
// "ui_img/items/icon_loom_shuttle_lg.png".
std::vector<Picture> DrawTapestryPictures();

}  // namespace sample
