/*
 * Builds each picture in layers, later fills lying over earlier ones, and hands them back paired
 * with their paths. Card fronts and backs take their outline and frame from the same CardDistance,
 * so a card keeps its shape when it turns over. A motif is just a signed distance function, and
 * CardFront gives it its colour and dark rim. Many details are fixed pixel offsets, so a change to
 * the header's sizes means checking them too.
 */
#include "tools/sample_content/card_artwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

// Used for the table in the hall and for the scene's playing surface, so both change together.
const Colour kBaize = Rgb(0x1E5A3A);
const Colour kTableWood = Rgb(0x6A3A1E);
const Colour kTableDarkWood = Rgb(0x2E160A);
const Colour kCardEdge = Rgb(0x3A2410);

// A card's outline: a rounded box filling the picture less a pixel of margin.
float CardDistance(float x, float y) {
  // The half sizes come to 54 and 74, so the soft edge fades out within the picture instead of
  // being cut off at its border.
  return RoundedBoxDistance(x, y, kCardWidth / 2.0f, kCardHeight / 2.0f, kCardWidth / 2.0f - 1, kCardHeight / 2.0f - 1, 9);
}

// The back every card shares: a plain ground with a gold frame and a diamond in the middle.
Canvas CardBack() {
  Canvas canvas(kCardWidth, kCardHeight);
  canvas.Paint([](float x, float y) {
    const float d = CardDistance(x, y);
    // The edge line is mixed into the ground first and Coverage applied once to both, so no ground
    // shows as a fringe outside the line.
    return Covered(Mix(CardBackGround(), kCardEdge, StrokeCoverage(d + 1, 2)), Coverage(d));
  });
  // The frame lies about 7 to 9 pixels inside the outline. It has to stay clear of the header's
  // plain point at (18, 34), as does the diamond.
  canvas.Paint([](float x, float y) { return Covered(kGold, StrokeCoverage(CardDistance(x, y) + 8, 2.5f)); });
  const float cx = kCardWidth / 2.0f, cy = kCardHeight / 2.0f;
  const std::vector<Point> diamond = {{cx, cy - 26}, {cx + 18, cy}, {cx, cy + 26}, {cx - 18, cy}};
  canvas.Paint([&](float x, float y) {
    const float d = PolygonDistance(x, y, diamond);
    return Covered(Mix(kPaleGold, kDarkGold, StrokeCoverage(d + 2, 3)), Coverage(d));
  });
  return canvas;
}

using CardMotif = std::function<float(float x, float y, float cx, float cy)>;

float SunMotif(float x, float y, float cx, float cy) {
  // The sine is near 0 every 30 degrees, which gives twelve thin rays reaching 30 pixels. Between
  // them ray is 0, the second distance is then larger than the disc's, and min leaves the disc of
  // radius 18.
  const float ray = std::fabs(std::sin(std::atan2(y - cy, x - cx) * 6.0f)) < 0.25f ? 30.0f : 0.0f;
  return std::min(CircleDistance(x, y, cx, cy, 18), std::max(CircleDistance(x, y, cx, cy, ray), -ray));
}

float MoonMotif(float x, float y, float cx, float cy) {
  // max with a negated distance cuts the second circle out of the first. The card's centre is 14.4
  // pixels from the cutting circle's, within its 22, so the result there is +7.6 and paper shows.
  return std::max(CircleDistance(x, y, cx, cy, 26), -CircleDistance(x, y, cx + 12, cy - 8, 22));
}

float StarMotif(float x, float y, float cx, float cy) {
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    // y grows downwards, so -90 degrees puts the first point at the top; the ten corners then
    // alternate between radius 30 and 12.
    const float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float radius = i % 2 ? 12.0f : 30.0f;
    star.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
  return PolygonDistance(x, y, star);
}

