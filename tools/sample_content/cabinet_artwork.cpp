#include "tools/sample_content/cabinet_artwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kCabinetWood = Rgb(0x5A2E1A);
const Colour kCabinetDarkWood = Rgb(0x2A140A);
const Colour kCabinetOutline = Rgb(0x1A0C06);
const Colour kCabinetGlass = Rgb(0x9AC8D8);
const Colour kCabinetBrass = Rgb(0xC89A3A);
const Colour kCabinetPorcelain = Rgb(0xF2F0EA);
const Colour kCabinetWax = Rgb(0xF4E6C0);
// The height of each of the scene's three shelves, from the top of its back picture.
constexpr float kCabinetShelfStep = 180.0f;

// The flame on a candle's wick at (cx, top): a warm glow and the flame's teardrop.
void DrawCandleFlame(Canvas& canvas, float cx, float top) {
  canvas.AddLight([&](float x, float y) {
    const float d = std::hypot(x - cx, (y - top + 8) * 0.8f);
    return WithAlpha(kEmber, 0.6f * std::exp(-d * d / 60.0f));
  });
  const std::vector<Point> flame = {{cx - 5, top + 2}, {cx, top - 14}, {cx + 5, top + 2}};
  canvas.Paint([&](float x, float y) {
    const float d = std::min(PolygonDistance(x, y, flame), CircleDistance(x, y, cx, top, 5));
    return Covered(Mix(kPaleGold, kEmber, Clamp01((top + 4 - y) / 18.0f)), Coverage(d));
  });
}

// A candle standing in a small brass dish, its flame burning when lit; the picture's height sets
// its length.
enum class Flame { kLit, kOut };
Canvas Candle(int width, int height, Flame flame) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float top = 22.0f, dish = h - 6.0f;
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, w / 2, (top + dish) / 2, 9, (dish - top) / 2, 3); },
            kCabinetWax, Mix(kCabinetWax, kDarkGold, 0.3f), Rgb(0x8A7040), 1.5f);
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, w / 2, dish, w / 2 - 1, 4, 3); },
            kPaleGold, kCabinetBrass, Rgb(0x5A3A10), 1.5f);
  canvas.Paint([&](float x, float y) { return Covered(kBlack, Coverage(CapsuleDistance(x, y, {w / 2, top - 5}, {w / 2, top}, 1.0f))); });
  if (flame == Flame::kLit) DrawCandleFlame(canvas, w / 2, top - 6);
  return canvas;
}

// An hourglass: two glass bulbs between dark wooden plates, sand in the lower bulb.
Canvas Hourglass(int width, int height) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float c = w / 2;
  const std::vector<Point> bulbs = {{c - 22, 12}, {c + 22, 12}, {c + 4, h / 2}, {c + 22, h - 12},
                                    {c - 22, h - 12}, {c - 4, h / 2}};
  canvas.Paint([&](float x, float y) {
    const float d = PolygonDistance(x, y, bulbs);
    return Covered(Mix(WithAlpha(kCabinetGlass, 0.55f), kWhite, StrokeCoverage(d + 1, 2)), Coverage(d));
  });
  const std::vector<Point> sand = {{c - 16, h - 12}, {c, h - 34}, {c + 16, h - 12}};
  canvas.Paint([&](float x, float y) { return Covered(Rgb(0xE0B060), Coverage(PolygonDistance(x, y, sand))); });
  for (float plate : {6.0f, h - 6.0f}) {
    FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, c, plate, c - 2, 5, 2); },
              kCabinetWood, kCabinetDarkWood, kCabinetOutline, 1.5f);
  }
  return canvas;
}

// A scallop shell: ribs fanning from its hinge, in the violets of the cabinet's cloth.
Canvas Shell(int width, int height) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const Point hinge{w / 2, h - 4};
  const auto shape = [&](float x, float y) {
    const float fan = CircleDistance(x, y, hinge.x, hinge.y, std::min(h - 6, w / 2 - 2));
    return std::max(fan, y - hinge.y);
  };
  FillShape(canvas, shape, Rgb(0x6A4A86), Rgb(0x3A2454), Rgb(0x1A0C2A), 1.5f);
  canvas.Paint([&](float x, float y) {
    const float angle = std::atan2(hinge.y - y, x - hinge.x);
    const float rib = std::fabs(std::sin(angle * 7.0f));
    return Covered(Rgb(0x24123A), 0.7f * (rib < 0.12f ? 1.0f : 0.0f) * Coverage(shape(x, y) + 2));
  });
  return canvas;
}

// A teacup on its saucer, a ring of gold round its rim.
Canvas Teacup(int width, int height) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, w / 2, h - 6, w / 2 - 2, 4, 4); },
            kCabinetPorcelain, Rgb(0xB8B4A8), Rgb(0x5A5650), 1.5f);
  const auto cup = [&](float x, float y) {
    const float bowl = std::max(CircleDistance(x, y, w / 2, 8, h - 16), 8 - y);
    const float handle = std::fabs(CircleDistance(x, y, w / 2 + 34, 24, 11)) - 3.5f;
    return std::min(bowl, handle);
  };
  FillShape(canvas, cup, kCabinetPorcelain, Rgb(0xC8C4B8), Rgb(0x5A5650), 1.5f);
  canvas.Paint([&](float x, float y) {
    return Covered(kGold, std::fabs(y - 12) < 2.0f ? Coverage(cup(x, y) + 2) : 0.0f);
  });
  return canvas;
}

