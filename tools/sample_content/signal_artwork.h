#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the tower's signal board and of the colour drop played on it: the board
// hanging in the tower, the board seen close, the three paint pots and their small icons (which
// follow the pointer while a pot's paint is taken), the one white glass lamp the game tints, and
// the painted marks beside the lamps that tell which colour each one needs.
namespace sample {

// The board on the tower's floor, clear of the bell, the window, the lantern and the bell
// scene's glow, which opens the game.
constexpr ItemPlace kTowerSignalPlace{440, 450, 200, 140};
// The board over the tower: three lamps in a row, each with its mark below it, and the three
// pots along the board's foot.
constexpr ItemPlace kSignalBoardPlace{283, 76, 800, 520};
constexpr int kSignalCount = 3;
constexpr ItemPlace kSignalLampPlaces[kSignalCount] = {{418, 150, 100, 100}, {633, 150, 100, 100}, {848, 150, 100, 100}};
constexpr ItemPlace kSignalMarkPlaces[kSignalCount] = {{450, 268, 36, 36}, {665, 268, 36, 36}, {880, 268, 36, 36}};
constexpr ItemPlace kSignalPotPlaces[kSignalCount] = {{423, 400, 90, 110}, {638, 400, 90, 110}, {853, 400, 90, 110}};
// The pots' colours in their order on the board, and the colour each lamp needs (its mark's).
inline constexpr const char* kSignalPotColours[kSignalCount] = {"red", "green", "blue"};
inline constexpr const char* kSignalLampNeeds[kSignalCount] = {"red", "blue", "green"};

// The lamp's item (from 0) as the board's room names it: "signal_lamp1_red" …; the pot's
// "signal_pot_red" ….
std::string SignalLampItem(int index);
std::string SignalPotItem(int index);
// A paint's colour by name ("red", "green", "blue"); the lamp glass is white.
Colour SignalPaintColour(const std::string& name);

// "rooms/tower_signal.png", "rooms/signal_board.png", "rooms/signal_lamp.png", each pot
// "rooms/signal_pot_<colour>.png" with its icon "ui_img/items/icon_signal_pot_<colour>_sm.png",
// and each mark "rooms/signal_mark_<colour>.png".
std::vector<Picture> DrawSignalPictures();

}  // namespace sample
