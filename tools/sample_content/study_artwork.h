#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the study's curiosities, drawn by code: the aquarium set into the wall with its
// water and its fish, the ledger on its lectern with its pages and the pressed flower, the map on
// the wall with its hidden mark, and the magnifier that shows the mark.
namespace sample {

// The aquarium's place: its frame is drawn into the study's back picture around a window left
// clear, behind which the tank's inside and its fish ripple under the water.
constexpr ItemPlace kAquariumPlace{300, 180, 300, 200};
// The glass inside the aquarium's frame, where the water shows.
constexpr ItemPlace kAquariumGlass{316, 196, 268, 168};
// The deep water behind the tank, reaching past the glass by more than the strongest ripple
// bends the picture, so that the water never shows the empty capture beside it.
constexpr ItemPlace kAquariumBackwater{236, 116, 428, 328};
// The fish's waypoints inside the glass, in pixels of the screen ("layouts/aquarium.lua" holds
// the same points in fractions of it).
struct PlacePoint {
  int x;
  int y;
};
constexpr PlacePoint kFishWaypoints[5] = {{350, 225}, {550, 230}, {450, 275}, {360, 330}, {545, 330}};
constexpr int kFishWidth = 40;
constexpr int kFishHeight = 24;

// The ledger (the book item) and its page item share one place.
constexpr ItemPlace kLedgerPlace{420, 460, 200, 140};
constexpr int kLedgerPages = 3;
// The page that holds the pressed flower, counted from 1.
constexpr int kFlowerPage = 2;
// The pressed flower on the right-hand page of the flower page, in the page's own pixels.
constexpr ItemPlace kFlowerOnPage{128, 36, 48, 64};

constexpr ItemPlace kWallMapPlace{640, 100, 260, 180};
// The magnifier hangs over the map; at twice the size it shows the middle half of its place,
// where the mark lies.
constexpr ItemPlace kMagnifierPlace{750, 130, 120, 120};
constexpr float kMagnifierScale = 2.0f;
constexpr ItemPlace kMapMarkPlace{795, 175, 30, 30};

// The study's back picture with the aquarium's frame drawn on it and its glass cut out.
Canvas WithAquariumWindow(const Canvas& studyBack);

// Below the archive: "rooms/…" (the aquarium's inside and water, the fish's two frames, the
// ledger's pages with the flower page's "_empty" form, the map, its mark, the magnifier's frame
// and its round mask).
std::vector<Picture> DrawStudyPictures();

// The colours the tests look for: the mark's ink and the flower's petals.
Colour MapMarkColour();
Colour FlowerColour();

}  // namespace sample