// A brass compass: its rose and needle under glass.
Canvas Compass(int width, int /*height*/) {
  Canvas canvas(width, width);
  const float c = width / 2.0f;
  FillShape(canvas, [&](float x, float y) { return CircleDistance(x, y, c, c, c - 2); }, kPaleGold, kCabinetBrass,
            Rgb(0x4A300A), 3.0f);
  canvas.Paint([&](float x, float y) { return Covered(kPaper, Coverage(CircleDistance(x, y, c, c, c - 9))); });
  const float needle = c - 11;
  const std::vector<Point> north = {{c - 4, c}, {c, c - needle}, {c + 4, c}};
  const std::vector<Point> south = {{c - 4, c}, {c, c + needle}, {c + 4, c}};
  canvas.Paint([&](float x, float y) { return Covered(kSeal, Coverage(PolygonDistance(x, y, north))); });
  canvas.Paint([&](float x, float y) { return Covered(kInk, Coverage(PolygonDistance(x, y, south))); });
  canvas.Paint([&](float x, float y) { return Covered(kDarkGold, Coverage(CircleDistance(x, y, c, c, 3))); });
  return canvas;
}

// A quill lying on its side, its nib to the left, its vane in the greys and violets of the
// cabinet's cloth.
Canvas Quill(int width, int height) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const Point nib{6, h / 2 + 3}, tip{w - 6, h / 2 - 3};
  const auto vane = [&](float x, float y) {
    const float along = ((x - nib.x) * (tip.x - nib.x) + (y - nib.y) * (tip.y - nib.y)) /
                        ((tip.x - nib.x) * (tip.x - nib.x) + (tip.y - nib.y) * (tip.y - nib.y));
    const float half = (h / 2 - 4) * std::sin(kPi * Clamp01((along - 0.25f) / 0.75f));
    return CapsuleDistance(x, y, nib, tip, 1.0f) - half;
  };
  FillShape(canvas, vane, Rgb(0x4E3E6A), Rgb(0x2E2044), Rgb(0x1C1430), 1.5f);
  canvas.Paint([&](float x, float y) { return Covered(Rgb(0x8A80A0), Coverage(CapsuleDistance(x, y, nib, tip, 1.0f))); });
  canvas.Paint([&](float x, float y) { return Covered(kInk, Coverage(CapsuleDistance(x, y, nib, {nib.x + 10, nib.y - 0.5f}, 1.5f))); });
  return canvas;
}

// A blue vase with a gold band: on no list, a lure for stray clicks.
Canvas Vase(int width, int height) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const auto shape = [&](float x, float y) {
    const float body = CircleDistance(x, y, w / 2, h * 0.62f, w / 2 - 4);
    const float neck = RoundedBoxDistance(x, y, w / 2, h * 0.2f, 13, h * 0.2f, 3);
    const float lip = RoundedBoxDistance(x, y, w / 2, 6, 20, 4, 3);
    return std::min({body, neck, lip});
  };
  FillShape(canvas, shape, Rgb(0x5A8AE0), Rgb(0x1A306A), Rgb(0x0A1430), 2.0f);
  canvas.Paint([&](float x, float y) {
    return Covered(kGold, std::fabs(y - h * 0.62f) < 4.0f ? Coverage(shape(x, y) + 2) : 0.0f);
  });
  return canvas;
}

// The cabinet as it stands in the study: a tall case of dark wood with a glass door over three
// shelves, a crest on top and short legs.
Canvas StudyCabinet() {
  Canvas canvas(kStudyCabinetPlace.width, kStudyCabinetPlace.height);
  const float w = static_cast<float>(kStudyCabinetPlace.width), h = static_cast<float>(kStudyCabinetPlace.height);
  const float top = 24.0f, bottom = h - 18.0f;
  for (float legX : {22.0f, w - 22.0f}) {
    FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, legX, h - 10, 8, 10, 2); },
              kCabinetWood, kCabinetDarkWood, kCabinetOutline, 1.5f);
  }
  const std::vector<Point> crest = {{20, top + 2}, {w / 2, 2}, {w - 20, top + 2}};
  FillShape(canvas, [&](float x, float y) { return PolygonDistance(x, y, crest); }, kCabinetWood, kCabinetDarkWood,
            kCabinetOutline, 2.0f);
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, w / 2, (top + bottom) / 2, w / 2 - 6, (bottom - top) / 2, 4); },
            kCabinetWood, kCabinetDarkWood, kCabinetOutline, 3.0f);
  // The glass door: the shelves and a few shapes seen through it, then a sheen.
  const float glassLeft = 24, glassRight = w - 24, glassTop = top + 18, glassBottom = bottom - 18;
  const auto glass = [&](float x, float y) {
    return RoundedBoxDistance(x, y, w / 2, (glassTop + glassBottom) / 2, (glassRight - glassLeft) / 2,
                              (glassBottom - glassTop) / 2, 3);
  };
  canvas.Paint([&](float x, float y) {
    const float shelf = std::fabs(std::fmod(y - glassTop, (glassBottom - glassTop) / 3.0f));
    Colour inside = Mix(Rgb(0x2A1A2A), Rgb(0x120810), (y - glassTop) / (glassBottom - glassTop));
    inside = Mix(inside, kCabinetWood, shelf < 4.0f ? 0.9f : 0.0f);
    return Covered(inside, Coverage(glass(x, y)));
  });
  Scatter scatter(29);
  for (int i = 0; i < 6; ++i) {
    const float shelfY = glassTop + (glassBottom - glassTop) / 3.0f * static_cast<float>(i / 2 + 1) - 2;
    const float cx = glassLeft + 30 + (glassRight - glassLeft - 60) * (i % 2 ? 0.75f : 0.2f) + 10 * scatter.Next();
    const Colour tint = Mix(kCabinetBrass, kCabinetPorcelain, scatter.Next());
    canvas.Paint([&](float x, float y) {
      return Covered(tint, 0.8f * Coverage(RoundedBoxDistance(x, y, cx, shelfY - 14, 10, 14, 5)));
    });
  }
  canvas.Paint([&](float x, float y) {
    const float streak = std::fabs((x - glassLeft) - (y - glassTop) * 0.5f - 40.0f);
    return Covered(kWhite, 0.18f * (streak < 12.0f ? 1.0f : 0.0f) * Coverage(glass(x, y)));
  });
  canvas.Paint([&](float x, float y) { return Covered(kGold, StrokeCoverage(glass(x, y), 3.0f)); });
  canvas.Paint([&](float x, float y) { return Covered(kCabinetBrass, Coverage(CircleDistance(x, y, glassRight - 10, h / 2, 5))); });
  return canvas;
}

