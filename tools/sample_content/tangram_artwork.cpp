/*
 * Draws the pictures of the puzzle box, its tray, the tangram's shapes and the brooch pixel by
 * pixel. The helpers fill a canvas with paints that turn the distance to a shape into coverage,
 * negative distances lying inside it. Later paints lie over earlier ones, so their order decides
 * what shows. DrawTangramPictures runs the helpers and pairs their canvases with file names.
 * Shapes and silhouette share kTangramCell, which keeps them fitting each other.
 */
#include "tools/sample_content/tangram_artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kBoxWood = Rgb(0x7A4A26);
const Colour kBoxDarkWood = Rgb(0x3A200E);
const Colour kTrayFelt = Rgb(0x3A2E4A);
const Colour kTrayDarkFelt = Rgb(0x221A2E);

// The shapes' corners are cut by half a pixel's ramp, so that the masks leave them clear.
Canvas TangramSquare() {
  Canvas canvas(kTangramCell, kTangramCell);
  const float half = kTangramCell / 2.0f;
  canvas.Paint([=](float x, float y) {
    return Covered(TangramShapeColour(), Coverage(RoundedBoxDistance(x, y, half, half, half - 0.5f, half - 0.5f, 3)));
  });
  return canvas;
}

Canvas TangramTriangle() {
  Canvas canvas(kTangramCell, kTangramCell);
  const float s = static_cast<float>(kTangramCell);
  // The right angle is at the bottom left: as drawn this is the roof's right half, and a quarter
  // turn gives the left.
  const std::vector<Point> corners = {{0.5f, 0.5f}, {s - 0.5f, s - 0.5f}, {0.5f, s - 0.5f}};
  canvas.Paint([&](float x, float y) { return Covered(TangramShapeColour(), Coverage(PolygonDistance(x, y, corners))); });
  return canvas;
}

// The house: the roof's two triangles meet at the top middle over three rows of two squares.
Canvas TangramSilhouette() {
  const ItemPlace& p = kTangramSilhouettePlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height), c = kTangramCell;
  // With a cell of 64 the eaves lie at y = 64 and the foot at 256, leaving 192 pixels for the
  // three rows.
  const std::vector<Point> house = {{0, c}, {w * 0.5f, 0}, {w, c}, {w, h}, {0, h}};
  canvas.Paint([&](float x, float y) {
    const float d = PolygonDistance(x, y, house);
    // The outline is centred one pixel inside the edge, as the outer coverage would cut a line
    // centred on it.
    return Covered(Mix(TangramSilhouetteColour(), kDarkGold, StrokeCoverage(d + 1, 1.5f)), Coverage(d));
  });
  return canvas;
}

Canvas TangramTray() {
  const ItemPlace& p = kTangramTrayPlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  canvas.Paint([=](float x, float y) {
    const float d = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 18);
    // Felt up to d = -16, wood from d = -14 outwards, an even blend at -15: a rim about 14 pixels
    // wide.
    const float rim = Clamp01((d + 16.0f) / 2.0f);
    const Colour felt = Mix(kTrayDarkFelt, kTrayFelt, 0.5f + 0.5f * Fractal(x / 50.0f, y / 50.0f, 3, 331));
    // Dividing x by 90 but y by 7 stretches the noise sideways into wood grain.
    const Colour wood = Mix(kBoxDarkWood, kBoxWood, Fractal(x / 90.0f, y / 7.0f, 3, 45));
    return Covered(Mix(felt, wood, rim), Coverage(d));
  });
  return canvas;
}

// The box in the study: a wooden chest with a lid inlaid with a gold triangle and square.
Canvas StudyPuzzleBox() {
  const ItemPlace& p = kStudyPuzzleBoxPlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h / 2 + 8, w / 2 - 2, h / 2 - 10, 6); },
            kBoxWood, kBoxDarkWood, kBlack, 2.0f);
  // The lid spans y 2 to 30 and the body starts at 18, so the lid must be painted second to cover
  // the body's top.
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, 16, w / 2 - 1, 14, 6); },
            Mix(kBoxWood, kWhite, 0.15f), kBoxWood, kBlack, 2.0f);
  const std::vector<Point> inlay = {{w / 2 - 30, 26}, {w / 2 - 6, 6}, {w / 2 - 6, 26}};
  canvas.Paint([&](float x, float y) { return Covered(kGold, Coverage(PolygonDistance(x, y, inlay))); });
  canvas.Paint([=](float x, float y) { return Covered(kGold, Coverage(RoundedBoxDistance(x, y, w / 2 + 14, 16, 9, 9, 1))); });
  return canvas;
}

// The reward: a gold brooch set with a violet stone.
Canvas BroochIcon() {
  Canvas item(72, 72);
  item.Paint([](float x, float y) {
    const float d = CircleDistance(x, y, 36, 36, 30);
    return Covered(Mix(kGold, kDarkGold, StrokeCoverage(d + 2, 3)), Coverage(d));
  });
  item.Paint([](float x, float y) {
    const float d = CircleDistance(x, y, 36, 36, 15);
    // The shade runs along x + y from 60 to 100, light at the upper left; the stone's centre gets
    // (72 - 60) / 40 = 0.3.
    return Covered(Mix(Rgb(0xB070E0), Rgb(0x4A1A70), Clamp01((x + y - 60) / 40)), Coverage(d));
  });
  return InventoryIcon(item);
}

}  // namespace

Colour TangramShapeColour() { return kWhite; }

Colour TangramSilhouetteColour() { return Rgb(0x140E1C); }

std::vector<Picture> DrawTangramPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/study_puzzle_box.png", StudyPuzzleBox()});
  pictures.push_back({"rooms/tangram_tray.png", TangramTray()});
  pictures.push_back({"tangram/square.png", TangramSquare()});
  pictures.push_back({"tangram/triangle.png", TangramTriangle()});
  pictures.push_back({"tangram/box_silhouette.png", TangramSilhouette()});
  pictures.push_back({"ui_img/items/icon_brooch_lg.png", BroochIcon()});
  return pictures;
}

}  // namespace sample
