/*
 * Draws the signal board's pictures in code and builds the item names and paint colours that go
 * with them. The drawing helpers each fill a canvas of their own, and DrawSignalPictures pairs
 * those canvases with their file paths. The tables of the header steer it all: the lamp needs set
 * the lamp names and the colours on the tower's small board, while the pot colours set which pots,
 * icons and marks are drawn. Both go through SignalPaintColour, so a pot, its mark and the burning
 * lamp match exactly.
 */
#include "tools/sample_content/signal_artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kBoardIron = Rgb(0x3A3A44);
const Colour kBoardDarkIron = Rgb(0x1A1A20);
const Colour kPotClay = Rgb(0x9A6A4A);
const Colour kPotDarkClay = Rgb(0x4A2A1A);
const Colour kLampRim = Rgb(0xB0B0B8);

Canvas SignalBoard() {
  const ItemPlace& p = kSignalBoardPlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 16); },
            kBoardIron, kBoardDarkIron, kBlack, 4.0f);
  // The rivets along the edge.
  for (int i = 0; i < 8; ++i) {
    // Eight rivets leave seven gaps, so the first sits 30 pixels from the left edge and the last
    // 30 from the right: x = 30 and 770 on a board 800 wide.
    const float rx = 30.0f + i * (w - 60.0f) / 7.0f;
    for (const float ry : {20.0f, h - 20.0f}) {
      FillShape(canvas, [=](float x, float y) { return CircleDistance(x, y, rx, ry, 5); }, kLampRim, kBoardDarkIron,
                kBlack, 1.0f);
    }
  }
  return canvas;
}

// White glass in a grey rim: the game tints the whole picture, so the glass takes the colour.
Canvas SignalLamp() {
  Canvas canvas(100, 100);
  canvas.Paint([](float x, float y) {
    // The distance is negative inside the circle, so d + 3 centres the rim's stroke three pixels
    // within the glass's edge.
    const float d = CircleDistance(x, y, 50, 50, 48);
    return Covered(Mix(kWhite, kLampRim, StrokeCoverage(d + 3, 6)), Coverage(d));
  });
  return canvas;
}

Canvas SignalMark(const Colour& colour) {
  Canvas canvas(36, 36);
  // The corners stay a pixel inside the 36-pixel canvas, which leaves the edge room to fade.
  const std::vector<Point> diamond = {{18, 1}, {35, 18}, {18, 35}, {1, 18}};
  canvas.Paint([&](float x, float y) {
    const float d = PolygonDistance(x, y, diamond);
    return Covered(Mix(colour, kBlack, StrokeCoverage(d + 1, 1.5f)), Coverage(d));
  });
  return canvas;
}

// A clay pot brimming with its paint.
Canvas SignalPot(const Colour& paint, int width, int height) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h * 0.6f, w * 0.42f, h * 0.38f, w * 0.12f); },
            kPotClay, kPotDarkClay, kBlack, 2.0f);
  // Painted after the clay, to cover the pot's top edge: at height 110 the paint spans y 16.5 to
  // 36.3 and the clay starts at 24.2.
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h * 0.24f, w * 0.46f, h * 0.09f, h * 0.08f); },
            Mix(paint, kWhite, 0.25f), paint, Mix(paint, kBlack, 0.5f), 1.5f);
  return canvas;
}

// The board as it hangs in the tower: a small iron plate with three dark lamps.
// Whether the board's lamps stand unlit or burn in the colours they need.
enum class LampsLit { kNo, kYes };

Canvas TowerSignal(LampsLit lit) {
  const ItemPlace& p = kTowerSignalPlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 10); },
            kBoardIron, kBoardDarkIron, kBlack, 2.0f);
  for (int i = 0; i < kSignalCount; ++i) {
    // A quarter, half and three quarters across: 50, 100 and 150 on a plate 200 wide.
    const float cx = w * (0.25f + 0.25f * i);
    const Colour mark = SignalPaintColour(kSignalLampNeeds[i]);
    const bool burns = lit == LampsLit::kYes;
    FillShape(canvas, [=](float x, float y) { return CircleDistance(x, y, cx, h * 0.4f, 20); },
              burns ? mark : Rgb(0x8A8A90), burns ? Mix(mark, kBlack, 0.4f) : Rgb(0x4A4A50), kLampRim, 3.0f);
    // The mark is painted lit or not, so the unlit board already shows the colours needed.
    canvas.Paint([=](float x, float y) { return Covered(mark, Coverage(CircleDistance(x, y, cx, h * 0.78f, 6))); });
  }
  return canvas;
}

}  // namespace

// The number in the name counts from 1 but the index from 0: index 1 gives "signal_lamp2_blue".
// The index is not checked and must be below kSignalCount.
std::string SignalLampItem(int index) {
  return "signal_lamp" + std::to_string(index + 1) + "_" + kSignalLampNeeds[index];
}

std::string SignalPotItem(int index) { return std::string("signal_pot_") + kSignalPotColours[index]; }

// Any name but the three paints, a misspelt one included, gives white.
Colour SignalPaintColour(const std::string& name) {
  if (name == "red") return Rgb(0xFF0000);
  if (name == "green") return Rgb(0x00FF00);
  if (name == "blue") return Rgb(0x0000FF);
  return kWhite;
}

std::vector<Picture> DrawSignalPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/tower_signal.png", TowerSignal(LampsLit::kNo)});
  pictures.push_back({"rooms/tower_signal_done.png", TowerSignal(LampsLit::kYes)});
  pictures.push_back({"rooms/signal_board.png", SignalBoard()});
  pictures.push_back({"rooms/signal_lamp.png", SignalLamp()});
  // The marks are drawn per pot colour, which covers every lamp because both tables hold the same
  // three colours.
  for (const char* colour : kSignalPotColours) {
    const Colour paint = SignalPaintColour(colour);
    // The first pot's size serves all three, since their places differ only in x.
    const ItemPlace& pot = kSignalPotPlaces[0];
    pictures.push_back({std::string("rooms/signal_pot_") + colour + ".png", SignalPot(paint, pot.width, pot.height)});
    // The pot's shape scales with its canvas, so the icon is the same drawing at half of 90 by
    // 110; only the outlines keep their width.
    pictures.push_back({std::string("ui_img/items/icon_signal_pot_") + colour + "_sm.png", SignalPot(paint, 45, 55)});
    pictures.push_back({std::string("rooms/signal_mark_") + colour + ".png", SignalMark(paint)});
  }
  return pictures;
}

}  // namespace sample