// ---- the bric-a-brac on the shelves ----

// A shape painted within an area: its fill runs from the top colour at row y0 to the bottom one at
// row y1, with an outline of the width inside its edge.
void PaintShape(Canvas& canvas, Area area, const std::function<float(float, float)>& distance, const Colour& top,
                const Colour& bottom, float y0, float y1, const Colour& outline, float outlineWidth) {
  canvas.Paint(
      [&](float x, float y) {
        const float d = distance(x, y);
        const Colour fill = Mix(Mix(top, bottom, (y - y0) / std::max(1.0f, y1 - y0)), outline,
                                StrokeCoverage(d + outlineWidth / 2, outlineWidth));
        return Covered(fill, Coverage(d));
      },
      area);
}

Area Box(float left, float top, float right, float bottom) {
  return Area{static_cast<int>(left) - 2, static_cast<int>(top) - 2, static_cast<int>(right) + 3, static_cast<int>(bottom) + 3};
}

// A book standing on the floor row, its spine towards us, with gold bands.
void Book(Canvas& canvas, float left, float floor, float width, float height, const Colour& colour) {
  const float cx = left + width / 2, cy = floor - height / 2;
  const auto spine = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, width / 2, height / 2, 2); };
  PaintShape(canvas, Box(left, floor - height, left + width, floor), spine, Mix(colour, kWhite, 0.15f),
             Mix(colour, kBlack, 0.35f), floor - height, floor, kCabinetOutline, 1.5f);
  for (float band : {floor - height + 8, floor - 10}) {
    canvas.Paint([&](float x, float y) { return Covered(kGold, std::fabs(y - band) < 1.5f ? Coverage(spine(x, y) + 2) : 0.0f); },
                 Box(left, band - 3, left + width, band + 3));
  }
}

// A glass bottle with a cork: a body, a neck and a highlight down its left side.
void Bottle(Canvas& canvas, float cx, float floor, float width, float height, const Colour& glass) {
  const float body = height * 0.6f;
  const auto shape = [=](float x, float y) {
    return std::min(RoundedBoxDistance(x, y, cx, floor - body / 2, width / 2, body / 2, width * 0.3f),
                    RoundedBoxDistance(x, y, cx, floor - body - (height - body) / 2 + 4, width * 0.18f, (height - body) / 2, 2));
  };
  const Area area = Box(cx - width / 2, floor - height, cx + width / 2, floor);
  PaintShape(canvas, area, shape, WithAlpha(Mix(glass, kWhite, 0.2f), 0.8f), WithAlpha(Mix(glass, kBlack, 0.4f), 0.9f),
             floor - height, floor, Mix(glass, kBlack, 0.7f), 1.5f);
  canvas.Paint([&](float x, float y) { return Covered(Rgb(0x8A5A30), Coverage(RoundedBoxDistance(x, y, cx, floor - height + 3, width * 0.16f, 4, 1))); },
               area);
  canvas.Paint([&](float x, float y) {
    return Covered(WithAlpha(kWhite, 0.35f), Coverage(CapsuleDistance(x, y, {cx - width * 0.25f, floor - body + 8}, {cx - width * 0.25f, floor - 8}, 2)));
  }, area);
}

// A lidded jar.
void Jar(Canvas& canvas, float cx, float floor, float width, float height, const Colour& colour, const Colour& lid) {
  const Area area = Box(cx - width / 2, floor - height, cx + width / 2, floor);
  PaintShape(canvas, area, [=](float x, float y) { return RoundedBoxDistance(x, y, cx, floor - (height - 8) / 2, width / 2, (height - 8) / 2, 8); },
             Mix(colour, kWhite, 0.2f), Mix(colour, kBlack, 0.4f), floor - height, floor, kCabinetOutline, 1.5f);
  PaintShape(canvas, area, [=](float x, float y) { return RoundedBoxDistance(x, y, cx, floor - height + 5, width / 2 + 2, 5, 3); },
             Mix(lid, kWhite, 0.3f), Mix(lid, kBlack, 0.3f), floor - height, floor - height + 10, kCabinetOutline, 1.5f);
}

