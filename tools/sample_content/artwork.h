#pragma once

#include <string>
#include <vector>

#include "tools/sample_content/canvas.h"

// The sample game's pictures, drawn by code: night skies veiled in mist with embers rising,
// violet panels with gold edges. No picture holds text; the UI draws every word.
namespace sample {

// The reference screen the pictures are laid out for.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

struct Picture {
  std::string path;  // below the game folder, lower case, "/" separators
  Canvas canvas;
};

// The main menu's logo picture: the emblem (480 x 240) in the middle, with room for its glow.
constexpr int kLogoWidth = 480;
constexpr int kLogoHeight = 400;

// A popup panel's frame picture ("ui_img/panel_….png"), in its own pixels: the rounded corners
// leave the picture's corners clear within kPanelCornerReach of either edge, the thin inner gold
// line runs kPanelInnerLine in from every edge, and a gold diamond sits in each corner, reaching
// kPanelDiamondReach in from both edges. What lies on a panel keeps inside the inner line and
// clear of the diamonds.
constexpr int kPanelCornerReach = 24;
constexpr int kPanelInnerLine = 11;
constexpr int kPanelDiamondReach = 25;

// The menus' pictures (the "ui_img" and "distro" folders), packed into the archive.
std::vector<Picture> DrawMenuPictures();
// The cursors' sprite forms, 32 x 32 with their hot spots at kArrowHotSpot, kHandHotSpot and
// kTakeHotSpot: the arrow and the hand under the names of the framework's "normal" and "hand"
// cursors ("cursors/cursor_01.png", "cursors/cursor_04.png"), so that its default cursor is one
// the window has, and "cursors/take.png", the same hand shown over what can be taken or used.
std::vector<Picture> DrawCursorPictures();
constexpr int kArrowHotSpot[2] = {2, 2};
constexpr int kHandHotSpot[2] = {11, 2};
// The take cursor is the hand: it points with the same fingertip.
constexpr int kTakeHotSpot[2] = {11, 2};

// A popup's frame picture of that size, as the "ui_img/panel_….png" frames are drawn.
Canvas PopupFrame(int width, int height);

// A dark tablet with a thin gold edge and rounded corners, translucent at groundAlpha, so that
// what lies on it reads over any picture: the ground of the bar's slots and of text frames.
Canvas GoldEdgedTablet(int width, int height, float radius, float groundAlpha);

// Picture `frame` of the boot video: the game's emblem kindling in the dark.
Canvas DrawBootFrame(int frame, int frameCount, int width, int height);

}  // namespace sample
