/*
 * Paints the pictures of two rooms, their items, the room frame and the in-game bar, and hands
 * them back as a list of paths and canvases. DrawRoomPictures is the entry and calls the drawing
 * functions in turn; they keep no state, and where a picture looks random it starts from a fixed
 * seed. Shapes are distances in pixels, negative inside: std::min joins two shapes, std::max cuts
 * one by another, and Coverage or StrokeCoverage turns the result into an area or a line. Later
 * paint lies over earlier paint, so the order of the calls inside a function decides what is in
 * front.
 */
#include "tools/sample_content/room_artwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sample_content/palette.h"
#include "tools/sample_content/study_artwork.h"

namespace sample {
namespace {

const Colour kWood = Rgb(0x6B3F22);
const Colour kDarkWood = Rgb(0x3A2112);
const Colour kIron = Rgb(0x5C5E6E);
const Colour kTeal = Rgb(0x3FD0C0);
const Colour kRuby = Rgb(0xD02848);

// Walls of panelled wood below plaster, a floor of boards and a soft light from above: the
// ground of both rooms, in the room's own tint.
Canvas RoomBack(const Colour& wallTint, uint32_t seed) {
  Canvas canvas(kScreenWidth, kScreenHeight, kBlack);
  const float w = static_cast<float>(kScreenWidth), h = static_cast<float>(kScreenHeight);
  // Both lines are shares of the screen's height: plaster down to 0.42, panelling from there to
  // 0.62, boards below.
  const float floorLine = h * 0.62f, wainscot = h * 0.42f;
  canvas.Paint([&](float x, float y) {
    if (y >= floorLine) {
      // Boards running towards the viewer, their seams converging on the middle.
      const float depth = (y - floorLine) / (h - floorLine);
      // Dividing by a factor that grows from 0.4 at the wall to 1 at the lower edge makes a board
      // 36 pixels wide at the wall and 90 in front, which gives the perspective. Seams fall where
      // u is a whole number.
      const float u = (x - w / 2) / (0.4f + 0.6f * depth) / 90.0f;
      const float seam = std::fabs(u - std::round(u));
      const float grain = Fractal(u * 3.0f, y / 30.0f, 3, seed);
      Colour board = Mix(kDarkWood, kWood, 0.35f + 0.4f * grain + 0.25f * depth);
      // The seam is measured in board widths, 0.03 to either side, so it widens with its board:
      // about 2 pixels at the wall and 5 in front.
      return Mix(board, kBlack, seam < 0.03f ? 0.6f : 0.0f);
    }
    // The light is a bell curve across the room, brightest in the middle, and it loses 40% of its
    // strength on the way from the ceiling to the floor line.
    const float light = std::exp(-std::pow((x - w * 0.5f) / (w * 0.55f), 2.0f)) * (1.0f - y / floorLine * 0.4f);
    if (y >= wainscot) {
      // Panels repeat every 170 pixels. The dark upright between two of them covers the 7 pixels
      // on either side of a multiple of 170, so x = 165 and x = 173 are dark and x = 180 is not.
      const float panel = std::fabs(std::fmod(x, 170.0f) - 85.0f) > 78.0f ? 0.45f : 0.0f;
      return Mix(Mix(kDarkWood, kWood, 0.3f + 0.4f * light), kBlack, panel);
    }
    // Another seed than the boards' grain, so that the two patterns do not follow each other.
    const float stain = Fractal(x / 160.0f, y / 120.0f, 4, seed + 3);
    return Mix(Mix(wallTint, kBlack, 0.55f - 0.45f * light), kPaleGold, 0.08f * stain);
  });
  // A gold moulding along the top of the panelling and a dark skirting above the floor.
  canvas.Paint([&](float, float y) { return Covered(kGold, 0.8f * StrokeCoverage(y - wainscot, 5.0f)); });
  canvas.Paint([&](float, float y) { return Covered(kBlack, 0.6f * StrokeCoverage(y - floorLine, 8.0f)); });
  return canvas;
}

// A tall window with the night outside, for the hall.
void DrawWindow(Canvas& canvas, float cx, float top, float width, float height) {
  const float bottom = top + height, radius = width / 2;
  // The opening is a box with a circle on its upper edge. For the hall's window (top 90, width
  // 200, height 300) the circle's centre is at y = 190 and the box runs from there to 390.
  const auto window = [&](float x, float y) {
    const float box = RoundedBoxDistance(x, y, cx, top + radius + (height - radius) / 2, radius, (height - radius) / 2, 2);
    return std::min(box, CircleDistance(x, y, cx, top + radius, radius));
  };
  canvas.Paint([&](float x, float y) {
    const float t = (y - top) / height;
    Colour sky = Mix(Rgb(0x0A1030), Rgb(0x3A1E48), t);
    // Dividing by 3 makes a star about 3 pixels across instead of a single dot; only noise above
    // 0.93 counts, and the stars fade out towards the sill.
    const float star = Noise(x / 3.0f, y / 3.0f, 11) > 0.93f ? 0.8f : 0.0f;
    sky = Mix(sky, kWhite, star * (1.0f - t));
    // The distance to the nearer of two glazing bars, one upright in the middle and one 30 pixels
    // below half height. Wood shows up to 4 pixels from a bar's centre line and blends into sky by
    // 5.5.
    const float frame = std::min(std::fabs(x - cx), std::fabs(y - (top + bottom) / 2 - 30));
    return Covered(Mix(kDarkWood, sky, Clamp01((frame - 4.0f) / 1.5f)), Coverage(window(x, y)));
  });
  canvas.Paint([&](float x, float y) { return Covered(kGold, StrokeCoverage(window(x, y), 6.0f)); });
}

// A bookcase of coloured spines, for the study.
void DrawShelves(Canvas& canvas, float left, float top, float width, float height) {
  const Colour spines[] = {Rgb(0x7A2030), Rgb(0x20507A), Rgb(0x2E6A36), Rgb(0x8A6A20), Rgb(0x4A2A6A)};
  // A fixed seed, and three draws for a book in this order: width, height, colour. Another draw or
  // another order changes the books that follow.
  Scatter scatter(17);
  const int rows = 4;
  const float rowHeight = height / rows;
  canvas.Paint(
      [&](float x, float y) {
        return Covered(kDarkWood, Coverage(RoundedBoxDistance(x, y, left + width / 2, top + height / 2, width / 2,
                                                              height / 2, 4)));
      },
      Area{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width), static_cast<int>(top + height)});
  for (int row = 0; row < rows; ++row) {
    float x = left + 10;
    // The foot of the row's books, 8 pixels above the row's lower end. With the study's 300 pixel
    // bookcase a row is 75 high, so the first row stands at top + 67.
    const float base = top + (row + 1) * rowHeight - 8;
    // A spine is at most 24 pixels wide, so stopping here keeps the last book of a row inside the
    // case.
    while (x < left + width - 24) {
      const float spineWidth = 12 + 12 * scatter.Next(), spineHeight = rowHeight * (0.6f + 0.3f * scatter.Next());
      // The remainder keeps the index within the five colours even if a draw came out as 1.
      const Colour colour = spines[static_cast<int>(scatter.Next() * 5) % 5];
      const float cx = x + spineWidth / 2, cy = base - spineHeight / 2;
      canvas.Paint(
          [&](float px, float py) {
            // Darkens from nothing at the spine's middle to 30% black at its edges, which makes it
            // look rounded.
            return Covered(Mix(colour, kBlack, 0.3f * std::fabs(px - cx) / spineWidth * 2),
                           Coverage(RoundedBoxDistance(px, py, cx, cy, spineWidth / 2 - 1, spineHeight / 2, 2)));
          },
          Around(cx, cy, spineHeight));
      x += spineWidth + 2;
    }
  }
}

// The study's desk: its top (kDeskTopPlace, narrowing towards the wall), the front of its drawer
// below it and two legs standing on the floor, with a shadow beneath.
void DrawDesk(Canvas& canvas) {
  // Taken from the desk top's place, so moving that place moves the whole desk, except that the
  // legs still end at the fixed floor height of 660.
  const float left = kDeskTopPlace.x, right = left + kDeskTopPlace.width;
  const float back = kDeskTopPlace.y, front = back + kDeskTopPlace.height;
  const float inset = 20.0f, apron = front + 32.0f, floor = 660.0f;
  // Painted from the back forwards: shadow, legs, drawer front, knob, and last the top.
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, (left + right) / 2, floor + 4, (right - left) / 2 + 10, 10, 10);
    return Covered(kBlack, 0.45f * Coverage(d));
  });
  for (float legX : {left + 22.0f, right - 22.0f}) {
    FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, legX, (apron + floor) / 2, 11, (floor - apron) / 2, 3); },
              kWood, kDarkWood, Rgb(0x1E1008), 2.0f);
  }
  FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, (left + right) / 2, (front + apron) / 2, (right - left) / 2, (apron - front) / 2, 2); },
            kWood, kDarkWood, Rgb(0x1E1008), 2.0f);
  canvas.Paint([&](float x, float y) {
    return Covered(kGold, Coverage(CircleDistance(x, y, (left + right) / 2, (front + apron) / 2, 5)));
  });
  // The back edge is 20 pixels shorter at either end than the front edge, which makes the top seem
  // to recede.
  const std::vector<Point> top = {{left + inset, back}, {right - inset, back}, {right, front}, {left, front}};
  canvas.Paint([&](float x, float y) {
    // The rim is mixed in just inside the edge, so away from it the top has exactly DeskTopColour.
    const float d = PolygonDistance(x, y, top);
    return Covered(Mix(DeskTopColour(), Rgb(0x1E1008), StrokeCoverage(d + 1.0f, 2.0f)), Coverage(d));
  });
}

