#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the hall's letter rack and of the sorting jigsaw played on it: the rack hanging
// in the hall, the writing desk under the rack seen close (the game's extent, where the letters
// lie and are dragged), the rack with its three pigeonholes, each marked with the seal colour it
// takes, and the six letters, two of each seal colour (each on a transparent ground around its
// outline).
namespace sample {

// The rack on the hall's wall, which opens the game.
constexpr ItemPlace kHallLetterRackPlace{400, 100, 200, 94};
// The desk over the hall and the rack above it.
constexpr ItemPlace kLetterDeskPlace{40, 76, 1286, 588};
constexpr ItemPlace kLetterRackPlace{333, 96, 700, 330};
constexpr int kPigeonholeCount = 3;
// The holes' openings, in seal order red, green, blue; a letter lying wholly inside its seal's
// opening is sorted.
constexpr ItemPlace kPigeonholePlaces[kPigeonholeCount] = {{363, 126, 180, 240}, {593, 126, 180, 240}, {823, 126, 180, 240}};
constexpr int kLetterCount = 6;
constexpr int kLetterWidth = 120;
constexpr int kLetterHeight = 80;
// The letters' places on the desk at the start, in the order of LetterName.
constexpr ItemPlace kLetterPlaces[kLetterCount] = {{180, 480, 120, 80}, {350, 550, 120, 80}, {520, 480, 120, 80},
                                                   {690, 550, 120, 80}, {860, 480, 120, 80}, {1030, 550, 120, 80}};
// The letter's item name, from 0: "letter_red_1", "letter_red_2", "letter_green_1" …; its seal
// colour (0 red, 1 green, 2 blue) is index / 2.
std::string LetterName(int index);
Colour SealColour(int seal);

// "rooms/hall_letter_rack.png", "rooms/letter_desk.png", "rooms/letter_rack.png" and the letters.
std::vector<Picture> DrawLetterRackPictures();

}  // namespace sample
