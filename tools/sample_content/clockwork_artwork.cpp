/*
 * Paints the closed box, the open plate, the dials and one lever, each on its own canvas, and
 * returns them with their paths. Shapes are distances, negative inside, and later shapes cover
 * earlier ones, so the order of calls within a picture is its layering. The plate's notches and
 * the dials' hands read the same angle table, and the plate converts places to its own pixels, so
 * that the separate pictures line up over it.
 */
#include "tools/sample_content/clockwork_artwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kClockworkIron = Rgb(0x34343E);
const Colour kClockworkDarkIron = Rgb(0x16161C);
const Colour kClockworkFace = Rgb(0xEDE4CC);
const Colour kClockworkHand = Rgb(0x2A1A0A);
const Colour kClockworkBrass = Rgb(0xC8A040);
const Colour kClockworkDarkBrass = Rgb(0x6A4E14);

// A cog's outline: a disc with square teeth round it.
float ClockworkCogDistance(float x, float y, float cx, float cy, float radius, int teeth) {
  const float dx = x - cx, dy = y - cy;
  const float angle = std::atan2(dy, dx);
  // The cosine is positive for half of each tooth's share of the circle, so teeth and gaps are
  // equally wide. With radius 26 the rim steps between 26 and 29.64; the step is abrupt, so this
  // is no true distance beside a tooth's flank.
  const float tooth = std::cos(angle * static_cast<float>(teeth)) > 0.0f ? radius * 0.14f : 0.0f;
  return std::sqrt(dx * dx + dy * dy) - (radius + tooth);
}

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
const Colour kClockworkNotchBrass = Rgb(0xF0D070);

Canvas ClockworkPlate() {
  const ItemPlace& p = kClockworkPlatePlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 14); },
            kClockworkIron, kClockworkDarkIron, kBlack, 4.0f);
  // Cogs showing behind the dials and a slot for each lever.
  for (int i = 0; i < 4; ++i) {
    const float cx = 112.0f + i * 125.0f;
    FillShape(canvas, [=](float x, float y) { return ClockworkCogDistance(x, y, cx, 50, 26, 10); }, kClockworkDarkBrass,
              Rgb(0x3A2A0A), kBlack, 1.5f);
  }
  // The clue to the end: beside each dial a brass notch points at the dial's centre from where its
  // hand belongs, as the strongbox's plate shows its combination.
  for (int dial = 0; dial < kClockworkDialCount; ++dial) {
    const Point centre = ClockworkDialCentreOnPlate(dial);
    const float radians = kClockworkDialHands[dial] * kDegreesToRadians;
    // y grows downwards, hence the negated cosine: 0 degrees points up, 90 points right.
    const float sx = std::sin(radians), cy = -std::cos(radians);
    // Goes `radius` out along the hand's direction and `aside` at right angles to it. For the
    // first dial, centre (100, 130) and hand 0, the tip is (100, 79) and the base corners are
    // (108, 68) and (92, 68). The tip's 51 keeps it just outside the dial picture, which reaches
    // 50 from the centre and would cover it.
    const auto along = [&](float radius, float aside) {
      return Point{centre.x + sx * radius - cy * aside, centre.y + cy * radius + sx * aside};
    };
    const std::vector<Point> notch = {along(kClockworkNotchTip, 0.0f), along(kClockworkNotchBase, kClockworkNotchHalfWidth),
                                      along(kClockworkNotchBase, -kClockworkNotchHalfWidth)};
    FillShape(canvas, [=](float x, float y) { return PolygonDistance(x, y, notch); }, kClockworkNotchBrass,
              kClockworkBrass, kBlack, 1.5f);
  }
  for (const ItemPlace& lever : kClockworkLeverPlaces) {
    // Only x follows the lever's place, giving 170, 350 and 530. The slot's fixed span, y 280 to
    // 420, matches the levers' present places, so moving them up or down needs a change here too.
    const float cx = static_cast<float>(lever.x - p.x) + lever.width / 2.0f;
    canvas.Paint([=](float x, float y) {
      return Covered(kBlack, Coverage(RoundedBoxDistance(x, y, cx, 350, 10, 70, 5)));
    });
  }
  return canvas;
}