float CrownMotif(float x, float y, float cx, float cy) {
  const std::vector<Point> crown = {{cx - 28, cy + 18}, {cx - 28, cy - 16}, {cx - 14, cy},     {cx, cy - 24},
                                    {cx + 14, cy},      {cx + 28, cy - 16}, {cx + 28, cy + 18}};
  return PolygonDistance(x, y, crown);
}

float RoseMotif(float x, float y, float cx, float cy) {
  const float angle = std::atan2(y - cy, x - cx);
  // Five lobes, the radius swinging between 14 and 26.
  const float petals = 20.0f + 6.0f * std::cos(angle * 5.0f);
  return std::min(std::hypot(x - cx, y - cy + 6) - petals, CapsuleDistance(x, y, {cx, cy + 18}, {cx, cy + 46}, 2.5f));
}

// A card's front: paper with a thin ink frame and the card's motif in its colour in the middle.
Canvas CardFront(const CardMotif& motif, const Colour& colour) {
  Canvas canvas(kCardWidth, kCardHeight);
  canvas.Paint([](float x, float y) {
    const float d = CardDistance(x, y);
    return Covered(Mix(CardFrontGround(), kCardEdge, StrokeCoverage(d + 1, 2)), Coverage(d));
  });
  canvas.Paint([](float x, float y) { return Covered(kInk, 0.7f * StrokeCoverage(CardDistance(x, y) + 7, 1.5f)); });
  const float cx = kCardWidth / 2.0f, cy = kCardHeight / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float d = motif(x, y, cx, cy);
    return Covered(Mix(colour, kBlack, StrokeCoverage(d + 1, 2) * 0.5f), Coverage(d));
  });
  return canvas;
}

Canvas CardFrontOf(const std::string& name) {
  if (name == "card_sun") return CardFront(SunMotif, Rgb(0xF0A020));
  if (name == "card_moon") return CardFront(MoonMotif, Rgb(0x4A6AC8));
  if (name == "card_star") return CardFront(StarMotif, Rgb(0xC8A020));
  if (name == "card_crown") return CardFront(CrownMotif, Rgb(0x8A3AA8));
  // Every name not matched above gets the rose, so a card added to kCardNames needs its own branch
  // here or it looks like this one.
  return CardFront(RoseMotif, Rgb(0xC82848));
}

// The table in the hall, seen from the front: a green top on a wooden apron and four legs; the
// top and the apron cover the picture's middle, where a click opens the game.
Canvas HallCardTable() {
  Canvas canvas(kHallCardTablePlace.width, kHallCardTablePlace.height);
  const float w = static_cast<float>(kHallCardTablePlace.width), h = static_cast<float>(kHallCardTablePlace.height);
  const float topEdge = 46.0f, apronBottom = 68.0f;
  // Drawn from back to front: legs, apron, top, cards. At the present height the legs run from 69
  // to 99, just below the apron.
  for (float legX : {18.0f, 60.0f, w - 60.0f, w - 18.0f}) {
    FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, legX, (apronBottom + h) / 2, 6, (h - apronBottom) / 2 - 1, 2); },
              kTableWood, kTableDarkWood, Rgb(0x140804), 1.5f);
  }
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, w / 2, (topEdge + apronBottom) / 2, w / 2 - 6, (apronBottom - topEdge) / 2, 3); },
            kTableWood, kTableDarkWood, Rgb(0x140804), 2.0f);
  // The far edge is 22 pixels shorter at each end, which makes the top seem to recede.
  const std::vector<Point> top = {{24, 6}, {w - 24, 6}, {w - 2, topEdge}, {2, topEdge}};
  canvas.Paint([&](float x, float y) {
    const float d = PolygonDistance(x, y, top);
    return Covered(Mix(kBaize, kTableWood, StrokeCoverage(d + 2, 4)), Coverage(d));
  });
  // Two cards lying on the top, one face down.
  for (const auto& [cx, face] : {std::pair<float, bool>{w / 2 - 22, false}, std::pair<float, bool>{w / 2 + 22, true}}) {
    canvas.Paint([&](float x, float y) {
      const float d = RoundedBoxDistance(x, y, cx, 26, 14, 10, 2);
      return Covered(face ? CardFrontGround() : CardBackGround(), Coverage(d));
    });
  }
  return canvas;
}

