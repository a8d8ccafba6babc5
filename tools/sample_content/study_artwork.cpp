#include "tools/sample_content/study_artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kTankWood = Rgb(0x4A2A16);
const Colour kBrass = Rgb(0xC89A40);
const Colour kDeepWater = Rgb(0x0E3A4A);
const Colour kShallowWater = Rgb(0x2A7A86);
const Colour kSand = Rgb(0xB89A62);
const Colour kWeed = Rgb(0x2E7A3A);
const Colour kFishOrange = Rgb(0xF08A24);
const Colour kLeather = Rgb(0x5A2A1A);
const Colour kMapParchment = Rgb(0xD8C08A);
const Colour kMapInk = Rgb(0x6A4A2A);
const Colour kMarkRed = Rgb(0xC01818);
const Colour kPetal = Rgb(0xB04AA0);

float GlassDistance(float x, float y) {
  const ItemPlace& glass = kAquariumGlass;
  return RoundedBoxDistance(x, y, glass.x + glass.width / 2.0f, glass.y + glass.height / 2.0f, glass.width / 2.0f,
                            glass.height / 2.0f, 4.0f);
}

// The tank's inside at its place: water darkening with depth, sand, weed and two stones. The
// water is a little translucent so that the water picture behind it tints it.
Canvas AquariumInside() {
  const ItemPlace& place = kAquariumPlace;
  Canvas canvas(place.width, place.height);
  const float h = static_cast<float>(place.height);
  canvas.Paint([&](float x, float y) {
    const float caustic = Fractal(x / 18.0f, y / 10.0f, 3, 91);
    Colour water = Mix(kShallowWater, kDeepWater, y / h);
    water = Mix(water, kPaleGold, 0.12f * std::max(0.0f, caustic - 0.55f) * 4.0f * (1.0f - y / h));
    const float ground = h - 34.0f + 6.0f * std::sin(x / 37.0f);
    if (y >= ground) return Mix(kSand, kDarkGold, 0.4f * Fractal(x / 6.0f, y / 6.0f, 2, 93));
    return WithAlpha(water, 0.85f);
  });
  for (float stem : {60.0f, 92.0f, 230.0f, 252.0f}) {
    canvas.Paint([&](float x, float y) {
      const float sway = stem + 7.0f * std::sin(y / 14.0f + stem);
      const float d = std::fabs(x - sway) - 3.0f * (y / h);
      return Covered(Mix(kWeed, kBlack, 0.3f * (1.0f - y / h)), Coverage(std::max(d, 90.0f - y)));
    });
  }
  canvas.Paint([&](float x, float y) {
    const float d = std::min(RoundedBoxDistance(x, y, 150, h - 36, 22, 12, 10), RoundedBoxDistance(x, y, 182, h - 32, 12, 8, 7));
    return Covered(Mix(Rgb(0x6A6A70), kBlack, 0.3f * (y - (h - 48)) / 24.0f), Coverage(d));
  });
  return canvas;
}

// Deep water with the light playing on it, a tile of the pattern the water behind the tank
// repeats.
Canvas WaterTile() {
  Canvas canvas(342, 192);
  canvas.Paint([](float x, float y) {
    const float light = Fractal(x / 20.0f, y / 12.0f, 4, 97);
    return Mix(kDeepWater, kShallowWater, 0.3f + 0.5f * light);
  });
  return canvas;
}

// The water behind the tank at its place: the tile repeated mirrored from the screen's top-left
// corner, one pixel a pixel, as the study has always shown it there. Only this much of it shows,
// so the water's capture is this item rather than a picture over the whole screen, and the ripple
// mesh draws only where it can show.
Canvas AquariumBackwater() {
  const Canvas tile = WaterTile();
  const ItemPlace& place = kAquariumBackwater;
  Canvas canvas(place.width, place.height);
  const auto mirrored = [](int screen, int side) { return ((-screen - 1) % side + side) % side; };
  // The tile is opaque: each pixel takes its texel whole.
  canvas.Paint([&](float x, float y) {
    return tile.At(mirrored(place.x + static_cast<int>(x), tile.Width()),
                   mirrored(place.y + static_cast<int>(y), tile.Height()));
  });
  return canvas;
}

// A goldfish seen from the side, facing right; its tail bent one way at rest and the other while
// it swims.
Canvas Fish(bool swimming) {
  Canvas canvas(kFishWidth, kFishHeight);
  const float cy = kFishHeight / 2.0f;
  const float bend = swimming ? 4.0f : -3.0f;
  canvas.Paint([&](float x, float y) {
    const std::vector<Point> tail = {{2, cy - 9 + bend}, {14, cy}, {2, cy + 9 + bend}};
    const float body = CircleDistance((x - 25.0f) * 0.62f, y, 0.0f, cy, 6.5f);
    const float d = std::min(body, PolygonDistance(x, y, tail));
    return Covered(Mix(kFishOrange, Rgb(0xFFD070), Clamp01((cy - y) / 12.0f)), Coverage(d));
  });
  canvas.Paint([&](float x, float y) { return Covered(kBlack, Coverage(CircleDistance(x, y, 33, cy - 2, 1.8f))); });
  return canvas;
}

