#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the study's strongbox and of the combination lock played on it: the strongbox
// standing in the study, its open front seen close, the safe dial in its ten positions, the digit
// windows' numbers and blank, the brass plate engraved with the combination, and the silver bell
// the lock gives as its reward. Digits are drawn as seven segments.
namespace sample {

// The strongbox on the study's floor by the door, which opens the lock.
constexpr ItemPlace kStudyStrongboxPlace{110, 530, 170, 130};
// The open front over the study, the dial on its left, the three digit windows and the plate on
// its right.
constexpr ItemPlace kStrongboxFrontPlace{383, 96, 600, 520};
constexpr ItemPlace kStrongboxDialPlace{443, 226, 240, 240};
constexpr int kStrongboxPositions = 10;
constexpr int kStrongboxDigits = 3;
constexpr ItemPlace kStrongboxDigitPlaces[kStrongboxDigits] = {{733, 236, 60, 90}, {803, 236, 60, 90}, {873, 236, 60, 90}};
constexpr ItemPlace kStrongboxPlatePlace{723, 380, 220, 80};
// The combination the plate shows.
constexpr int kStrongboxCombination[kStrongboxDigits] = {3, 7, 1};

// The dial's image showing the number at its top mark: "strongbox_dial_001" shows 0 …
// "strongbox_dial_010" shows 9.
std::string StrongboxDialImage(int number);
// A lit segment's colour in a digit window, and the window's dark ground (the blank window's
// colour everywhere). The window's middle lies on the middle segment.
Colour StrongboxDigitColour();
Colour StrongboxWindowColour();

// "rooms/study_strongbox.png", "rooms/strongbox_front.png", the dial's images, the digits
// "rooms/strongbox_num0.png" … "rooms/strongbox_num9.png" and "rooms/strongbox_num_blank.png",
// "rooms/strongbox_plate.png" and "ui_img/items/icon_silver_bell_lg.png".
std::vector<Picture> DrawStrongboxPictures();

// Seven-segment digits, drawn by the lock's pictures: the distance from the digit's lit segments
// in a box of the given size at the origin, large where none is lit.
float SegmentDigitDistance(int digit, float x, float y, float width, float height, float thickness);

}  // namespace sample
