#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the hall's card table and of the memory game played on it: the table standing
// in the hall, the baize the cards are dealt on, the five card fronts with their backs and the
// medal the game gives as its reward.
namespace sample {

// The table in the hall, which opens the game.
constexpr ItemPlace kHallCardTablePlace{820, 560, 220, 100};
// The game over the hall: the baize, and the close button in its top right corner.
constexpr ItemPlace kCardTableScenePlace{283, 40, 800, 520};
constexpr ItemPlace kCardTableClosePlace{1024, 50, 48, 48};
// The game's progress bar below the baize.
constexpr ItemPlace kCardProgressPlace{483, 576, 400, 24};

// The cards' names: each card's front is "rooms/<name>.png" and its back "rooms/<name>_back.png".
inline constexpr const char* kCardNames[] = {"card_sun", "card_moon", "card_star", "card_crown", "card_rose"};
constexpr int kCardWidth = 110;
constexpr int kCardHeight = 150;
// A point of a card (from its top-left corner) where both of its sides are plain: the back's
// ground and the front's paper.
constexpr int kCardPlainX = 18;
constexpr int kCardPlainY = 34;
Colour CardBackGround();
Colour CardFrontGround();

// "rooms/hall_card_table.png", "rooms/cardtable_back.png", every card's front and back, and
// "ui_img/items/icon_medal_lg.png".
std::vector<Picture> DrawCardPictures();

}  // namespace sample
