/*
 * Draws the pictures of the balance puzzle: stand, beam, pan and weights as separate pieces, the
 * small scale for the study, and the reward's icon. The pieces take their sizes, and the stand's
 * post its height, from the places shared through the header, so that they fit together when the
 * game lays them over one another. Within a piece later shapes cover earlier ones.
 */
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

// The pan's rim, in its own pixels below the ring it hangs by, and the bowl under it.
constexpr float kScalesPanRim = 150.0f, kScalesPanDepth = 34.0f;

// The stand: a panel framing the scale, the post up to the beam's pivot, and the foot.
Canvas ScalesStand() {
  const ItemPlace& p = kScalesStandPlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 18); },
            Rgb(0x2A2030), Rgb(0x140E18), kDarkGold, 3.0f);
  // Converts the beam's middle from screen pixels to the stand's own by taking off the stand's
  // top, so the post still ends at the pivot when either place moves.
  const float pivot = static_cast<float>(kScalesBeamPlace.y + kScalesBeamPlace.height / 2 - p.y);
  const float foot = 440.0f;
  // Centred halfway between pivot and foot with half their distance as half height, the post spans
  // exactly from one to the other. The foot, drawn next, hides its lower end.
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, (pivot + foot) / 2, 12, (foot - pivot) / 2, 4); },
            kScalesWood, kScalesDarkWood, kBlack, 2.0f);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, foot, 120, 20, 8); }, kScalesWood,
            kScalesDarkWood, kBlack, 2.0f);
  return canvas;
}

// The beam, level, with a ring at each hanging point: the game turns it about its middle.
Canvas ScalesBeam() {
  const ItemPlace& p = kScalesBeamPlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  const float end = static_cast<float>(kScalesBeamEnd);
  // The end points lie one radius, 8 pixels, inside the picture, so the rounded tips just reach
  // its edges.
  FillShape(canvas, [=](float x, float y) { return CapsuleDistance(x, y, {8, h / 2}, {w - 8, h / 2}, 8); }, kPaleGold,
            kScalesDarkBrass, kBlack, 2.0f);
  // The second ring mirrors the first, which keeps both arms equally long about the pivot.
  for (const float cx : {end, w - end}) {
    // The absolute distance less 1 turns the circle's edge into a band: radius 4 gives a ring from
    // 3 to 5 pixels.
    canvas.Paint([=](float x, float y) { return Covered(kScalesDarkBrass, Coverage(std::abs(CircleDistance(x, y, cx, h / 2, 4)) - 1.0f)); });
  }
  // Drawn last so that the hub covers the beam at the point it turns about.
  FillShape(canvas, [=](float x, float y) { return CircleDistance(x, y, w / 2, h / 2, 16); }, kGold, kScalesDarkBrass, kBlack,
            2.0f);
  return canvas;
}

// A pan on its chains, which meet in the ring at its top's middle, where it hangs from the beam.
Canvas ScalesPan() {
  // One picture serves for the pans, sized by the first place, so the places need the same width
  // and height.
  const ItemPlace& p = kScalesPanPlaces[0];
  Canvas canvas(p.width, p.height);
  const float cx = static_cast<float>(p.width) / 2;
  canvas.Paint([=](float x, float y) {
    // The chains end 110 pixels to either side, 5 short of the bowl's corners at 115, so that the
    // bowl drawn afterwards covers their ends.
    const float chain = std::min(CapsuleDistance(x, y, {cx, 6}, {cx - 110, kScalesPanRim}, 1.5f),
                                 CapsuleDistance(x, y, {cx, 6}, {cx + 110, kScalesPanRim}, 1.5f));
    return Covered(kScalesBrass, Coverage(chain));
  });
  // The ring reaches from 2.5 to 4.5 pixels around y = 5, so its top at 0.5 stays just inside the
  // picture.
  canvas.Paint([=](float x, float y) { return Covered(kScalesBrass, Coverage(std::abs(CircleDistance(x, y, cx, 5, 3.5f)) - 1.0f)); });
  const std::vector<Point> bowl = {{cx - 115, kScalesPanRim}, {cx + 115, kScalesPanRim},
                                   {cx + 80, kScalesPanRim + kScalesPanDepth}, {cx - 80, kScalesPanRim + kScalesPanDepth}};
  FillShape(canvas, [&](float x, float y) { return PolygonDistance(x, y, bowl); }, kScalesBrass, kScalesDarkBrass, kBlack, 2.0f);
  return canvas;
}

// A brass weight with a knob, ringed once for each unit it weighs.
Canvas ScalesWeight(int units) {
  // As with the pan, the first place gives the size for each weight; only the rings differ.
  const ItemPlace& p = kScalesWeightPlaces[0];
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h * 0.62f, w * 0.4f, h * 0.36f, 8); },
            kPaleGold, kScalesDarkBrass, kBlack, 2.0f);
  FillShape(canvas, [=](float x, float y) { return CircleDistance(x, y, w / 2, h * 0.16f, 8); }, kPaleGold, kScalesDarkBrass,
            kBlack, 1.5f);
  for (int ring = 0; ring < units; ++ring) {
    // Rings run downwards 12 pixels apart, so three units put them at 0, 12 and 24 below the
    // first. They are narrower than the body (0.34 against 0.4 of the width to each side), which
    // keeps the outline unbroken.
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
  // Each side hangs from the beam's height, 22, by a single chain down to 70, where the bowl
  // begins. All of it is one picture, so this scale has no moving parts.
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
  // A band 5 pixels to each side of radius 13: the bow reaches from 8 to 18 around its centre and
  // leaves a hole.
  FillShape(item, [](float x, float y) { return std::abs(CircleDistance(x, y, 22, 36, 13)) - 5; }, kPaleGold, kScalesDarkBrass,
            kBlack, 1.5f);
  FillShape(item, [](float x, float y) {
    // The shaft starts at x = 30, exactly the hole's right edge (22 + 8), so it joins the bow
    // without crossing the hole. The two teeth begin above the shaft's lower edge at y = 40 and so
    // merge with it.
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
  pictures.push_back({"rooms/scales_pan.png", ScalesPan()});
  // The number in the file name is the weight in units and also the number of rings drawn.
  for (int units = 1; units <= 3; ++units) {
    pictures.push_back({"rooms/scales_weight" + std::to_string(units) + ".png", ScalesWeight(units)});
  }
  pictures.push_back({"ui_img/items/icon_brass_key_lg.png", BrassKeyIcon()});
  return pictures;
}

}  // namespace sample
