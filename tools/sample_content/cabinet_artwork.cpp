#include "tools/sample_content/cabinet_artwork.h"

#include <algorithm>
#include <cmath>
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

// A candle standing in a small brass dish, its flame burning; the picture's height sets its
// length.
Canvas Candle(const ItemPlace& place) {
  Canvas canvas(place.width, place.height);
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
  const float top = 22.0f, dish = h - 6.0f;
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, w / 2, (top + dish) / 2, 9, (dish - top) / 2, 3); },
            kCabinetWax, Mix(kCabinetWax, kDarkGold, 0.3f), Rgb(0x8A7040), 1.5f);
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, w / 2, dish, w / 2 - 1, 4, 3); },
            kPaleGold, kCabinetBrass, Rgb(0x5A3A10), 1.5f);
  canvas.Paint([&](float x, float y) { return Covered(kBlack, Coverage(CapsuleDistance(x, y, {w / 2, top - 5}, {w / 2, top}, 1.0f))); });
  DrawCandleFlame(canvas, w / 2, top - 6);
  return canvas;
}

// An hourglass: two glass bulbs between dark wooden plates, sand in the lower bulb.
Canvas Hourglass(const ItemPlace& place) {
  Canvas canvas(place.width, place.height);
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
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

// A scallop shell: ribs fanning from its hinge.
Canvas Shell(const ItemPlace& place) {
  Canvas canvas(place.width, place.height);
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
  const Point hinge{w / 2, h - 6};
  const auto shape = [&](float x, float y) {
    const float fan = CircleDistance(x, y, hinge.x, hinge.y, h - 8);
    return std::max(fan, y - hinge.y);
  };
  FillShape(canvas, shape, Rgb(0xFFD8C8), Rgb(0xE08A70), Rgb(0x6A3020), 2.0f);
  canvas.Paint([&](float x, float y) {
    const float angle = std::atan2(hinge.y - y, x - hinge.x);
    const float rib = std::fabs(std::sin(angle * 7.0f));
    return Covered(Rgb(0xA85040), 0.6f * (rib < 0.12f ? 1.0f : 0.0f) * Coverage(shape(x, y) + 3));
  });
  return canvas;
}

// A teacup on its saucer, a ring of gold round its rim.
Canvas Teacup(const ItemPlace& place) {
  Canvas canvas(place.width, place.height);
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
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
Canvas Compass(const ItemPlace& place) {
  Canvas canvas(place.width, place.height);
  const float c = place.width / 2.0f;
  FillShape(canvas, [&](float x, float y) { return CircleDistance(x, y, c, c, c - 3); }, kPaleGold, kCabinetBrass,
            Rgb(0x4A300A), 3.0f);
  canvas.Paint([&](float x, float y) { return Covered(kPaper, Coverage(CircleDistance(x, y, c, c, c - 12))); });
  const std::vector<Point> north = {{c - 6, c}, {c, c - 24}, {c + 6, c}};
  const std::vector<Point> south = {{c - 6, c}, {c, c + 24}, {c + 6, c}};
  canvas.Paint([&](float x, float y) { return Covered(kSeal, Coverage(PolygonDistance(x, y, north))); });
  canvas.Paint([&](float x, float y) { return Covered(kInk, Coverage(PolygonDistance(x, y, south))); });
  canvas.Paint([&](float x, float y) { return Covered(kDarkGold, Coverage(CircleDistance(x, y, c, c, 3))); });
  return canvas;
}

// A quill standing in an inkpot, leaning to the right.
Canvas Quill(const ItemPlace& place) {
  Canvas canvas(place.width, place.height);
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
  const Point nib{34, h - 30}, tip{w - 8, 8};
  const auto vane = [&](float x, float y) {
    const float along = ((x - nib.x) * (tip.x - nib.x) + (y - nib.y) * (tip.y - nib.y)) /
                        ((tip.x - nib.x) * (tip.x - nib.x) + (tip.y - nib.y) * (tip.y - nib.y));
    const float width = 14.0f * std::sin(kPi * Clamp01((along - 0.2f) / 0.8f));
    return CapsuleDistance(x, y, nib, tip, 1.0f) - width;
  };
  FillShape(canvas, vane, kWhite, Rgb(0xC8D0E0), Rgb(0x506078), 1.5f);
  canvas.Paint([&](float x, float y) { return Covered(Rgb(0x506078), Coverage(CapsuleDistance(x, y, nib, tip, 1.2f))); });
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, 30, h - 16, 22, 14, 6); }, Rgb(0x3A3A60),
            Rgb(0x141428), kBlack, 2.0f);
  return canvas;
}

// A blue vase with a gold band: on no list, a lure for stray clicks.
Canvas Vase(const ItemPlace& place) {
  Canvas canvas(place.width, place.height);
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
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

// The cabinet's inside, close up: a back of deep violet cloth between wooden sides, three shelves
// and a gold edge round the whole.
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
  for (int shelf = 1; shelf <= 3; ++shelf) {
    const float line = kCabinetShelfStep * static_cast<float>(shelf);
    canvas.Paint([&](float x, float y) {
      const float d = RoundedBoxDistance(x, y, w / 2, line - 8, w / 2 - side + 4, 8, 2);
      return Covered(Mix(kCabinetWood, kCabinetDarkWood, Clamp01((y - line + 16) / 16.0f)), Coverage(d));
    });
    canvas.Paint([&](float x, float y) {
      return Covered(kBlack, 0.35f * Clamp01(1.0f - (line - y) / 40.0f) * (y < line - 16 && y > line - 56 ? 1.0f : 0.0f) *
                                 (x > side && x < w - side ? 1.0f : 0.0f));
    });
  }
  canvas.Paint([&](float x, float y) {
    return Covered(kGold, StrokeCoverage(RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 6), 4.0f));
  });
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

Canvas DrawThing(const CabinetThing& thing) {
  const std::string name = thing.name;
  if (name == "cabinet_hourglass") return Hourglass(thing.place);
  if (name == "cabinet_shell") return Shell(thing.place);
  if (name == "cabinet_teacup") return Teacup(thing.place);
  if (name == "cabinet_compass") return Compass(thing.place);
  if (name == "cabinet_quill") return Quill(thing.place);
  if (name == "cabinet_vase") return Vase(thing.place);
  return Candle(thing.place);
}

}  // namespace

std::vector<Picture> DrawCabinetPictures() {
  std::vector<Picture> pictures;
  const auto add = [&pictures](const std::string& path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  add("rooms/study_cabinet.png", StudyCabinet());
  add("rooms/cabinet_back.png", CabinetBack());
  const auto addThing = [&](const CabinetThing& thing) { add(std::string("rooms/") + thing.name + ".png", DrawThing(thing)); };
  for (const CabinetThing& thing : kCabinetFinds) addThing(thing);
  for (const CabinetThing& thing : kCabinetCandles) addThing(thing);
  addThing(kCabinetVase);
  add("ui_img/ho_list_ground.png", GoldEdgedTablet(kCabinetListPlace.width, kCabinetListPlace.height, 14.0f, 0.92f));
  add("ui_img/minigame_close.png", CloseButton(false));
  add("ui_img/minigame_close_over.png", CloseButton(true));
  add("ui_img/items/icon_lantern_lg.png", LanternIcon());
  return pictures;
}

}  // namespace sample