Canvas Coin() {
  Canvas canvas(kCoinPlace.width, kCoinPlace.height);
  // Half the width serves as the centre in both directions, so the coin's place has to be square.
  const float c = kCoinPlace.width / 2.0f;
  FillShape(canvas, [&](float x, float y) { return CircleDistance(x, y, c, c, c - 3); }, kPaleGold, kDarkGold,
            Rgb(0x5A3A10), 3.0f);
  // A flame stamped on its face.
  canvas.Paint([&](float x, float y) {
    const std::vector<Point> flame = {{c - 10, c + 10}, {c, c - 18}, {c + 10, c + 10}};
    const float d = std::min(PolygonDistance(x, y, flame), CircleDistance(x, y, c, c + 8, 10));
    return Covered(kDarkGold, 0.8f * StrokeCoverage(d, 2.5f));
  });
  return canvas;
}

// One third of a round amulet: the wedge from angle `part` × 120° on, with a bead at its tip.
Canvas AmuletPart(int part) {
  // The part runs from 0 to 2 and indexes the places directly, without a check. The centre below
  // comes from the width alone, so these pictures have to be square too.
  Canvas canvas(kAmuletPlaces[part].width, kAmuletPlaces[part].height);
  const float c = canvas.Width() / 2.0f;
  const float from = part * 2.0f * kPi / 3.0f, to = from + 2.0f * kPi / 3.0f;
  const float mid = (from + to) / 2;
  // The wedge is drawn around the middle of its own picture.
  const float ox = c - std::cos(mid) * 14, oy = c - std::sin(mid) * 14;
  std::vector<Point> wedge = {{ox, oy}};
  // Thirteen points, 10 degrees apart, stand in for the arc; with the tip they close the polygon.
  for (int i = 0; i <= 12; ++i) {
    const float a = from + (to - from) * i / 12.0f;
    wedge.push_back({ox + std::cos(a) * 44, oy + std::sin(a) * 44});
  }
  FillShape(canvas, [&](float x, float y) { return PolygonDistance(x, y, wedge); }, kGold, kDarkGold,
            Rgb(0x4A300A), 2.5f);
  const float bx = ox + std::cos(mid) * 26, by = oy + std::sin(mid) * 26;
  FillShape(canvas, [&](float x, float y) { return CircleDistance(x, y, bx, by, 7); }, kWhite, kTeal,
            Rgb(0x105048), 1.5f);
  return canvas;
}

