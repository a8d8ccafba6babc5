#include "tools/sample_content/scales_artwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kScalesBrass = Rgb(0xC8A040);
const Colour kScalesDarkBrass = Rgb(0x6A4E14);
const Colour kScalesWood = Rgb(0x4A2E1A);
const Colour kScalesDarkWood = Rgb(0x24140A);

// The pans' rims, in the stand's own pixels: under the left and the right three places.
constexpr float kScalesPanLeft = 150.0f, kScalesPanRight = 450.0f, kScalesPanTop = 312.0f;

float ScalesPanDistance(float x, float y, float cx) {
  const std::vector<Point> bowl = {{cx - 115, kScalesPanTop}, {cx + 115, kScalesPanTop}, {cx + 80, kScalesPanTop + 34}, {cx - 80, kScalesPanTop + 34}};
  return PolygonDistance(x, y, bowl);
}

Canvas ScalesStand() {
  const ItemPlace& p = kScalesStandPlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 18); },
            Rgb(0x2A2030), Rgb(0x140E18), kDarkGold, 3.0f);
  // The post from the foot to the beam's pivot, and the foot.
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, 250, 12, 170, 4); }, kScalesWood,
            kScalesDarkWood, kBlack, 2.0f);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, 440, 120, 20, 8); }, kScalesWood,
            kScalesDarkWood, kBlack, 2.0f);
  // The chains from the beam's ends down to the pans, and the pans.
  for (const float cx : {kScalesPanLeft, kScalesPanRight}) {
    canvas.Paint([=](float x, float y) {
      const float chain = std::min(CapsuleDistance(x, y, {cx, 80}, {cx - 110, kScalesPanTop}, 1.5f),
                                   CapsuleDistance(x, y, {cx, 80}, {cx + 110, kScalesPanTop}, 1.5f));
      return Covered(kScalesBrass, Coverage(chain));
    });
    FillShape(canvas, [=](float x, float y) { return ScalesPanDistance(x, y, cx); }, kScalesBrass, kScalesDarkBrass, kBlack, 2.0f);
  }
  return canvas;
}

// The beam, level: the game turns it about its middle.
Canvas ScalesBeam() {
  const ItemPlace& p = kScalesBeamPlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return CapsuleDistance(x, y, {12, h / 2}, {w - 12, h / 2}, 8); }, kPaleGold,
            kScalesDarkBrass, kBlack, 2.0f);
  FillShape(canvas, [=](float x, float y) { return CircleDistance(x, y, w / 2, h / 2, 16); }, kGold, kScalesDarkBrass, kBlack,
            2.0f);
  return canvas;
}

// A brass weight with a knob, ringed once for each unit it weighs.
Canvas ScalesWeight(int units) {
  const ItemPlace& p = kScalesWeightPlaces[0];
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h * 0.62f, w * 0.4f, h * 0.36f, 8); },
            kPaleGold, kScalesDarkBrass, kBlack, 2.0f);
  FillShape(canvas, [=](float x, float y) { return CircleDistance(x, y, w / 2, h * 0.16f, 8); }, kPaleGold, kScalesDarkBrass,
            kBlack, 1.5f);
  for (int ring = 0; ring < units; ++ring) {
    const float ry = h * 0.44f + ring * 12.0f;
    canvas.Paint([=](float x, float y) {
      return Covered(kScalesDarkBrass, Coverage(RoundedBoxDistance(x, y, w / 2, ry, w * 0.34f, 2, 1)));
    });
  }
  return canvas;
}

// The scale as it stands on the desk: a small post, beam and pans.
Canvas StudyScales() {
  const ItemPlace& p = kStudyScalesPlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h * 0.55f, 4, h * 0.4f, 2); }, kScalesBrass,
            kScalesDarkBrass, kBlack, 1.0f);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h - 8, 30, 6, 3); }, kScalesBrass,
            kScalesDarkBrass, kBlack, 1.0f);
  FillShape(canvas, [=](float x, float y) { return CapsuleDistance(x, y, {10, 22}, {w - 10, 22}, 3); }, kPaleGold,
            kScalesDarkBrass, kBlack, 1.0f);
  for (const float cx : {18.0f, w - 18.0f}) {
    canvas.Paint([=](float x, float y) { return Covered(kScalesBrass, Coverage(CapsuleDistance(x, y, {cx, 22}, {cx, 70}, 0.8f))); });
    const std::vector<Point> bowl = {{cx - 17, 70}, {cx + 17, 70}, {cx + 11, 80}, {cx - 11, 80}};
    FillShape(canvas, [&](float x, float y) { return PolygonDistance(x, y, bowl); }, kScalesBrass, kScalesDarkBrass, kBlack, 1.0f);
  }
  return canvas;
}

// The reward: a brass key with a round bow.
Canvas BrassKeyIcon() {
  Canvas item(72, 72);
  FillShape(item, [](float x, float y) { return std::abs(CircleDistance(x, y, 22, 36, 13)) - 5; }, kPaleGold, kScalesDarkBrass,
            kBlack, 1.5f);
  FillShape(item, [](float x, float y) {
    return std::min({RoundedBoxDistance(x, y, 48, 36, 18, 4, 1), RoundedBoxDistance(x, y, 58, 44, 3, 6, 1),
                     RoundedBoxDistance(x, y, 50, 44, 3, 5, 1)});
  }, kPaleGold, kScalesDarkBrass, kBlack, 1.5f);
  return InventoryIcon(item);
}

}  // namespace

std::vector<Picture> DrawScalesPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/study_scales.png", StudyScales()});
  pictures.push_back({"rooms/scales_stand.png", ScalesStand()});
  pictures.push_back({"rooms/scales_beam.png", ScalesBeam()});
  for (int units = 1; units <= 3; ++units) {
    pictures.push_back({"rooms/scales_weight" + std::to_string(units) + ".png", ScalesWeight(units)});
  }
  pictures.push_back({"ui_img/items/icon_brass_key_lg.png", BrassKeyIcon()});
  return pictures;
}

}  // namespace sample