// A plate standing on its rim against the back.
void Plate(Canvas& canvas, float cx, float floor, float radius, const Colour& rim) {
  const float cy = floor - radius;
  const Area area = Around(cx, cy, radius + 2);
  PaintShape(canvas, area, [=](float x, float y) { return CircleDistance(x, y, cx, cy, radius); }, kCabinetPorcelain,
             Rgb(0xB8B4A8), cy - radius, cy + radius, Rgb(0x5A5650), 1.5f);
  canvas.Paint([&](float x, float y) { return Covered(rim, StrokeCoverage(CircleDistance(x, y, cx, cy, radius * 0.72f), 3.0f)); }, area);
}

// A small chest with a brass clasp.
void Chest(Canvas& canvas, float cx, float floor, float width, float height, const Colour& wood) {
  const Area area = Box(cx - width / 2, floor - height, cx + width / 2, floor);
  PaintShape(canvas, area, [=](float x, float y) { return RoundedBoxDistance(x, y, cx, floor - height / 2, width / 2, height / 2, 3); },
             Mix(wood, kWhite, 0.15f), Mix(wood, kBlack, 0.4f), floor - height, floor, kCabinetOutline, 2.0f);
  canvas.Paint([&](float x, float y) { return Covered(kCabinetBrass, Coverage(RoundedBoxDistance(x, y, cx, floor - height * 0.55f, 5, 7, 2))); }, area);
  canvas.Paint([&](float x, float y) { return Covered(kDarkGold, std::fabs(y - (floor - height * 0.7f)) < 1.5f ? Coverage(RoundedBoxDistance(x, y, cx, floor - height / 2, width / 2 - 2, height / 2, 3)) : 0.0f); }, area);
}

// A coin, or a brass button, lying flat: an ellipse with a rim.
void Coin(Canvas& canvas, float cx, float cy, float radius, const Colour& metal) {
  const Area area = Around(cx, cy, radius + 2);
  const auto shape = [=](float x, float y) { return CircleDistance(x, (y - cy) * 2.0f + cy, cx, cy, radius); };
  PaintShape(canvas, area, shape, Mix(metal, kWhite, 0.35f), Mix(metal, kBlack, 0.35f), cy - radius / 2, cy + radius / 2,
             Mix(metal, kBlack, 0.6f), 1.0f);
}

// A brass ring standing on edge, or a pocket watch's case: a round rim round a paler face.
void Ring(Canvas& canvas, float cx, float floor, float radius, const Colour& face) {
  const float cy = floor - radius;
  const Area area = Around(cx, cy, radius + 2);
  PaintShape(canvas, area, [=](float x, float y) { return CircleDistance(x, y, cx, cy, radius); }, kPaleGold, kCabinetBrass,
             cy - radius, cy + radius, Rgb(0x4A300A), 2.5f);
  canvas.Paint([&](float x, float y) { return Covered(face, Coverage(CircleDistance(x, y, cx, cy, radius * 0.7f))); }, area);
}

// A globe on a brass stand.
void Globe(Canvas& canvas, float cx, float floor, float radius) {
  const float cy = floor - radius - 12;
  const Area area = Box(cx - radius - 4, cy - radius - 4, cx + radius + 4, floor);
  PaintShape(canvas, area, [=](float x, float y) { return RoundedBoxDistance(x, y, cx, floor - 4, radius * 0.6f, 4, 2); },
             kPaleGold, kCabinetBrass, floor - 8, floor, Rgb(0x4A300A), 1.5f);
  canvas.Paint([&](float x, float y) {
    const float land = Fractal(x / 9.0f, y / 9.0f, 2, 71);
    const Colour sea = Mix(Rgb(0x3A6A8A), Rgb(0x1A3A5A), (y - cy + radius) / (2 * radius));
    return Covered(Mix(sea, Rgb(0x8A7A40), land > 0.55f ? 0.8f : 0.0f), Coverage(CircleDistance(x, y, cx, cy, radius)));
  }, area);
  canvas.Paint([&](float x, float y) { return Covered(kCabinetBrass, StrokeCoverage(CircleDistance(x, y, cx, cy, radius + 3), 2.0f)); }, area);
}

// A key lying from one point to another: its shank, its bit at the far end and its bow.
void Key(Canvas& canvas, Point bow, Point tip, const Colour& metal) {
  const Area area = Box(std::min(bow.x, tip.x) - 8, std::min(bow.y, tip.y) - 8, std::max(bow.x, tip.x) + 8, std::max(bow.y, tip.y) + 8);
  const auto shape = [=](float x, float y) {
    const float shank = CapsuleDistance(x, y, bow, tip, 1.8f);
    const float ring = std::fabs(CircleDistance(x, y, bow.x, bow.y, 5)) - 1.8f;
    const float bit = RoundedBoxDistance(x, y, tip.x - 3, tip.y + 4, 3, 4, 1);
    return std::min({shank, ring, bit});
  };
  PaintShape(canvas, area, shape, Mix(metal, kWhite, 0.3f), Mix(metal, kBlack, 0.3f), area.top, area.bottom,
             Mix(metal, kBlack, 0.6f), 1.0f);
}