Canvas Key() {
  Canvas canvas(kKeyPlace.width, kKeyPlace.height);
  const float cy = kKeyPlace.height / 2.0f;
  const auto shape = [&](float x, float y) {
    // A ring: inside the circle of 20 and outside the circle of 9.
    const float bow = std::max(CircleDistance(x, y, 24, cy, 20), -CircleDistance(x, y, 24, cy, 9));
    // The shaft starts at 42, inside the bow's outer edge at 44, and the two teeth start inside
    // the shaft. The overlaps make one shape, so FillShape's outline runs round the whole key and
    // not across the joints.
    float d = std::min(bow, CapsuleDistance(x, y, {42, cy}, {96, cy}, 5));
    d = std::min(d, RoundedBoxDistance(x, y, 84, cy + 11, 4, 8, 1));
    return std::min(d, RoundedBoxDistance(x, y, 70, cy + 9, 3, 6, 1));
  };
  FillShape(canvas, shape, Rgb(0xC8CCD8), kIron, Rgb(0x2A2C36), 2.0f);
  return canvas;
}

// The box, shut (a lid with a keyhole) or open (the lid thrown back, gold light inside).
Canvas Box(bool open) {
  Canvas canvas(kBoxPlace.width, kBoxPlace.height);
  const float w = static_cast<float>(kBoxPlace.width), h = static_cast<float>(kBoxPlace.height);
  const float bodyTop = h * 0.45f;
  FillShape(canvas,
            [&](float x, float y) { return RoundedBoxDistance(x, y, w / 2, (bodyTop + h) / 2 - 2, w / 2 - 6, (h - bodyTop) / 2 - 4, 6); },
            kWood, kDarkWood, Rgb(0x1E1008), 3.0f);
  if (open) {
    // The glow goes on before the lid, so the raised lid covers its upper part. It is an ellipse
    // around the body's upper edge and is down to about a tenth at 0.4 of the width.
    canvas.AddLight([&](float x, float y) {
      const float d = std::hypot((x - w / 2) / (w * 0.4f), (y - bodyTop) / (h * 0.25f));
      return WithAlpha(kPaleGold, 0.8f * std::exp(-d * d * 2.0f));
    });
    FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, w / 2, bodyTop * 0.45f, w / 2 - 14, bodyTop * 0.35f, 8); },
              kDarkWood, kWood, Rgb(0x1E1008), 3.0f);
  } else {
    // The shut lid is centred on the body's upper edge and reaches 0.16 of the height up and down,
    // which hides that edge.
    FillShape(canvas, [&](float x, float y) { return RoundedBoxDistance(x, y, w / 2, bodyTop, w / 2 - 4, h * 0.16f, 10); },
              Rgb(0x8A5530), kWood, Rgb(0x1E1008), 3.0f);
    canvas.Paint([&](float x, float y) {
      const float d = std::min(CircleDistance(x, y, w / 2, bodyTop + 28, 6), RoundedBoxDistance(x, y, w / 2, bodyTop + 38, 2.5f, 8, 1));
      return Covered(kBlack, Coverage(d));
    });
  }
  // Gold bands round the body.
  canvas.Paint([&](float x, float y) {
    const bool inBody = y > bodyTop + 4 && y < h - 6 && x > 8 && x < w - 8;
    // Taking the distance from the middle first gives two bands from one expression, at 0.2 and
    // 0.8 of the width. They come last and so also cross the lower part of a shut lid.
    return Covered(kGold, inBody ? StrokeCoverage(std::fabs(x - w / 2) - w * 0.3f, 6.0f) : 0.0f);
  });
  return canvas;
}

