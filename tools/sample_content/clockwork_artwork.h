#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the tower bell's clockwork and of the trigger swap played on it: the clockwork
// box in the tower, its open plate seen close, five dials whose hands point each its own way (the
// second and third alike, so that either may stand in the other's place) and three levers, each of
// which turns the dials it is wired to one place on.
namespace sample {

// The clockwork box on the tower's floor left of the signal board, clear of the lantern, which
// opens with the brass key.
constexpr ItemPlace kTowerClockworkPlace{240, 450, 170, 130};
// The plate over the tower, the dials in a row and the levers below them.
constexpr ItemPlace kClockworkPlatePlace{333, 80, 700, 480};
constexpr int kClockworkDialCount = 5;
constexpr ItemPlace kClockworkDialPlaces[kClockworkDialCount] = {
    {383, 160, 100, 100}, {508, 160, 100, 100}, {633, 160, 100, 100}, {758, 160, 100, 100}, {883, 160, 100, 100}};
constexpr int kClockworkLeverCount = 3;
constexpr ItemPlace kClockworkLeverPlaces[kClockworkLeverCount] = {
    {463, 360, 80, 140}, {643, 360, 80, 140}, {823, 360, 80, 140}};
// Each dial's hand, in degrees clockwise from twelve; the second and third share theirs.
constexpr float kClockworkDialHands[kClockworkDialCount] = {0.0f, 90.0f, 90.0f, 180.0f, 270.0f};

// The notches engraved on the plate beside each dial, pointing at its centre from where its hand
// belongs: the tip and the base this far from the dial's centre, the base this wide either side.
constexpr float kClockworkNotchTip = 51.0f;
constexpr float kClockworkNotchBase = 62.0f;
constexpr float kClockworkNotchHalfWidth = 8.0f;
// A dial's centre in the plate picture's pixels.
Point ClockworkDialCentreOnPlate(int dial);

// "rooms/tower_clockwork.png", "rooms/clockwork_plate.png", "rooms/clockwork_dial<n>.png" (n
// from 1) and "rooms/clockwork_lever.png".
std::vector<Picture> DrawClockworkPictures();

}  // namespace sample