// A rolled scroll lying along the floor row.
void Scroll(Canvas& canvas, float left, float right, float floor, float radius) {
  const float cy = floor - radius;
  const Area area = Box(left, cy - radius, right, floor);
  PaintShape(canvas, area, [=](float x, float y) { return RoundedBoxDistance(x, y, (left + right) / 2, cy, (right - left) / 2, radius, radius * 0.5f); },
             kPaper, Mix(kPaper, kInk, 0.35f), cy - radius, floor, Mix(kPaper, kInk, 0.7f), 1.5f);
  canvas.Paint([&](float x, float y) { return Covered(kSeal, std::fabs(x - (left + right) / 2) < 2.5f ? Coverage(CircleDistance(x, y, x, cy, radius)) : 0.0f); }, area);
}

// A feather standing up out of a jar: a look-alike of the quill, pale and upright.
void Feather(Canvas& canvas, float cx, float floor, float height) {
  const Point base{cx, floor - 10}, tip{cx + 10, floor - height};
  const Area area = Box(cx - 14, floor - height - 4, cx + 24, floor);
  const auto vane = [=](float x, float y) {
    const float along = Clamp01((base.y - y) / (base.y - tip.y));
    return CapsuleDistance(x, y, base, tip, 1.0f) - 8.0f * std::sin(kPi * Clamp01((along - 0.2f) / 0.8f));
  };
  PaintShape(canvas, area, vane, kWhite, Rgb(0xC8C4B8), tip.y, base.y, Rgb(0x6A6660), 1.5f);
}

// Beads and buttons strewn along a floor row.
void Strew(Canvas& canvas, float left, float right, float floor, uint32_t seed) {
  Scatter scatter(seed);
  const Colour colours[] = {kSeal, kCabinetBrass, Rgb(0x3A8A5A), kCabinetPorcelain, Rgb(0x5A3A8A), kGold};
  for (float x = left; x < right; x += 18.0f + 30.0f * scatter.Next()) {
    const Colour colour = colours[static_cast<int>(scatter.Next() * 5.99f)];
    Coin(canvas, x, floor - 3 - 3 * scatter.Next(), 3.0f + 3.0f * scatter.Next(), colour);
  }
}

// The shelves' floors, in the back's rows.
constexpr float kTopFloor = kCabinetShelfStep - 16.0f;
constexpr float kMiddleFloor = 2.0f * kCabinetShelfStep - 16.0f;
constexpr float kBottomFloor = 3.0f * kCabinetShelfStep - 16.0f;

const Colour kBookColours[] = {Rgb(0x6A1A1A), Rgb(0x1A3A5A), Rgb(0x2A4A1A), Rgb(0x5A3A1A), Rgb(0x3A1A4A), Rgb(0x7A5A2A)};

// A row of books from the left edge, each a little different.
void Books(Canvas& canvas, float left, float floor, int count, uint32_t seed) {
  Scatter scatter(seed);
  for (int i = 0; i < count; ++i) {
    const float width = 12.0f + 10.0f * scatter.Next(), height = 70.0f + 70.0f * scatter.Next();
    Book(canvas, left, floor, width, std::min(height, kCabinetShelfStep - 30.0f), kBookColours[static_cast<int>(scatter.Next() * 5.99f)]);
    left += width + 1.0f;
  }
}