// The lever: a round iron plate with the handle's pivot in its middle, which is the middle of the
// picture (the item turns about its centre), and the handle out to its knob up and to the left.
Canvas Lever() {
  Canvas canvas(kLeverPlace.width, kLeverPlace.height);
  const Point pivot{kLeverPlace.width / 2.0f, kLeverPlace.height / 2.0f};
  // The same offset in both directions puts the knob at 45 degrees from the pivot.
  const Point knob{pivot.x - kLeverKnobOffset, pivot.y - kLeverKnobOffset};
  FillShape(canvas, [&](float x, float y) { return CircleDistance(x, y, pivot.x, pivot.y, 22); }, Rgb(0x7A7C8C),
            Rgb(0x3C3E4A), Rgb(0x1A1A22), 2.0f);
  const auto handle = [&](float x, float y) {
    return std::min(CapsuleDistance(x, y, pivot, knob, 5), CircleDistance(x, y, knob.x, knob.y, 11));
  };
  FillShape(canvas, handle, Rgb(0xFF9A5A), kRuby, Rgb(0x40101A), 2.0f);
  // Painted after the handle to cover the end of it that lies on the pivot.
  FillShape(canvas, [&](float x, float y) { return CircleDistance(x, y, pivot.x, pivot.y, 8); }, kPaleGold, kDarkGold,
            Rgb(0x4A300A), 2.0f);
  return canvas;
}

