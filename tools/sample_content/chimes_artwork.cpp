#include "tools/sample_content/chimes_artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kChimeBeamWood = Rgb(0x6A4424);
const Colour kChimeBeamDarkWood = Rgb(0x2E1A0C);
const Colour kChimeCord = Rgb(0xC8B080);

// A chime: a cord from the top to a brass tube whose middle runs the length of the picture, lit
// from the left; glowing, the tube is pale gold and a warm halo stands round it.
Canvas ChimeTube(int index, bool glowing) {
  const ItemPlace& place = kChimePlaces[index];
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
  Canvas canvas(place.width, place.height);
  const float c = w * 0.5f, top = 40.0f, half = 18.0f;
  const Colour middle = glowing ? ChimeGlowColour() : ChimeColour();
  if (glowing) {
    canvas.Paint([=](float x, float y) {
      const float d = RoundedBoxDistance(x, y, c, (top + h) * 0.5f, half, (h - top) * 0.5f - 4, half);
      return Covered(WithAlpha(Rgb(0xFFE890), 0.6f), Clamp01(1.0f - std::max(d, 0.0f) / 30.0f));
    });
  }
  canvas.Paint([=](float x, float y) {
    const float cord = CapsuleDistance(x, y, {c, 0}, {c, top}, 1.5f);
    return Covered(kChimeCord, Coverage(cord));
  });
  canvas.Paint([=](float x, float y) {
    const float tube = RoundedBoxDistance(x, y, c, (top + h) * 0.5f - 2, half, (h - top) * 0.5f - 8, 4);
    const float across = (x - c) / half;
    const Colour shade = Mix(Mix(middle, kWhite, 0.35f * Clamp01(-across)), Mix(middle, kBlack, 0.45f), Clamp01(across));
    return Covered(Mix(shade, kDarkGold, StrokeCoverage(tube + 1, 1.5f)), Coverage(tube));
  });
  return canvas;
}

// The board behind the chimes: dark wood within a lighter rim and a thin gold line, opaque, so
// that nothing of the tower shows between the chimes.
Canvas ChimesBack() {
  const float w = static_cast<float>(kChimesBackPlace.width), h = static_cast<float>(kChimesBackPlace.height);
  Canvas canvas(kChimesBackPlace.width, kChimesBackPlace.height);
  const float rim = 24.0f;
  canvas.Paint([=](float x, float y) {
    const float outer = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 24);
    const float inner = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - rim, h * 0.5f - rim, 12);
    const float grain = Fractal(x / 80.0f, y / 10.0f, 3, 591);
    const Colour frame = Mix(kChimeBeamDarkWood, kChimeBeamWood, 0.35f + 0.5f * grain);
    const Colour board = Mix(Rgb(0x1E140E), Rgb(0x2C2018), grain);
    return Covered(Mix(frame, board, Coverage(inner)), Coverage(outer));
  });
  canvas.Paint([=](float x, float y) {
    const float inner = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - rim, h * 0.5f - rim, 12);
    return Covered(kDarkGold, 0.8f * StrokeCoverage(inner, 2.0f));
  });
  return canvas;
}

Canvas ChimeBeam() {
  const float w = static_cast<float>(kChimesBeamPlace.width), h = static_cast<float>(kChimesBeamPlace.height);
  Canvas canvas(kChimesBeamPlace.width, kChimesBeamPlace.height);
  canvas.Paint([=](float x, float y) {
    const float d = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 6);
    const float grain = Fractal(x / 90.0f, y / 8.0f, 3, 577);
    return Covered(Mix(Mix(kChimeBeamDarkWood, kChimeBeamWood, 0.3f + 0.6f * grain), kBlack, StrokeCoverage(d + 2, 2.0f)), Coverage(d));
  });
  return canvas;
}

// The chimes as they hang in the tower: a short beam and four small tubes before a dark board
// that fills their place, so that a click anywhere on it opens them.
Canvas TowerChimesPicture() {
  const float w = static_cast<float>(kTowerChimesPlace.width), h = static_cast<float>(kTowerChimesPlace.height);
  Canvas canvas(kTowerChimesPlace.width, kTowerChimesPlace.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 8); },
            Rgb(0x2A1E16), Rgb(0x1A120C), kChimeBeamDarkWood, 2.0f);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w * 0.5f, 12, w * 0.5f - 4, 8, 4); }, kChimeBeamWood,
            kChimeBeamDarkWood, kBlack, 1.5f);
  for (int i = 0; i < kChimeCount; ++i) {
    const float cx = 40.0f + i * 40.0f, length = 110.0f - i * 16.0f;
    canvas.Paint([=](float x, float y) { return Covered(kChimeCord, Coverage(CapsuleDistance(x, y, {cx, 20}, {cx, 30}, 1.0f))); });
    FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, cx, 30 + length * 0.5f, 7, length * 0.5f, 3); },
              Mix(ChimeColour(), kWhite, 0.3f), ChimeColour(), kDarkGold, 1.2f);
  }
  return canvas;
}

}  // namespace

std::string ChimeName(int index) { return "chime_" + std::to_string(index + 1); }

Colour ChimeColour() { return Rgb(0xA07830); }

Colour ChimeGlowColour() { return Rgb(0xFFF0A0); }

std::vector<Picture> DrawChimesPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/tower_chimes.png", TowerChimesPicture()});
  pictures.push_back({"rooms/chimes_back.png", ChimesBack()});
  pictures.push_back({"rooms/chimes_beam.png", ChimeBeam()});
  for (int i = 0; i < kChimeCount; ++i) {
    pictures.push_back({"rooms/" + ChimeName(i) + ".png", ChimeTube(i, false)});
    pictures.push_back({"rooms/" + ChimeName(i) + kChimeGlowSuffix + ".png", ChimeTube(i, true)});
  }
  return pictures;
}

}  // namespace sample