// The bric-a-brac the things to find lie among, in the back's pixels: books, bottles and jars,
// porcelain plates near the teacup, brass rings, coins and keys near the compass, pale bottles near
// the candles, a feather near the quill.
void DrawBricABrac(Canvas& canvas) {
  const Colour greenGlass = Rgb(0x3A7A4A), brownGlass = Rgb(0x7A4A1A), blueGlass = Rgb(0x3A5A9A);
  // The top shelf: the hourglass, a candle, the shell and a candle lying down.
  Books(canvas, 38.0f, kTopFloor, 3, 11);
  Bottle(canvas, 205.0f, kTopFloor, 30.0f, 120.0f, greenGlass);
  Jar(canvas, 252.0f, kTopFloor, 40.0f, 64.0f, Rgb(0x8A5A3A), kCabinetBrass);
  Bottle(canvas, 335.0f, kTopFloor, 18.0f, 104.0f, kCabinetWax);
  Plate(canvas, 396.0f, kTopFloor, 40.0f, kSeal);
  Chest(canvas, 480.0f, kTopFloor, 62.0f, 48.0f, Rgb(0x6A3A1A));
  Books(canvas, 520.0f, kTopFloor, 4, 13);
  Coin(canvas, 640.0f, kTopFloor - 4, 8.0f, kCabinetBrass);
  Globe(canvas, 720.0f, kTopFloor, 30.0f);
  Bottle(canvas, 845.0f, kTopFloor, 22.0f, 90.0f, blueGlass);
  Strew(canvas, 40.0f, 860.0f, kTopFloor, 17);
  // The middle shelf: the teacup among plates, the compass among brass, a candle tilted.
  Plate(canvas, 70.0f, kMiddleFloor, 36.0f, kGold);
  Plate(canvas, 112.0f, kMiddleFloor, 30.0f, Rgb(0x3A5A9A));
  Jar(canvas, 262.0f, kMiddleFloor, 46.0f, 58.0f, kCabinetPorcelain, kGold);
  Chest(canvas, 340.0f, kMiddleFloor, 70.0f, 40.0f, Rgb(0x4A2A12));
  Ring(canvas, 388.0f, kMiddleFloor, 16.0f, kPaper);
  Ring(canvas, 486.0f, kMiddleFloor - 4, 20.0f, Rgb(0xE8E0C8));
  Coin(canvas, 520.0f, kMiddleFloor - 5, 9.0f, kCabinetBrass);
  Coin(canvas, 538.0f, kMiddleFloor - 3, 7.0f, kGold);
  Key(canvas, {372.0f, kMiddleFloor - 60.0f}, {404.0f, kMiddleFloor - 50.0f}, kCabinetBrass);
  Bottle(canvas, 545.0f, kMiddleFloor, 20.0f, 110.0f, kCabinetWax);
  Bottle(canvas, 660.0f, kMiddleFloor, 34.0f, 96.0f, brownGlass);
  Books(canvas, 700.0f, kMiddleFloor, 6, 19);
  Jar(canvas, 835.0f, kMiddleFloor, 40.0f, 50.0f, Rgb(0x3A6A5A), kCabinetBrass);
  Strew(canvas, 40.0f, 860.0f, kMiddleFloor, 23);
  // The bottom shelf: the vase and the quill.
  Books(canvas, 38.0f, kBottomFloor, 2, 29);
  for (int i = 0; i < 4; ++i) {
    Book(canvas, 80.0f + 4.0f * i, kBottomFloor - 16.0f * i, 120.0f - 8.0f * i, 16.0f, kBookColours[(i + 2) % 6]);
  }
  Scroll(canvas, 210.0f, 300.0f, kBottomFloor, 11.0f);
  Bottle(canvas, 320.0f, kBottomFloor, 30.0f, 100.0f, greenGlass);
  Globe(canvas, 520.0f, kBottomFloor, 36.0f);
  Jar(canvas, 600.0f, kBottomFloor, 36.0f, 44.0f, Rgb(0x5A3A6A), kCabinetBrass);
  Feather(canvas, 600.0f, kBottomFloor - 40.0f, 90.0f);
  Key(canvas, {680.0f, kBottomFloor - 70.0f}, {730.0f, kBottomFloor - 86.0f}, kCabinetBrass);
  Books(canvas, 814.0f, kBottomFloor, 3, 31);
  Strew(canvas, 40.0f, 860.0f, kBottomFloor, 37);
}

// The cabinet's inside, close up: a back of deep violet cloth between wooden sides, three shelves
// crowded with bric-a-brac and a gold edge round the whole.
Canvas CabinetBack() {
  Canvas canvas(kCabinetScenePlace.width, kCabinetScenePlace.height, kCabinetDarkWood);
  const float w = static_cast<float>(kCabinetScenePlace.width), h = static_cast<float>(kCabinetScenePlace.height);
  const float side = 36.0f;
  canvas.Paint([&](float x, float y) {
    if (x < side || x > w - side) {
      const float grain = Fractal(x / 12.0f, y / 90.0f, 3, 61);
      return Mix(kCabinetDarkWood, kCabinetWood, 0.3f + 0.5f * grain);
    }
    const float inShelf = std::fmod(y, kCabinetShelfStep) / kCabinetShelfStep;
    const float cloth = Fractal(x / 40.0f, y / 40.0f, 3, 67);
    // Darker towards the top of each compartment, where the shelf above shades it.
    return Mix(Mix(Rgb(0x2A1440), Rgb(0x4A2A66), 0.4f * cloth + 0.6f * inShelf), kBlack, 0.2f);
  });
  DrawBricABrac(canvas);
  for (int shelf = 1; shelf <= 3; ++shelf) {
    const float line = kCabinetShelfStep * static_cast<float>(shelf);
    canvas.Paint([&](float x, float y) {
      const float d = RoundedBoxDistance(x, y, w / 2, line - 8, w / 2 - side + 4, 8, 2);
      return Covered(Mix(kCabinetWood, kCabinetDarkWood, Clamp01((y - line + 16) / 16.0f)), Coverage(d));
    });
  }
  canvas.Paint([&](float x, float y) {
    return Covered(kGold, StrokeCoverage(RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 6), 4.0f));
  });
  return canvas;
}

