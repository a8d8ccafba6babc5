#pragma once

#include <functional>
#include <vector>

#include "tools/sample_content/artwork.h"

// The pictures of the sample game's rooms, drawn by code: the hall and the study behind it, the
// items lying in them (each on a transparent ground around its own outline, so that clicks land
// only on the item), their inventory icons, the room frame, the hint and glint effects and the
// in-game bar's buttons.
namespace sample {

// Where an item of a room lies, in pixels of the reference screen: the room files and the
// pictures are made from the same numbers.
struct ItemPlace {
  int x;
  int y;
  int width;
  int height;
};

constexpr ItemPlace kCoinPlace{300, 560, 64, 64};
constexpr ItemPlace kAmuletPlaces[3] = {{520, 540, 72, 72}, {880, 470, 72, 72}, {1100, 560, 72, 72}};
constexpr ItemPlace kKeyPlace{170, 440, 104, 52};
constexpr ItemPlace kBoxPlace{600, 470, 170, 130};
constexpr ItemPlace kLeverPlace{1176, 308, 112, 112};
// The lever turns about the middle of its place. Its knob lies this many pixels left of and above
// that pivot; turned a quarter round (anticlockwise on screen, by dragging the knob down) it lies
// as far left of and below it.
constexpr int kLeverKnobOffset = 31;
constexpr ItemPlace kStudyDoorPlace{960, 150, 180, 330};
constexpr ItemPlace kHallDoorPlace{90, 170, 180, 330};
// The top of the study's desk, drawn in the study's back picture: the letter appears on it. The
// top is seen from above and in front, a band narrower at the back than at the front edge; the
// rectangle bounds it.
constexpr ItemPlace kDeskTopPlace{640, 404, 340, 96};
// The inventory icons' size.
constexpr int kIconSize = 96;

// A shape filled with a colour that runs from top to bottom of the canvas, with a darker outline
// of the given width inside its edge.
void FillShape(Canvas& canvas, const std::function<float(float, float)>& distance, const Colour& top,
               const Colour& bottom, const Colour& outline, float outlineWidth);
// An inventory icon (kIconSize square): the item's own picture centred on a faint round glow.
Canvas InventoryIcon(const Canvas& item);
// The bar's hint button ("ui_img/hud_hint.png", 80 x 80; the moused-over one when over is set):
// a lamp on an ember face, which the companion covers once it has joined.
Canvas HintButtonFace(bool over);

// Below the archive: "rooms/…" (layers and items), "ui_img/items/…" (icons), "frames/…",
// "fx/…" and the in-game bar's "ui_img/hud_…".
std::vector<Picture> DrawRoomPictures();

// The colour at the middle of the amulet's inventory icon: the smoke test compares a slot's
// pixels with it.
Colour AmuletIconCentre();
// The plain colour of the desk's top.
Colour DeskTopColour();

}  // namespace sample
