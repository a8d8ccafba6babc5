#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the study's puzzle box and of the tangram played in it: the box standing below
// the cabinet, its tray seen close, the two element shapes (a square and a right triangle, white
// so that the game tints each piece its own colour, with transparent corners that give their
// masks), the silhouette the pieces fill, and the brooch the tangram gives as its reward.
namespace sample {

// The box on the study's floor below the cabinet, clear of it, of the ledger and of the letter.
constexpr ItemPlace kStudyPuzzleBoxPlace{870, 540, 130, 90};
// The tray over the study; the silhouette in its middle, a house of eight cells: two triangles
// for its roof over three rows of two squares.
constexpr ItemPlace kTangramTrayPlace{263, 110, 840, 440};
constexpr int kTangramCell = 64;
constexpr ItemPlace kTangramSilhouettePlace{619, 212, 2 * kTangramCell, 4 * kTangramCell};

// The square's and the triangle's white.
Colour TangramShapeColour();
// The silhouette's ground where no piece lies.
Colour TangramSilhouetteColour();

// "rooms/study_puzzle_box.png", "rooms/tangram_tray.png", "tangram/square.png",
// "tangram/triangle.png" (solid on and below its diagonal from the top left to the bottom right
// corner), "tangram/box_silhouette.png" and "ui_img/items/icon_brooch_lg.png".
std::vector<Picture> DrawTangramPictures();

}  // namespace sample
