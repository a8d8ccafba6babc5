#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the study's curio cabinet and of the hidden-object scene inside it: the cabinet
// standing in the study, the scene's back (its shelves seen close up), the things on the shelves
// (each on a transparent ground around its outline), the find list's tablet, the close button
// both mini-game panels share and the lantern the scene gives as its reward.
namespace sample {

// The cabinet in the study, which opens the scene.
constexpr ItemPlace kStudyCabinetPlace{1000, 150, 220, 300};
// The scene over the study: its back, the find list's tablet below it (above the in-game bar) and
// the close button in the back's top right corner.
constexpr ItemPlace kCabinetScenePlace{233, 20, 900, 540};
constexpr ItemPlace kCabinetListPlace{333, 566, 700, 96};
constexpr ItemPlace kCabinetClosePlace{1074, 30, 48, 48};

// A thing on the cabinet's shelves: its item (and picture) name and its place on the screen.
struct CabinetThing {
  const char* name;
  ItemPlace place;
};
// The things to find: five single ones and the three candles, which the list names as a group.
inline constexpr CabinetThing kCabinetFinds[] = {
    {"cabinet_hourglass", {330, 100, 64, 96}}, {"cabinet_shell", {780, 142, 96, 56}},
    {"cabinet_teacup", {350, 320, 104, 58}},   {"cabinet_compass", {560, 298, 80, 80}},
    {"cabinet_quill", {880, 286, 120, 92}},
};
inline constexpr CabinetThing kCabinetCandles[] = {
    {"cabinet_candle1", {480, 88, 36, 108}},
    {"cabinet_candle2", {990, 112, 36, 84}},
    {"cabinet_candle3", {760, 300, 36, 78}},
};
// On no list: a click on it changes nothing.
inline constexpr CabinetThing kCabinetVase{"cabinet_vase", {640, 440, 90, 116}};

// "rooms/study_cabinet.png", "rooms/cabinet_back.png", "rooms/<thing>.png" for every thing,
// "ui_img/ho_list_ground.png", "ui_img/minigame_close.png" with its "_over" form and
// "ui_img/items/icon_lantern_lg.png".
std::vector<Picture> DrawCabinetPictures();

}  // namespace sample