// A door with an arched top, a little ajar, and light behind it.
Canvas Door(const ItemPlace& place, const Colour& glow) {
  Canvas canvas(place.width, place.height);
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
  // The inset shrinks the arch evenly from the picture's edge, so the opening (3) and the leaf
  // (12) share one outline and stay concentric.
  const auto arch = [&](float x, float y, float inset) {
    const float r = w / 2 - inset;
    return std::min(RoundedBoxDistance(x, y, w / 2, (w / 2 + h) / 2, r, (h - w / 2) / 2 - inset, 2),
                    CircleDistance(x, y, w / 2, w / 2, r));
  };
  canvas.Paint([&](float x, float y) {
    const Colour light = Mix(glow, kBlack, y / h * 0.5f);
    return Covered(Mix(light, kGold, StrokeCoverage(arch(x, y, 3) + 3, 6)), Coverage(arch(x, y, 3)));
  });
  // The leaf, swung a little inwards: narrower than the opening.
  canvas.Paint([&](float x, float y) {
    // The leaf is the smaller arch cut off at 0.78 of the width; the light painted before it stays
    // visible to the right of that.
    const float leaf = std::max(arch(x, y, 12), x - w * 0.78f);
    const float plank = std::fabs(std::fmod(x, 26.0f) - 13.0f) > 11.5f ? 0.4f : 0.0f;
    return Covered(Mix(Mix(kWood, kDarkWood, y / h), kBlack, plank), Coverage(leaf));
  });
  canvas.Paint([&](float x, float y) { return Covered(kGold, Coverage(CircleDistance(x, y, w * 0.68f, h * 0.58f, 7))); });
  return canvas;
}

// The whole amulet: a gold disc with the teal stone in its middle.
Canvas AmuletIcon() {
  Canvas canvas(kIconSize, kIconSize);
  const float c = kIconSize / 2.0f;
  FillShape(canvas, [&](float x, float y) { return CircleDistance(x, y, c, c, 42); }, kGold, kDarkGold, Rgb(0x4A300A), 3.0f);
  canvas.Paint([&](float x, float y) {
    // This sine is zero at 0, 120 and 240 degrees, the angles at which the three amulet parts
    // meet, so the icon shows the same joints. The limit of 0.06 is a little over 2 degrees to
    // either side, and the lines run from radius 22 to 42.
    const float spoke = std::fabs(std::sin(std::atan2(y - c, x - c) * 1.5f));
    return Covered(Rgb(0x4A300A), spoke < 0.06f ? StrokeCoverage(CircleDistance(x, y, c, c, 32), 20) : 0.0f);
  });
  canvas.Paint([&](float x, float y) {
    return Covered(AmuletIconCentre(), Coverage(CircleDistance(x, y, c, c, 18)));
  });
  canvas.Paint([&](float x, float y) { return Covered(Rgb(0x105048), StrokeCoverage(CircleDistance(x, y, c, c, 18), 2)); });
  return canvas;
}