Canvas ClockworkDial(float hand) {
  // The size must match kClockworkDialPlaces; the centre, radius and hand length below are fixed
  // for 100 x 100.
  Canvas canvas(100, 100);
  FillShape(canvas, [](float x, float y) { return CircleDistance(x, y, 50, 50, 47); }, kClockworkFace, Rgb(0xB8AC90), kClockworkDarkIron,
            4.0f);
  const float radians = hand * 3.14159265f / 180.0f;
  const Point tip{50 + 34 * std::sin(radians), 50 - 34 * std::cos(radians)};
  canvas.Paint([=](float x, float y) {
    return Covered(kClockworkHand, Coverage(std::min(CapsuleDistance(x, y, {50, 50}, tip, 4), CircleDistance(x, y, 50, 50, 7))));
  });
  return canvas;
}

// A brass lever standing up from its slot, its round knob on top.
Canvas ClockworkLever() {
  // The three levers share one size, so the first one's place serves for all.
  const ItemPlace& p = kClockworkLeverPlaces[0];
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h * 0.6f, 7, h * 0.36f, 3); },
            kClockworkBrass, kClockworkDarkBrass, kBlack, 1.5f);
  // The knob reaches down to y 42 and the shaft starts at 33.6, so the knob comes second to hide
  // the shaft's end.
  FillShape(canvas, [=](float x, float y) { return CircleDistance(x, y, w / 2, 22, 20); }, Rgb(0xB01C2C), Rgb(0x4A0A10),
            kBlack, 2.0f);
  return canvas;
}

// The closed clockwork box in the tower, a keyhole in its front.
Canvas TowerClockwork() {
  const ItemPlace& p = kTowerClockworkPlace;
  Canvas canvas(p.width, p.height);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 8); },
            kClockworkIron, kClockworkDarkIron, kBlack, 2.0f);
  FillShape(canvas, [=](float x, float y) { return ClockworkCogDistance(x, y, w * 0.3f, h * 0.42f, 24, 9); }, kClockworkBrass,
            kClockworkDarkBrass, kBlack, 1.5f);
  FillShape(canvas, [=](float x, float y) { return ClockworkCogDistance(x, y, w * 0.66f, h * 0.5f, 18, 8); }, kClockworkBrass,
            kClockworkDarkBrass, kBlack, 1.5f);
  canvas.Paint([=](float x, float y) {
    return Covered(kBlack, Coverage(std::min(CircleDistance(x, y, w / 2, h * 0.8f, 6),
                                             RoundedBoxDistance(x, y, w / 2, h * 0.86f, 2, 8, 1))));
  });
  return canvas;
}

}  // namespace

// `dial` counts from 0 and is not range-checked. The first dial gives 383 - 333 + 50 = 100 across
// and 160 - 80 + 50 = 130 down.
Point ClockworkDialCentreOnPlate(int dial) {
  const ItemPlace& place = kClockworkDialPlaces[dial];
  return {static_cast<float>(place.x - kClockworkPlatePlace.x) + place.width / 2.0f,
          static_cast<float>(place.y - kClockworkPlatePlace.y) + place.height / 2.0f};
}

std::vector<Picture> DrawClockworkPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/tower_clockwork.png", TowerClockwork()});
  pictures.push_back({"rooms/clockwork_plate.png", ClockworkPlate()});
  for (int dial = 0; dial < kClockworkDialCount; ++dial) {
    pictures.push_back({"rooms/clockwork_dial" + std::to_string(dial + 1) + ".png", ClockworkDial(kClockworkDialHands[dial])});
  }
  pictures.push_back({"rooms/clockwork_lever.png", ClockworkLever()});
  return pictures;
}

}  // namespace sample