// What lies in front of the things, over the whole scene and clear elsewhere: each shelf's front
// edge, which hides the feet of what stands on it, and a few things lying over part of some:
// a box before the hourglass, a book over the teacup, a key across the compass, a fold of cloth
// over the tilted candle, a fern leaf by the shell and a scroll over the quill's nib.
Canvas CabinetFront() {
  Canvas canvas(kCabinetScenePlace.width, kCabinetScenePlace.height);
  const float w = static_cast<float>(kCabinetScenePlace.width);
  const float side = 36.0f;
  for (int shelf = 1; shelf <= 3; ++shelf) {
    const float lip = kCabinetShelfStep * static_cast<float>(shelf) - 14.0f;
    PaintShape(canvas, Box(side, lip - 8, w - side, lip + 8),
               [=](float x, float y) { return RoundedBoxDistance(x, y, w / 2, lip, w / 2 - side, 6, 2); }, kCabinetWood,
               kCabinetDarkWood, lip - 6, lip + 6, kCabinetOutline, 1.5f);
    canvas.Paint([&](float x, float y) { return Covered(kDarkGold, std::fabs(y - (lip - 4)) < 1.0f && x > side && x < w - side ? 1.0f : 0.0f); },
                 Box(side, lip - 6, w - side, lip - 2));
  }
  Chest(canvas, 96.0f, kTopFloor + 2, 40.0f, 30.0f, Rgb(0x5A2A12));
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x - (y - 322.0f) * 0.2f, y, 136.0f, 324.0f, 30.0f, 10.0f, 2.0f);
    return Covered(Mix(Rgb(0x1A3A5A), kCabinetOutline, StrokeCoverage(d + 1.0f, 2.0f)), Coverage(d));
  }, Box(96.0f, 310.0f, 178.0f, 338.0f));
  Key(canvas, {452.0f, 330.0f}, {488.0f, 318.0f}, kCabinetBrass);
  canvas.Paint([&](float x, float y) {
    const float fold = RoundedBoxDistance(x, y, 596.0f, 330.0f, 44.0f, 12.0f + 3.0f * std::sin(x / 7.0f), 6.0f);
    const Colour cloth = Mix(Rgb(0x8A2A3A), Rgb(0x4A1020), 0.5f + 0.5f * std::sin(x / 7.0f));
    return Covered(Mix(cloth, kCabinetOutline, StrokeCoverage(fold + 1.0f, 2.0f)), Coverage(fold));
  }, Box(548.0f, 312.0f, 644.0f, 346.0f));
  canvas.Paint([&](float x, float y) {
    const Point stem{700.0f, 160.0f}, tip{668.0f, 100.0f};
    const float along = Clamp01((stem.y - y) / (stem.y - tip.y));
    const float leaf = CapsuleDistance(x, y, stem, tip, 1.0f) - 12.0f * std::sin(kPi * along) * (0.6f + 0.4f * std::fabs(std::sin(along * 18.0f)));
    return Covered(Mix(Rgb(0x3A7A3A), Rgb(0x1A3A1A), along), Coverage(leaf));
  }, Box(650.0f, 96.0f, 716.0f, 164.0f));
  Scroll(canvas, 620.0f, 700.0f, kBottomFloor - 2, 13.0f);
  return canvas;
}

// The close button: a gold ring with a cross.
Canvas CloseButton(bool over) {
  Canvas canvas(kCabinetClosePlace.width, kCabinetClosePlace.height);
  const float c = kCabinetClosePlace.width / 2.0f;
  FillShape(canvas, [&](float x, float y) { return CircleDistance(x, y, c, c, c - 2); },
            over ? Rgb(0x6A4A9A) : Rgb(0x3A2A66), Rgb(0x140F2A), kGold, 3.0f);
  canvas.Paint([&](float x, float y) {
    const float d = std::min(CapsuleDistance(x, y, {c - 9, c - 9}, {c + 9, c + 9}, 2.5f),
                             CapsuleDistance(x, y, {c - 9, c + 9}, {c + 9, c - 9}, 2.5f));
    return Covered(over ? kWhite : kPaleGold, Coverage(d));
  });
  return canvas;
}

// The skip button's looks: available, under the mouse, and not yet available.
enum class SkipLook { kNormal, kOver, kOff };

// The skip button of the mini-game panel: a round button of the close button's size with two
// chevrons pointing on; dimmed while the skip is not yet available.
Canvas SkipButton(SkipLook look) {
  Canvas canvas(kCabinetClosePlace.width, kCabinetClosePlace.height);
  const float c = kCabinetClosePlace.width / 2.0f;
  const bool over = look == SkipLook::kOver;
  const bool off = look == SkipLook::kOff;
  FillShape(canvas, [&](float x, float y) { return CircleDistance(x, y, c, c, c - 2); },
            over ? Rgb(0x6A4A9A) : off ? Rgb(0x2A2638) : Rgb(0x3A2A66), Rgb(0x140F2A), off ? Rgb(0x6A6048) : kGold,
            3.0f);
  canvas.Paint([&](float x, float y) {
    float d = 1e9f;
    for (const float tip : {c - 1.0f, c + 9.0f}) {
      d = std::min({d, CapsuleDistance(x, y, {tip - 8, c - 8}, {tip, c}, 2.5f),
                    CapsuleDistance(x, y, {tip - 8, c + 8}, {tip, c}, 2.5f)});
    }
    return Covered(over ? kWhite : off ? Rgb(0x8A8070) : kPaleGold, Coverage(d));
  });
  return canvas;
}

// In the skip button's place where no skip is offered: the dimmed button struck through.
Canvas NoSkipButton() {
  Canvas canvas = SkipButton(SkipLook::kOff);
  const float c = kCabinetClosePlace.width / 2.0f;
  canvas.Paint([&](float x, float y) {
    return Covered(Rgb(0xB04030), Coverage(CapsuleDistance(x, y, {c - 13, c + 13}, {c + 13, c - 13}, 2.5f)));
  });
  return canvas;
}