Canvas Gem() {
  Canvas canvas(kIconSize, kIconSize);
  const float c = kIconSize / 2.0f;
  const std::vector<Point> outline = {{c - 30, c - 10}, {c - 16, c - 28}, {c + 16, c - 28}, {c + 30, c - 10}, {c, c + 34}};
  FillShape(canvas, [&](float x, float y) { return PolygonDistance(x, y, outline); }, Rgb(0xFF7A9A), kRuby,
            Rgb(0x50101E), 2.5f);
  canvas.Paint([&](float x, float y) {
    // Tripling the sideways distance makes the upright facet line a third as thick as the level
    // one.
    const float facet = std::min(std::fabs(y - (c - 10)), std::fabs(x - c) * 3.0f);
    return Covered(kWhite, 0.35f * StrokeCoverage(facet, 2.0f) * Coverage(PolygonDistance(x, y, outline)));
  });
  return canvas;
}

// The hint: a soft golden ring; the glint: a four-pointed sparkle.
Canvas HintGlow() {
  Canvas canvas(128, 128);
  canvas.AddLight([](float x, float y) {
    const float d = std::hypot(x - 64, y - 64);
    // Brightest at radius 48 and soft by about 9 pixels to either side. At the middle of a picture
    // edge, radius 64, some 4% is left, so no hard border shows.
    return WithAlpha(kPaleGold, 0.9f * std::exp(-std::pow((d - 48) / 9.0f, 2.0f)));
  });
  return canvas;
}

Canvas Glint() {
  Canvas canvas(64, 64);
  canvas.AddLight([](float x, float y) {
    const float dx = std::fabs(x - 32), dy = std::fabs(y - 32);
    // The product dx * dy is zero along both axes, so light lasts there and dies quickly between
    // them: 10 pixels along an axis leaves about 0.63, while 7 across and 7 down leaves almost
    // nothing.
    const float star = std::exp(-dx * dy / 6.0f) * std::exp(-(dx + dy) / 22.0f);
    return WithAlpha(kWhite, Clamp01(star * 1.4f));
  });
  return canvas;
}

// The room frame's pieces: the corners and the two edges that run between them. An edge is a
// band kFrameBand wide with a pale line along its middle. A corner picture carries the bands of
// its two outer sides, so that the edges run on from it without a gap or a step, and a gold
// medallion over their meeting, whole within the picture and so on screen.
constexpr int kFrameCornerSide = 64;
constexpr float kFrameBand = 12.0f;

// Symmetrical about the band's middle, so corners and edges match whichever side the distance is
// counted from.
Colour FrameBandColour(float across) {
  return Mix(kDarkGold, kPaleGold, std::fabs(across - kFrameBand / 2) < 2.0f ? 1.0f : 0.3f);
}

Canvas FrameCorner(bool right, bool bottom) {
  const float side = static_cast<float>(kFrameCornerSide);
  Canvas canvas(kFrameCornerSide, kFrameCornerSide);
  canvas.Paint([&](float x, float y) {
    // Distances from the picture's two outer sides; the flags mirror one drawing into the four
    // corners. Where the bands cross, the level one wins because it is tested first.
    const float acrossV = right ? side - x : x, acrossH = bottom ? side - y : y;
    if (acrossH < kFrameBand) return FrameBandColour(acrossH);
    if (acrossV < kFrameBand) return FrameBandColour(acrossV);
    return Colour{};
  });
  const float cx = right ? side - 22.0f : 22.0f, cy = bottom ? side - 22.0f : 22.0f;
  canvas.Paint([&](float x, float y) {
    const float d = std::min(RoundedBoxDistance(x, y, cx, cy, 15, 15, 4), CircleDistance(x, y, cx, cy, 19));
    return Covered(Mix(kPaleGold, kDarkGold, (x + y) / (2.0f * side)), Coverage(d));
  });
  canvas.Paint([&](float x, float y) { return Covered(kEmber, Coverage(CircleDistance(x, y, cx, cy, 7))); });
  return canvas;
}

Canvas FrameEdge(bool horizontal) {
  // The 12 here has to stay equal to kFrameBand, or the pale line leaves the edge's middle and the
  // edge no longer meets the corner's band.
  Canvas canvas(horizontal ? 64 : 12, horizontal ? 12 : 64);
  canvas.Paint([horizontal](float x, float y) { return FrameBandColour(horizontal ? y : x); });
  return canvas;
}