// Rows of handwriting: short ink strokes of varied length along ruled lines.
void DrawWriting(Canvas& canvas, float left, float right, float top, float bottom, uint32_t seed) {
  Scatter scatter(seed);
  for (float line = top; line <= bottom; line += 11.0f) {
    float x = left;
    while (x < right - 8.0f) {
      const float word = std::min(6.0f + 14.0f * scatter.Next(), right - x);
      const Point a{x, line}, b{x + word, line};
      canvas.Paint([&](float px, float py) { return Covered(kInk, 0.8f * Coverage(CapsuleDistance(px, py, a, b, 1.2f))); },
                   Area{static_cast<int>(a.x) - 2, static_cast<int>(line) - 3, static_cast<int>(b.x) + 3,
                        static_cast<int>(line) + 4});
      x += word + 4.0f;
    }
  }
}

// A pressed violet: five petals round a golden eye on a thin stem with two leaves.
void DrawPressedFlower(Canvas& canvas, const ItemPlace& at) {
  const float cx = at.x + at.width / 2.0f, cy = at.y + 20.0f;
  canvas.Paint([&](float x, float y) {
    const float stem = CapsuleDistance(x, y, {cx, cy + 6}, {cx - 4, static_cast<float>(at.y + at.height - 4)}, 1.3f);
    const float leaf = std::min(CircleDistance((x - cx + 9) * 0.5f, y, 0, cy + 30, 4.0f),
                                CircleDistance((x - cx - 6) * 0.5f, y, 0, cy + 40, 4.0f));
    return Covered(kWeed, Coverage(std::min(stem, leaf)));
  });
  for (int petal = 0; petal < 5; ++petal) {
    const float angle = 2.0f * kPi * petal / 5.0f;
    const float px = cx + 10.0f * std::cos(angle), py = cy + 10.0f * std::sin(angle);
    canvas.Paint([&](float x, float y) { return Covered(FlowerColour(), Coverage(CircleDistance(x, y, px, py, 8.0f))); });
  }
  canvas.Paint([&](float x, float y) { return Covered(kGold, Coverage(CircleDistance(x, y, cx, cy, 4.0f))); });
}

// A small ink sketch of the tower on its hill, for the last page.
void DrawTowerSketch(Canvas& canvas, float cx, float base) {
  canvas.Paint([&](float x, float y) {
    const float tower = RoundedBoxDistance(x, y, cx, base - 30, 9, 30, 1);
    const float roof = PolygonDistance(x, y, {{cx - 13, base - 60}, {cx, base - 80}, {cx + 13, base - 60}});
    const float hill = CircleDistance(x, y, cx, base + 40, 45);
    return Covered(kInk, 0.9f * StrokeCoverage(std::min({tower, roof, hill}), 1.5f));
  });
}

Canvas WallMap() {
  const ItemPlace& place = kWallMapPlace;
  Canvas canvas(place.width, place.height);
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 3);
    const float coast = Fractal(x / 40.0f, y / 40.0f, 4, 101);
    Colour paper = Mix(kMapParchment, kDarkGold, 0.25f * Fractal(x / 25.0f, y / 25.0f, 2, 103));
    paper = Mix(paper, Rgb(0x8AA0A0), coast < 0.45f ? 0.35f : 0.0f);
    paper = Mix(paper, kMapInk, std::fabs(coast - 0.45f) < 0.012f ? 0.8f : 0.0f);
    paper = Mix(paper, kMapInk, StrokeCoverage(d + 6.0f, 1.5f));
    return Covered(Mix(paper, kTankWood, StrokeCoverage(d + 1.5f, 3.0f)), Coverage(d));
  });
  return canvas;
}

Canvas MapMark() {
  const float s = static_cast<float>(kMapMarkPlace.width);
  Canvas canvas(kMapMarkPlace.width, kMapMarkPlace.height);
  canvas.Paint([&](float x, float y) {
    const float cross = std::min(CapsuleDistance(x, y, {6, 6}, {s - 6, s - 6}, 3.0f),
                                 CapsuleDistance(x, y, {s - 6, 6}, {6, s - 6}, 3.0f));
    return Covered(MapMarkColour(), Coverage(cross));
  });
  return canvas;
}

// The magnifier's brass ring round a clear lens with a glint on it, and the lens's round mask.
constexpr float kLensRadius = 54.0f;
Canvas MagnifierFrame() {
  const float c = kMagnifierPlace.width / 2.0f;
  Canvas canvas(kMagnifierPlace.width, kMagnifierPlace.height);
  canvas.Paint([&](float x, float y) {
    const float d = CircleDistance(x, y, c, c, kLensRadius + 3.0f);
    return Covered(Mix(kBrass, kDarkGold, Clamp01((y - 10.0f) / 100.0f)), StrokeCoverage(d, 6.0f));
  });
  canvas.AddLight([&](float x, float y) {
    return Covered(kWhite, 0.25f * StrokeCoverage(CircleDistance(x, y, c - 12, c - 12, 30.0f), 3.0f) *
                               Clamp01((c - 10.0f - x) / 30.0f) * Clamp01((c - 10.0f - y) / 30.0f));
  });
  return canvas;
}

