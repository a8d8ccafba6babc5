#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/artwork.h"
#include "tools/sample_content/room_artwork.h"

// The pictures of the study's bead board and of the node infection played on it: the board
// standing in the study, the board seen close with its seven sockets on a groove, the beads in
// their three colours, the three levers, the thread that joins beads of one colour and the amber
// bead the puzzle gives as its reward.
namespace sample {

// The board on the study's floor by the cabinet, which opens the puzzle.
constexpr ItemPlace kStudyBeadBoardPlace{1020, 490, 240, 160};
// The board over the study, the beads' row across it and the levers below it, each lever's
// count of pulls left to its right.
constexpr ItemPlace kBeadBoardPlace{283, 100, 800, 440};
constexpr int kBeadCount = 7;
constexpr int kBeadRowY = 250;
constexpr int kFirstBeadX = 383;
constexpr int kBeadSpacing = 100;
constexpr int kBeadSize = 56;
// The bead on node uid (from 1), its centre in pixels of the reference screen.
int BeadCentreX(int uid);
constexpr int kBeadColours = 3;
// The bead of a value: "rooms/bead<value>.png".
Colour BeadColour(int value);
constexpr int kLeverCount = 3;
constexpr ItemPlace kBeadLeverPlaces[kLeverCount] = {{413, 380, 80, 110}, {633, 380, 80, 110}, {853, 380, 80, 110}};
constexpr ItemPlace kBeadCountPlaces[kLeverCount] = {{497, 410, 60, 40}, {717, 410, 60, 40}, {937, 410, 60, 40}};
// The thread's picture, and the colour of its middle.
constexpr int kThreadWidth = 16;
Colour ThreadColour();

// "rooms/study_bead_board.png", "rooms/bead_board.png", the beads, the levers,
// "rooms/bead_thread.png" and "ui_img/items/icon_amber_bead_lg.png".
std::vector<Picture> DrawBeadPictures();

}  // namespace sample