// The in-game bar: its ground, a slot, the two page arrows and the hint and help buttons.
Canvas HudBar() {
  Canvas canvas(kScreenWidth, 100);
  // Opaque: the room and its frame run on beneath the bar and must not show through it.
  canvas.Paint([](float, float y) { return Mix(Rgb(0x241A3E), Rgb(0x0C0918), y / 100.0f); });
  canvas.Paint([](float, float y) { return Covered(kGold, StrokeCoverage(y - 2, 3)); });
  return canvas;
}

Canvas PageArrow(bool left, bool over) {
  Canvas canvas(40, 64);
  // The right arrow is the left one mirrored in the 40 pixel width: 30 becomes 10 and 8 becomes
  // 32.
  const std::vector<Point> points = left ? std::vector<Point>{{30, 8}, {8, 32}, {30, 56}} : std::vector<Point>{{10, 8}, {32, 32}, {10, 56}};
  canvas.Paint([&](float x, float y) {
    return Covered(over ? kPaleGold : kGold, Coverage(PolygonDistance(x, y, points)));
  });
  return canvas;
}

// One of the hint meter's orbs: a pale gold bead the game shows at the alpha of its charge.
Canvas HintOrb() {
  Canvas canvas(12, 12);
  canvas.Paint([](float x, float y) {
    const float d = CircleDistance(x, y, 6, 6, 5);
    return Covered(Mix(kPaleGold, kGold, Clamp01((x + y) / 12)), Coverage(d));
  });
  return canvas;
}

Canvas RoundButton(const Colour& face, bool over, bool question) {
  Canvas canvas(80, 80);
  FillShape(canvas, [](float x, float y) { return CircleDistance(x, y, 40, 40, 36); }, over ? kWhite : Mix(face, kWhite, 0.3f),
            face, kGold, 3.0f);
  canvas.Paint([question](float x, float y) {
    float d;
    if (question) {
      // The hook is a ring of radius 10, 5 pixels thick, kept only above y = 38. The large number
      // below that removes it from the minimum, leaving the stem and the dot.
      const float arc = y < 38 ? std::fabs(CircleDistance(x, y, 40, 30, 10)) - 2.5f : 1000.0f;
      d = std::min(arc, CapsuleDistance(x, y, {40, 40}, {40, 47}, 2.5f));
      d = std::min(d, CircleDistance(x, y, 40, 57, 3.5f));
    } else {
      // A lamp: a flame over a small bowl.
      const std::vector<Point> flame = {{33, 42}, {40, 18}, {47, 42}};
      d = std::min(PolygonDistance(x, y, flame), RoundedBoxDistance(x, y, 40, 54, 14, 5, 4));
    }
    return Covered(Rgb(0x1A1030), Coverage(d));
  });
  return canvas;
}

}  // namespace

// Fills the inside of a distance function with a gradient and an outline. The gradient runs over
// the height of the canvas, not of the shape, so a small shape on a room's background shows only a
// narrow slice between the two colours. The outline is shifted by half its width to lie inside the
// edge, so it does not make the shape larger.
void FillShape(Canvas& canvas, const std::function<float(float, float)>& distance, const Colour& top,
               const Colour& bottom, const Colour& outline, float outlineWidth) {
  const float h = static_cast<float>(canvas.Height());
  canvas.Paint([&](float x, float y) {
    const float d = distance(x, y);
    const Colour fill = Mix(Mix(top, bottom, y / h), outline, StrokeCoverage(d + outlineWidth / 2, outlineWidth));
    return Covered(fill, Coverage(d));
  });
}

Canvas HintButtonFace(bool over) { return RoundButton(kEmber, over, false); }

