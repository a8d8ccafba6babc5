#include "tools/sample_content/tapestry_artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kSkyHigh = Rgb(0x1E3A78);
const Colour kSkyLow = Rgb(0x6A8AC8);
const Colour kSun = Rgb(0xD8402A);
const Colour kHillFar = Rgb(0x3A7A4A);
const Colour kHillNear = Rgb(0x1E5030);
const Colour kTrunk = Rgb(0x4A2A18);
const Colour kCrown = Rgb(0x7AA83A);
const Colour kRiver = Rgb(0x9AC8E8);
const Colour kLoomWood = Rgb(0x7A4A26);
const Colour kLoomDarkWood = Rgb(0x3A200E);
const Colour kRod = Rgb(0x5A3418);

constexpr float kWovenSize = static_cast<float>(kTapestryTileSize * kTapestryTileColumns);

// The woven picture at a point of its 432 pixels square: a sky over two hills, a red sun high on
// the left, a tree on the right and a river winding down to the front, every part different so
// that each square shows which way up it belongs. The threads cross as a fine weave.
Colour WovenShade(float x, float y) {
  const float s = kWovenSize;
  Colour colour = Mix(kSkyHigh, kSkyLow, y / s);
  colour = Mix(colour, kSun, Coverage(CircleDistance(x, y, s * 0.24f, s * 0.22f, s * 0.1f)));
  const float farHill = y - (s * 0.55f - s * 0.12f * std::sin(x / s * kPi * 1.3f + 0.4f));
  colour = Mix(colour, kHillFar, Coverage(-farHill));
  const float nearHill = y - (s * 0.72f - s * 0.08f * std::cos(x / s * kPi * 2.0f));
  colour = Mix(colour, kHillNear, Coverage(-nearHill));
  const float riverX = s * 0.45f + s * 0.12f * std::sin(y / s * kPi * 3.0f);
  const float river = std::fabs(x - riverX) - (y - s * 0.55f) * 0.18f;
  if (y > s * 0.55f) colour = Mix(colour, kRiver, Coverage(river));
  colour = Mix(colour, kTrunk, Coverage(RoundedBoxDistance(x, y, s * 0.78f, s * 0.55f, s * 0.025f, s * 0.16f, 2.0f)));
  colour = Mix(colour, kCrown, Coverage(CircleDistance(x, y, s * 0.78f, s * 0.36f, s * 0.12f)));
  const float weave = 0.08f * ((static_cast<int>(x) + static_cast<int>(y)) % 4 < 2 ? 1.0f : -1.0f);
  return Mix(colour, weave > 0 ? kWhite : kBlack, std::fabs(weave));
}

// One square of the woven picture as its own picture; finished, bound in gold along its edges.
Canvas TapestryTile(int index, bool finished) {
  Canvas canvas(kTapestryTileSize, kTapestryTileSize);
  const float left = static_cast<float>(index % kTapestryTileColumns * kTapestryTileSize);
  const float top = static_cast<float>(index / kTapestryTileColumns * kTapestryTileSize);
  canvas.Paint([left, top](float x, float y) { return WovenShade(left + x, top + y); });
  if (finished) {
    const float half = kTapestryTileSize * 0.5f;
    canvas.Paint([half](float x, float y) {
      const float inner = RoundedBoxDistance(x, y, half, half, half - kTapestryBinding, half - kTapestryBinding, 0.0f);
      return Covered(TapestryBindingColour(), Coverage(-inner));
    });
  }
  return canvas;
}