// The baize the cards are dealt on, seen from above, inside a wooden rim.
Canvas CardTableBack() {
  Canvas canvas(kCardTableScenePlace.width, kCardTableScenePlace.height);
  const float w = static_cast<float>(kCardTableScenePlace.width), h = static_cast<float>(kCardTableScenePlace.height);
  const float rim = 28.0f;
  canvas.Paint([&](float x, float y) {
    const float outer = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 30);
    const float inner = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - rim, h / 2 - rim, 14);
    // x is divided by far more than y, which stretches the noise into streaks along the table's
    // length.
    const float grain = Fractal(x / 70.0f, y / 8.0f, 3, 83);
    const Colour wood = Mix(kTableDarkWood, kTableWood, 0.3f + 0.6f * grain);
    // 1 in the middle, falling to about 0.37 at a distance of 480 pixels, close to the corners, so
    // the baize darkens outwards.
    const float light = std::exp(-std::pow(std::hypot(x - w / 2, y - h / 2) / (w * 0.6f), 2.0f));
    const Colour baize = Mix(Mix(kBaize, kBlack, 0.45f), kBaize, light);
    const Colour inside = Mix(baize, Rgb(0x2A7A50), 0.15f * Fractal(x / 6.0f, y / 6.0f, 2, 89));
    return Covered(Mix(wood, inside, Coverage(inner)), Coverage(outer));
  });
  canvas.Paint([&](float x, float y) {
    // Must repeat the inner box above, so that the gold line covers the seam between wood and
    // baize.
    return Covered(kGold, 0.8f * StrokeCoverage(RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - rim, h / 2 - rim, 14), 2.5f));
  });
  return canvas;
}

// The medal the game gives: a gold disc with a star, hanging from a red ribbon.
Canvas MedalIcon() {
  Canvas canvas(kIconSize, kIconSize);
  const float c = kIconSize / 2.0f;
  const std::vector<Point> ribbon = {{c - 18, 4}, {c + 18, 4}, {c + 8, 44}, {c - 8, 44}};
  FillShape(canvas, [&](float x, float y) { return PolygonDistance(x, y, ribbon); }, kSeal, Rgb(0x6A0E18),
            Rgb(0x3A060C), 1.5f);
  // Drawn after the ribbon: the disc's top is at 32, so it hides the ribbon's end at 44.
  FillShape(canvas, [&](float x, float y) { return CircleDistance(x, y, c, 60, 28); }, kPaleGold, kDarkGold,
            Rgb(0x4A300A), 3.0f);
  canvas.Paint([&](float x, float y) {
    // Adding 8 pulls the star's edge 8 pixels inwards, so its points end well short of the 30
    // pixels StarMotif gives them.
    return Covered(kDarkGold, Coverage(StarMotif(x, y, c, 60) + 8.0f) * 0.9f);
  });
  return canvas;
}

}  // namespace

// Also the colour of the face-down card on the hall's table.
Colour CardBackGround() { return Rgb(0x8A1A2E); }

Colour CardFrontGround() { return kPaper; }

std::vector<Picture> DrawCardPictures() {
  std::vector<Picture> pictures;
  const auto add = [&pictures](const std::string& path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  add("rooms/hall_card_table.png", HallCardTable());
  add("rooms/cardtable_back.png", CardTableBack());
  // Drawn once and copied for each name, as add takes its canvas by value; identical backs give no
  // hint of the card's front.
  const Canvas back = CardBack();
  for (const char* name : kCardNames) {
    add(std::string("rooms/") + name + ".png", CardFrontOf(name));
    add(std::string("rooms/") + name + "_back.png", back);
  }
  add("ui_img/items/icon_medal_lg.png", MedalIcon());
  return pictures;
}

}  // namespace sample