// Puts an item's picture, centred, over a faint golden glow in a square icon.
Canvas InventoryIcon(const Canvas& item) {
  Canvas canvas(kIconSize, kIconSize);
  const float c = kIconSize / 2.0f;
  canvas.AddLight([&](float x, float y) {
    const float d = std::hypot(x - c, y - c) / c;
    return WithAlpha(kPaleGold, 0.25f * std::exp(-d * d * 3.0f));
  });
  // Shrinks an item until its longer side leaves 4 pixels free at both ends, and never enlarges
  // one. An item twice as long as that room gets a scale of 0.5.
  const float scale = std::min(1.0f, (kIconSize - 8.0f) / std::max(item.Width(), item.Height()));
  canvas.Paint([&](float x, float y) {
    // Goes from the icon's pixel back to the item's and takes the one it lands on, without
    // blending. Points outside the item stay clear and let the glow show.
    const int sx = static_cast<int>((x - c) / scale + item.Width() / 2.0f);
    const int sy = static_cast<int>((y - c) / scale + item.Height() / 2.0f);
    if (sx < 0 || sy < 0 || sx >= item.Width() || sy >= item.Height()) return Colour{};
    return item.At(sx, sy);
  });
  return canvas;
}

// AmuletIcon paints its stone with this, so the icon's middle and the colour reported to callers
// cannot drift apart.
Colour AmuletIconCentre() { return kTeal; }

Colour DeskTopColour() { return Rgb(0x8A5A34); }

std::vector<Picture> DrawRoomPictures() {
  std::vector<Picture> pictures;
  // The canvas comes by value and is moved into the list: a temporary or a moved canvas is handed
  // on, while a named one such as the coin is copied and can still be used afterwards.
  const auto add = [&pictures](const std::string& path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  Canvas hall = RoomBack(Rgb(0x4A3A6A), 31);
  DrawWindow(hall, 420, 90, 200, 300);
  add("rooms/hall_back.png", std::move(hall));
  Canvas study = RoomBack(Rgb(0x3A4A5A), 47);
  DrawShelves(study, 700, 90, 420, 300);
  DrawDesk(study);
  // Comes after the shelves and the desk, because it works from the finished study picture.
  add("rooms/study_back.png", WithAquariumWindow(study));

  // The coin and the key are kept because they are used twice, as the item in the room and as the
  // source of its inventory icon.
  const Canvas coin = Coin(), key = Key(), amulet = AmuletIcon(), gem = Gem();
  add("rooms/coin.png", coin);
  // Parts count from 0 in the code and from 1 in the file names.
  for (int part = 0; part < 3; ++part) add("rooms/amulet_part" + std::to_string(part + 1) + ".png", AmuletPart(part));
  add("rooms/key.png", key);
  add("rooms/box_closed.png", Box(false));
  add("rooms/box_open.png", Box(true));
  add("rooms/lever.png", Lever());
  add("rooms/study_door.png", Door(kStudyDoorPlace, Rgb(0xFFC070)));
  add("rooms/hall_door.png", Door(kHallDoorPlace, Rgb(0xB090FF)));

  add("ui_img/items/icon_coin_lg.png", InventoryIcon(coin));
  add("ui_img/items/icon_key_lg.png", InventoryIcon(key));
  add("ui_img/items/icon_amulet_lg.png", amulet);
  add("ui_img/items/icon_gem_lg.png", gem);

  add("fx/hint_glow.png", HintGlow());
  add("fx/glint.png", Glint());
  add("frames/corner_tl.png", FrameCorner(false, false));
  add("frames/corner_tr.png", FrameCorner(true, false));
  add("frames/corner_bl.png", FrameCorner(false, true));
  add("frames/corner_br.png", FrameCorner(true, true));
  add("frames/edge_h.png", FrameEdge(true));
  add("frames/edge_v.png", FrameEdge(false));

  add("ui_img/hud_bar.png", HudBar());
  add("ui_img/hud_slot.png", GoldEdgedTablet(88, 88, 12, 0.85f));
  add("ui_img/hud_left.png", PageArrow(true, false));
  add("ui_img/hud_left_over.png", PageArrow(true, true));
  add("ui_img/hud_right.png", PageArrow(false, false));
  add("ui_img/hud_right_over.png", PageArrow(false, true));
  add("ui_img/hud_hint.png", HintButtonFace(false));
  add("ui_img/hud_hint_over.png", HintButtonFace(true));
  add("ui_img/hint_orb.png", HintOrb());
  add("ui_img/hud_help.png", RoundButton(Rgb(0x6A5AC8), false, true));
  add("ui_img/hud_help_over.png", RoundButton(Rgb(0x6A5AC8), true, true));
  return pictures;
}

}  // namespace sample