Canvas MagnifierMask() {
  const float c = kMagnifierPlace.width / 2.0f;
  Canvas canvas(kMagnifierPlace.width, kMagnifierPlace.height);
  canvas.Paint([&](float x, float y) { return Covered(kWhite, Coverage(CircleDistance(x, y, c, c, kLensRadius))); });
  return canvas;
}

// The ledger's page picture: page counted from 1; flowerTaken draws the flower page without it.
Canvas LedgerPage(int page, bool flowerTaken) {
  const ItemPlace& place = kLedgerPlace;
  Canvas canvas(place.width, place.height);
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
  // The open ledger: leather boards, two pages meeting at the spine, the pages' tint changing
  // a little from page to page as the paper ages.
  const Colour paper = Mix(kPaper, kPaleGold, 0.15f * page);
  canvas.Paint([&](float x, float y) {
    const float board = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 5);
    const float leaf = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 7, h / 2 - 7, 2);
    const float spine = std::fabs(x - w / 2);
    Colour colour = Mix(paper, Mix(paper, kDarkGold, 0.5f), Clamp01(1.0f - spine / 14.0f));
    colour = Mix(kLeather, colour, Coverage(leaf));
    return Covered(colour, Coverage(board));
  });
  DrawWriting(canvas, 16, w / 2 - 10, 18, h - 22, 200 + page);
  if (page == kFlowerPage) {
    if (flowerTaken) {
      // Where the flower lay, a faint stain stays.
      canvas.Paint([&](float x, float y) {
        return Covered(kDarkGold, 0.15f * Coverage(CircleDistance(x, y, kFlowerOnPage.x + kFlowerOnPage.width / 2.0f,
                                                                    kFlowerOnPage.y + 24.0f, 20.0f)));
      });
    } else {
      DrawPressedFlower(canvas, kFlowerOnPage);
    }
  } else if (page == kLedgerPages) {
    DrawTowerSketch(canvas, w * 0.75f, h - 30);
  } else {
    DrawWriting(canvas, w / 2 + 10, w - 16, 18, h - 22, 300 + page);
  }
  return canvas;
}

std::string LedgerPagePath(int page, bool taken) {
  char name[64];
  std::snprintf(name, sizeof(name), "rooms/ledger_page%.3d%s.png", page, taken ? "_empty" : "");
  return name;
}

}  // namespace

Colour MapMarkColour() { return kMarkRed; }
Colour FlowerColour() { return kPetal; }

Canvas WithAquariumWindow(const Canvas& studyBack) {
  Canvas canvas(studyBack.Width(), studyBack.Height());
  canvas.Paint([&](float x, float y) {
    const Colour wall = studyBack.At(static_cast<int>(x), static_cast<int>(y));
    return WithAlpha(wall, wall.a * (1.0f - Coverage(GlassDistance(x, y))));
  });
  const ItemPlace& place = kAquariumPlace;
  const float cx = place.x + place.width / 2.0f, cy = place.y + place.height / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float outer = RoundedBoxDistance(x, y, cx, cy, place.width / 2.0f, place.height / 2.0f, 6.0f);
    const float frame = std::max(outer, -GlassDistance(x, y));
    const Colour wood = Mix(kTankWood, kBlack, 0.3f * Fractal(x / 8.0f, y / 30.0f, 2, 95));
    return Covered(Mix(wood, kBrass, StrokeCoverage(GlassDistance(x, y) - 2.0f, 2.0f)), Coverage(frame));
  },
               Area{place.x - 2, place.y - 2, place.x + place.width + 2, place.y + place.height + 2});
  return canvas;
}

std::vector<Picture> DrawStudyPictures() {
  std::vector<Picture> pictures;
  const auto add = [&pictures](const std::string& path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  add("rooms/aquarium_inside.png", AquariumInside());
  add("rooms/aquarium_backwater.png", AquariumBackwater());
  add("rooms/fish_rest.png", Fish(false));
  add("rooms/fish_swim.png", Fish(true));
  for (int page = 1; page <= kLedgerPages; ++page) add(LedgerPagePath(page, false), LedgerPage(page, false));
  add(LedgerPagePath(kFlowerPage, true), LedgerPage(kFlowerPage, true));
  add("rooms/wall_map.png", WallMap());
  add("rooms/map_mark.png", MapMark());
  add("rooms/magnifier.png", MagnifierFrame());
  add("rooms/magnifier_mask.png", MagnifierMask());
  return pictures;
}

}  // namespace sample
