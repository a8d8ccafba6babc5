#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the tri-peaks card game played on the hall's card table: the deck lying by the
// table, the table's baize the board is dealt on, the card back, the 52 card faces, the card
// shadow and selection frame, and the playing card the game gives as its reward. Each face shows
// its rank and suit, set in the system's free fonts, over a plain ground band of a colour of its
// own, so that a face can be told from every other by the band's pixels.
namespace sample {

// The deck at the right end of the hall's card table, clear of the table, which opens the game.
constexpr ItemPlace kHallCardDeckPlace{1044, 592, 52, 68};
// The baize over the hall and the close button in its top right corner.
constexpr ItemPlace kPeaksBaizePlace{240, 76, 886, 500};
constexpr ItemPlace kPeaksClosePlace{1066, 84, 48, 48};
// A card's picture; the board's cells are half a card on each side, counted from the screen's
// top left corner.
constexpr int kPeaksCardWidth = 80;
constexpr int kPeaksCardHeight = 112;
constexpr int kPeaksSuits = 4;
constexpr int kPeaksRanks = 13;
// A point of a face (from its top left corner) inside its ground band, and one of the back on
// its plain ground.
constexpr int kPeaksBandX = 40;
constexpr int kPeaksBandY = 88;
constexpr int kPeaksBackPlainX = 16;
constexpr int kPeaksBackPlainY = 30;

// "cards/face_001_001" (the ace of the first suit) … "cards/face_004_013" (the king of the
// fourth): suit and rank from 1.
std::string PeaksFaceName(int suit, int rank);
// The face's band colour (suit and rank from 1), and the back's plain ground.
Colour PeaksBandColour(int suit, int rank);
Colour PeaksBackGround();

// "rooms/hall_card_deck.png", "rooms/peaks_baize.png", "rooms/peaks_table.png" (the same baize on
// the whole screen, clear round it: the board's background),
// "cards/back.png", every face, "cards/shadow.png", "cards/selection.png" and
// "ui_img/items/icon_playing_card_lg.png".
std::vector<Picture> DrawPeaksPictures();

}  // namespace sample