// The lantern the scene gives: a brass frame round a glass with a candle burning in it.
Canvas LanternIcon() {
  Canvas canvas(kIconSize, kIconSize);
  const float c = kIconSize / 2.0f;
  canvas.Paint([&](float x, float y) {
    return Covered(kCabinetBrass, Coverage(std::fabs(CircleDistance(x, y, c, 14, 8)) - 2.0f));
  });
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, c, 26, 24, 5, 3); }, kPaleGold, kCabinetBrass,
            Rgb(0x4A300A), 1.5f);
  canvas.Paint([&](float x, float y) {
    return Covered(Mix(Rgb(0xFFE8A0), kEmber, (y - 30) / 50.0f), 0.85f * Coverage(RoundedBoxDistance(x, y, c, 56, 20, 26, 4)));
  });
  DrawCandleFlame(canvas, c, 54);
  canvas.Paint([&](float x, float y) {
    const float frame = std::min(std::fabs(x - (c - 20)), std::fabs(x - (c + 20)));
    return Covered(kCabinetBrass, Coverage(frame - 2.5f) * (y > 30 && y < 82 ? 1.0f : 0.0f));
  });
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, c, 86, 26, 5, 3); }, kPaleGold, kCabinetBrass,
            Rgb(0x4A300A), 1.5f);
  return canvas;
}

// How a thing is drawn: upright at its own size, then turned by some degrees (clockwise) about its
// middle into its place.
struct Pose {
  const char* name;
  int width;
  int height;
  float turn;
};
constexpr Pose kPoses[] = {
    {"cabinet_hourglass", 64, 96, 60.0f}, {"cabinet_shell", 60, 36, -25.0f}, {"cabinet_teacup", 104, 58, 0.0f},
    {"cabinet_compass", 52, 52, 35.0f},   {"cabinet_quill", 150, 36, -18.0f}, {"cabinet_candle1", 30, 112, 0.0f},
    {"cabinet_candle2", 32, 84, 88.0f},   {"cabinet_candle3", 30, 80, 20.0f},  {"cabinet_vase", 90, 116, 0.0f},
};

Canvas DrawUpright(const Pose& pose) {
  const std::string name = pose.name;
  if (name == "cabinet_hourglass") return Hourglass(pose.width, pose.height);
  if (name == "cabinet_shell") return Shell(pose.width, pose.height);
  if (name == "cabinet_teacup") return Teacup(pose.width, pose.height);
  if (name == "cabinet_compass") return Compass(pose.width, pose.height);
  if (name == "cabinet_quill") return Quill(pose.width, pose.height);
  if (name == "cabinet_vase") return Vase(pose.width, pose.height);
  return Candle(pose.width, pose.height, name == "cabinet_candle1" ? Flame::kLit : Flame::kOut);
}

// A pixel of the picture with its colour weighed by its alpha; clear outside the picture.
Colour Weighted(const Canvas& picture, int x, int y) {
  if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) return Colour{};
  const Colour& c = picture.At(x, y);
  return Colour{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// The picture turned by some degrees clockwise about its middle onto the middle of a canvas of the
// size, sampled between its pixels.
Canvas Turned(const Canvas& upright, float degrees, int width, int height) {
  Canvas canvas(width, height);
  const float turn = degrees * kPi / 180.0f, cosine = std::cos(turn), sine = std::sin(turn);
  const float cx = width / 2.0f, cy = height / 2.0f;
  const float ux = upright.Width() / 2.0f, uy = upright.Height() / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float dx = x - cx, dy = y - cy;
    const float sx = ux + dx * cosine + dy * sine - 0.5f, sy = uy - dx * sine + dy * cosine - 0.5f;
    const int left = static_cast<int>(std::floor(sx)), top = static_cast<int>(std::floor(sy));
    const float fx = sx - left, fy = sy - top;
    const Colour upper = Mix(Weighted(upright, left, top), Weighted(upright, left + 1, top), fx);
    const Colour lower = Mix(Weighted(upright, left, top + 1), Weighted(upright, left + 1, top + 1), fx);
    const Colour sum = Mix(upper, lower, fy);
    if (sum.a <= 0.0f) return Colour{};
    return Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, std::min(1.0f, sum.a)};
  });
  return canvas;
}

Canvas DrawThing(const CabinetThing& thing) {
  for (const Pose& pose : kPoses) {
    if (std::string(pose.name) == thing.name) {
      return Turned(DrawUpright(pose), pose.turn, thing.place.width, thing.place.height);
    }
  }
  return Canvas(thing.place.width, thing.place.height);
}

}  // namespace

std::vector<Picture> DrawCabinetPictures() {
  std::vector<Picture> pictures;
  const auto add = [&pictures](const std::string& path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  add("rooms/study_cabinet.png", StudyCabinet());
  add("rooms/cabinet_back.png", CabinetBack());
  add("rooms/cabinet_front.png", CabinetFront());
  const auto addThing = [&](const CabinetThing& thing) { add(std::string("rooms/") + thing.name + ".png", DrawThing(thing)); };
  for (const CabinetThing& thing : kCabinetFinds) addThing(thing);
  for (const CabinetThing& thing : kCabinetCandles) addThing(thing);
  addThing(kCabinetVase);
  add("ui_img/ho_list_ground.png", GoldEdgedTablet(kCabinetListPlace.width, kCabinetListPlace.height, 14.0f, 0.92f));
  add("ui_img/minigame_close.png", CloseButton(false));
  add("ui_img/minigame_close_over.png", CloseButton(true));
  add("ui_img/minigame_skip.png", SkipButton(SkipLook::kNormal));
  add("ui_img/minigame_skip_over.png", SkipButton(SkipLook::kOver));
  add("ui_img/minigame_skip_off.png", SkipButton(SkipLook::kOff));
  add("ui_img/minigame_no_skip.png", NoSkipButton());
  add("ui_img/items/icon_lantern_lg.png", LanternIcon());
  return pictures;
}

}  // namespace sample
