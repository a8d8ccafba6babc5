#pragma once

#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the study's curio cabinet and of the hidden-object scene inside it: the cabinet
// standing in the study, the scene's back (its shelves seen close up, crowded with bric-a-brac),
// the things to find (each drawn at its own size and turn on a transparent ground around its
// outline), what lies in front of them (the shelves' front edges and a few things that cover part
// of some), the find list's tablet, the close button both mini-game panels share and the lantern
// the scene gives as its reward.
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
// They lie among look-alikes at different sizes and turns, some in the colours round them; no
// place holds another thing's middle, so that a click there finds that thing.
inline constexpr CabinetThing kCabinetFinds[] = {
    {"cabinet_hourglass", {300, 82, 116, 104}}, {"cabinet_shell", {850, 124, 70, 58}},
    {"cabinet_teacup", {360, 300, 104, 62}},    {"cabinet_compass", {640, 306, 52, 52}},
    {"cabinet_quill", {880, 466, 160, 80}},
};
inline constexpr CabinetThing kCabinetCandles[] = {
    {"cabinet_candle1", {520, 74, 30, 112}},
    {"cabinet_candle2", {980, 148, 86, 36}},
    {"cabinet_candle3", {800, 276, 60, 86}},
};
// On no list: a click on it changes nothing.
inline constexpr CabinetThing kCabinetVase{"cabinet_vase", {600, 426, 90, 116}};

// "rooms/study_cabinet.png", "rooms/cabinet_back.png", "rooms/<thing>.png" for every thing,
// "rooms/cabinet_front.png" (over the whole scene, in front of the things),
// "ui_img/ho_list_ground.png", "ui_img/minigame_close.png" with its "_over" form and
// "ui_img/items/icon_lantern_lg.png".
std::vector<Picture> DrawCabinetPictures();

}  // namespace sample
