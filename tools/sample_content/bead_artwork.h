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
// Each lever and the bead whose node it floods share a mark: an enamelled sign on the lever's
// plate, and the same sign inlaid in the board below that bead's socket (lever 1 a blue
// triangle, 2 a violet square, 3 a white diamond). The levers' nodes, in lever order, as the
// item list binds them.
constexpr int kLeverTargets[kLeverCount] = {6, 7, 4};
// The mark's centre on a lever's picture, how far below a bead's centre it lies on the board,
// and its size.
constexpr int kLeverMarkX = 64;
constexpr int kLeverMarkY = 18;
constexpr int kBeadMarkDrop = 48;
constexpr float kMarkRadius = 9.0f;
// The enamel of the lever's mark, from 1.
Colour LeverMarkColour(int lever);
// The thread's picture, and the colour of its middle.
constexpr int kThreadWidth = 16;
Colour ThreadColour();

// "rooms/study_bead_board.png", "rooms/bead_board.png", the beads, the levers,
// "rooms/bead_thread.png" and "ui_img/items/icon_amber_bead_lg.png".
std::vector<Picture> DrawBeadPictures();

}  // namespace sample