// The order the hall's tapestry hangs in: every square away from its place; and set right.
constexpr int kHangingOrder[kTapestryTileCount] = {4, 8, 0, 6, 2, 7, 1, 5, 3};
constexpr int kSetRightOrder[kTapestryTileCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

// The tapestry as it hangs in the hall: a rod with its cords, the weave below it in squares in
// the order given, a fringe at the foot.
Canvas HallTapestry(const int (&order)[kTapestryTileCount]) {
  const float w = static_cast<float>(kHallTapestryPlace.width);
  const float h = static_cast<float>(kHallTapestryPlace.height);
  Canvas canvas(kHallTapestryPlace.width, kHallTapestryPlace.height);
  const float cloth = w - 16.0f, left = (w - cloth) * 0.5f, top = 24.0f;
  const float cell = cloth / kTapestryTileColumns, scale = kTapestryTileSize / cell;
  canvas.Paint([=, &order](float x, float y) {
    const float inside = RoundedBoxDistance(x, y, w * 0.5f, top + cloth * 0.5f, cloth * 0.5f, cloth * 0.5f, 0.0f);
    if (inside > 1.0f) return Colour{};
    const int column = std::clamp(static_cast<int>((x - left) / cell), 0, kTapestryTileColumns - 1);
    const int row = std::clamp(static_cast<int>((y - top) / cell), 0, kTapestryTileColumns - 1);
    const int source = order[row * kTapestryTileColumns + column];
    const float sx = (x - left - column * cell) * scale + source % kTapestryTileColumns * kTapestryTileSize;
    const float sy = (y - top - row * cell) * scale + source / kTapestryTileColumns * kTapestryTileSize;
    return Covered(WovenShade(sx, sy), Coverage(inside));
  });
  // The fringe: short threads hanging from the foot.
  canvas.Paint([=](float x, float y) {
    const float thread = std::fabs(std::fmod(x - left, 6.0f) - 3.0f) - 1.0f;
    const bool below = y > top + cloth && y < h - 4.0f && x > left && x < left + cloth;
    return Covered(Rgb(0xB89A60), below ? Coverage(thread) : 0.0f);
  });
  FillShape(canvas, [=](float x, float y) { return CapsuleDistance(x, y, {6, top - 6}, {w - 6, top - 6}, 6); }, kRod,
            kLoomDarkWood, Rgb(0x1A0E06), 1.5f);
  canvas.Paint([=](float x, float y) {
    const float cord = std::min(CapsuleDistance(x, y, {w * 0.2f, top - 6}, {w * 0.5f, 3}, 1.2f),
                                CapsuleDistance(x, y, {w * 0.8f, top - 6}, {w * 0.5f, 3}, 1.2f));
    return Covered(Rgb(0xB89A60), Coverage(cord));
  });
  return canvas;
}

// The loom the puzzle is set in: a wooden frame round a dark backing the squares lie on.
Canvas LoomFrame() {
  const float w = static_cast<float>(kLoomPlace.width), h = static_cast<float>(kLoomPlace.height);
  Canvas canvas(kLoomPlace.width, kLoomPlace.height);
  const float opening = kWovenSize * 0.5f + 4.0f;
  canvas.Paint([=](float x, float y) {
    const float outer = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 10);
    const float inner = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, opening, opening, 0);
    const float grain = Fractal(x / 90.0f, y / 9.0f, 3, 211);
    const Colour wood = Mix(kLoomDarkWood, kLoomWood, 0.35f + 0.6f * grain);
    return Covered(Mix(wood, Rgb(0x140C08), Coverage(inner)), Coverage(outer));
  });
  canvas.Paint([=](float x, float y) {
    return Covered(kDarkGold, StrokeCoverage(RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, opening, opening, 0), 2.0f));
  });
  return canvas;
}

// The shuttle: a boat-shaped piece of polished wood with its bobbin of red thread.
Canvas LoomShuttleIcon() {
  Canvas canvas(kIconSize, kIconSize);
  const float c = kIconSize * 0.5f;
  FillShape(canvas, [c](float x, float y) {
    return std::max(CircleDistance(x, y, c, c - 60, 76), CircleDistance(x, y, c, c + 60, 76));
  }, Rgb(0xC88A4A), Rgb(0x7A4A26), Rgb(0x3A200E), 2.0f);
  FillShape(canvas, [c](float x, float y) { return RoundedBoxDistance(x, y, c, c, 16, 6, 3); }, kSun,
            Rgb(0x8A2014), Rgb(0x4A1008), 1.0f);
  return canvas;
}

}  // namespace

ItemPlace TapestryTilePlace(int index) {
  return ItemPlace{kTapestryLeft + index % kTapestryTileColumns * kTapestryTileSize,
                   kTapestryTop + index / kTapestryTileColumns * kTapestryTileSize, kTapestryTileSize,
                   kTapestryTileSize};
}

std::string TapestryTileName(int index) {
  char name[32];
  std::snprintf(name, sizeof(name), "tapestry_tile_%03d", index + 1);
  return name;
}

Colour TapestryBindingColour() { return kGold; }

std::vector<Picture> DrawTapestryPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/hall_tapestry.png", HallTapestry(kHangingOrder)});
  pictures.push_back({"rooms/hall_tapestry_done.png", HallTapestry(kSetRightOrder)});
  pictures.push_back({"rooms/tapestry_loom.png", LoomFrame()});
  for (int i = 0; i < kTapestryTileCount; ++i) {
    pictures.push_back({"rooms/" + TapestryTileName(i) + ".png", TapestryTile(i, false)});
    pictures.push_back({"rooms/" + TapestryTileName(i) + kTapestryDoneSuffix + ".png", TapestryTile(i, true)});
  }
  pictures.push_back({"ui_img/items/icon_loom_shuttle_lg.png", LoomShuttleIcon()});
  return pictures;
}

}  // namespace sample
