/*
 * Draws pictures and synthesises one sound by arithmetic alone. Shapes are functions giving a
 * point's signed distance, negative inside: the smaller of two distances joins shapes, and the
 * larger of one and another's negative cuts a hole. Canvases turn those distances into soft-edged
 * coverage, later paints lying over earlier ones. The two scene painters scale to the size they
 * are given and so serve both previews and wallpaper files, while sketches, signs and buttons use
 * fixed pixel coordinates. The public functions gather path and canvas pairs; random details come
 * from generators seeded afresh in each call.
 */
#include "tools/sample_content/bonus_artwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

// The previews: the wallpaper list and its viewer show them, in the desktop's shape.
constexpr int kBonusWidePreviewWidth = 480;
constexpr int kBonusRegularPreviewWidth = 360;
// One height serves both shapes: 480 x 270 is 16:9 and 360 x 270 is 4:3.
constexpr int kBonusPreviewHeight = 270;
// The concept art's thumbnails and its viewer's pictures.
constexpr int kBonusSketchIconWidth = 240;
constexpr int kBonusSketchIconHeight = 180;
// Thumbnail and large sketch must keep the same 4:3 shape: the strokes are scaled separately
// across and down, so differing shapes would stretch the drawing.
constexpr int kBonusSketchWidth = 720;
constexpr int kBonusSketchHeight = 540;
// The replay lists' icons.
constexpr int kBonusReplayIconWidth = 200;
constexpr int kBonusReplayIconHeight = 112;
constexpr int kBonusTrackButtonSize = 48;

const Colour kBonusDuskTop = Rgb(0x1C1440);
const Colour kBonusDuskLow = Rgb(0xC8643A);
const Colour kBonusSnowSkyTop = Rgb(0x0C1630);
const Colour kBonusSnowSkyLow = Rgb(0x3A4E7A);
const Colour kBonusSnow = Rgb(0xE6ECF6);
const Colour kBonusSilhouette = Rgb(0x120A18);
const Colour kBonusSepia = Rgb(0x6A4A2A);

// ---- the two wallpapers' scenes, laid out in units of the picture's height about its middle,
// so that the regular form shows the middle of the wide one ----

struct BonusFrame {
  float width;
  float height;
  // An offset of 0 is the picture's middle. At 1366 x 768 the edges lie near -0.89 and 0.89, at
  // 1024 x 768 near -0.67 and 0.67, so anything that must show in both forms has to stay within
  // the narrower range.
  float X(float u) const { return width / 2 + u * height; }
  float Y(float v) const { return v * height; }
  // For lengths, such as radii and half sizes; X would wrongly add the middle to them.
  float S(float u) const { return u * height; }
};

// The distance to the whole house as one silhouette. Each wall is placed by its top and the
// ground: with the top at 0.5 and the ground at 0.8, the centre is 0.65 and the half height 0.15.
float BonusManorDistance(const BonusFrame& f, float x, float y) {
  const float ground = f.Y(0.8f);
  const float block = RoundedBoxDistance(x, y, f.X(0.12f), (f.Y(0.5f) + ground) / 2, f.S(0.42f), (ground - f.Y(0.5f)) / 2, 1);
  const float tower = RoundedBoxDistance(x, y, f.X(-0.42f), (f.Y(0.28f) + ground) / 2, f.S(0.07f), (ground - f.Y(0.28f)) / 2, 1);
  const std::vector<Point> roof = {{f.X(-0.32f), f.Y(0.5f)}, {f.X(0.12f), f.Y(0.36f)}, {f.X(0.56f), f.Y(0.5f)}};
  // The spire's base at 0.285 reaches just below the tower's top at 0.28, so no strip of sky shows
  // between them.
  const std::vector<Point> spire = {{f.X(-0.5f), f.Y(0.285f)}, {f.X(-0.42f), f.Y(0.16f)}, {f.X(-0.34f), f.Y(0.285f)}};
  return std::min({block, tower, PolygonDistance(x, y, roof), PolygonDistance(x, y, spire)});
}

Canvas BonusManorDusk(int width, int height) {
  const BonusFrame f{static_cast<float>(width), static_cast<float>(height)};
  Canvas canvas(width, height);
  // This paint has to come first, as it gives every pixel an opaque colour and would cover
  // whatever was drawn before it.
  canvas.Paint([&f](float x, float y) {
    const Colour sky = Mix(kBonusDuskTop, kBonusDuskLow, Clamp01(y / f.Y(0.8f)));
    const Colour hills = Mix(Rgb(0x2A1A2A), Rgb(0x140C14), Clamp01((y - f.Y(0.72f)) / f.S(0.28f)));
    // Height below the hill line, hence the minus sign where it becomes coverage. The line swings
    // between 0.73 and 0.79 of the height, always above the house's foot at 0.8, so the walls
    // never float. Its wave is measured from the picture's left edge, so its phase against the
    // house differs between the wide and the regular form.
    const float hill = y - (f.Y(0.76f) + f.S(0.03f) * std::sin(x / f.S(0.21f)));
    Colour colour = Mix(sky, hills, Coverage(-hill));
    return Mix(colour, kBonusSilhouette, Coverage(BonusManorDistance(f, x, y)));
  });
  // The moon over the roof, and lit windows along the house.
  canvas.Paint([&f](float x, float y) { return Covered(kPaleGold, Coverage(CircleDistance(x, y, f.X(0.5f), f.Y(0.18f), f.S(0.05f)))); });
  canvas.Paint([&f](float x, float y) {
    float nearest = 1e9f;
    for (int i = 0; i < 5; ++i) {
      // The centres run from -0.2 to 0.44 in steps of 0.16, inside the block's walls at -0.3 and
      // 0.54.
      nearest = std::min(nearest, RoundedBoxDistance(x, y, f.X(-0.2f + 0.16f * i), f.Y(0.62f), f.S(0.022f), f.S(0.04f), f.S(0.01f)));
    }
    return Covered(kEmber, Coverage(nearest));
  });
  // The fixed seed repeats the same draws on each call. Stars are spread over the width rather
  // than about the middle, so the two forms place them differently against the house.
  Scatter stars(41);
  for (int i = 0; i < 60; ++i) {
    const float sx = stars.Next() * f.width, sy = stars.Next() * f.Y(0.4f), r = 0.6f + stars.Next() * f.S(0.003f);
    // Only a small box round the star is visited, two pixels wider than its radius to leave room
    // for the soft edge; without it each of the 60 stars would cost a pass over the whole picture.
    canvas.AddLight([sx, sy, r](float x, float y) { return Covered(kWhite, 0.8f * Coverage(CircleDistance(x, y, sx, sy, r))); },
                    Around(sx, sy, r + 2));
  }
  return canvas;
}

float BonusTowerDistance(const BonusFrame& f, float x, float y) {
  const float ground = f.Y(0.82f);
  const float shaft = RoundedBoxDistance(x, y, f.X(-0.1f), (f.Y(0.3f) + ground) / 2, f.S(0.09f), (ground - f.Y(0.3f)) / 2, 1);
  // The cap's base lies 0.01 below the shaft's top at 0.3 to close the joint, and overhangs the
  // shaft by 0.03 on either side.
  const std::vector<Point> cap = {{f.X(-0.22f), f.Y(0.31f)}, {f.X(-0.1f), f.Y(0.12f)}, {f.X(0.02f), f.Y(0.31f)}};
  return std::min(shaft, PolygonDistance(x, y, cap));
}

Canvas BonusTowerSnow(int width, int height) {
  const BonusFrame f{static_cast<float>(width), static_cast<float>(height)};
  Canvas canvas(width, height);
  canvas.Paint([&f](float x, float y) {
    const Colour sky = Mix(kBonusSnowSkyTop, kBonusSnowSkyLow, Clamp01(y / f.Y(0.82f)));
    const float drift = y - (f.Y(0.8f) + f.S(0.025f) * std::sin(x / f.S(0.3f) + 1.0f));
    // The snow shades from its brightest at 0.8 of the height to a bluer grey at the bottom edge.
    // The tower is mixed in afterwards and so stands in front of the drift.
    Colour colour = Mix(sky, Mix(kBonusSnow, Rgb(0xA8B4CC), Clamp01((y - f.Y(0.8f)) / f.S(0.2f))), Coverage(-drift));
    return Mix(colour, kBonusSilhouette, Coverage(BonusTowerDistance(f, x, y)));
  });
  // The belfry's lit opening.
  canvas.Paint([&f](float x, float y) {
    // The opening spans 0.33 to 0.43 of the height, within the shaft that begins at 0.3; it needs
    // its own paint after the silhouette, which would otherwise hide it.
    return Covered(kGold, Coverage(RoundedBoxDistance(x, y, f.X(-0.1f), f.Y(0.38f), f.S(0.035f), f.S(0.05f), f.S(0.02f))));
  });
  Scatter flakes(77);
  for (int i = 0; i < 140; ++i) {
    // Flakes fall over the full height and are added last, so some pass in front of the tower.
    const float sx = flakes.Next() * f.width, sy = flakes.Next() * f.height, r = 0.8f + flakes.Next() * f.S(0.004f);
    canvas.AddLight([sx, sy, r](float x, float y) { return Covered(kBonusSnow, 0.7f * Coverage(CircleDistance(x, y, sx, sy, r))); },
                    Around(sx, sy, r + 2));
  }
  return canvas;
}

// A thin gold frame laid over a picture: the preview under the pointer.
Canvas BonusWithGoldFrame(Canvas canvas) {
  const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
  // The canvas came in by value, so a caller that passes a copy keeps its unframed picture. The
  // inset and thickness are plain pixels: the frame is as thick on a thumbnail as on a large
  // sketch.
  canvas.Paint([w, h](float x, float y) {
    return Covered(kGold, StrokeCoverage(RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 4, h / 2 - 4, 6), 4));
  });
  return canvas;
}

// ---- the room sketches: sepia lines on paper ----

using BonusStrokes = std::vector<float (*)(float, float)>;

Canvas BonusSketch(const BonusStrokes& strokes, int width, int height) {
  // Factors from this canvas's pixels to those of the large sketch: 1 at 720 x 540 and 3 at 240 x
  // 180, where pixel (100, 50) asks the strokes about (300, 150).
  const float sx = static_cast<float>(kBonusSketchWidth) / width, sy = static_cast<float>(kBonusSketchHeight) / height;
  Canvas canvas(width, height, kPaper);
  canvas.Paint([&](float x, float y) {
    // The grain is sampled in the large sketch's pixels too, so the thumbnail shows the same
    // blotches, only smaller.
    const float paper = Fractal(x * sx / 40, y * sy / 40, 3, 5);
    return Covered(Rgb(0xC8B48A), 0.25f * paper);
  });
  canvas.Paint([&](float x, float y) {
    float coverage = 0.0f;
    // Each stroke's outline is taken before they are combined. Joining the distances first would
    // lose a line lying inside another shape, such as the door within the arch; taking the largest
    // coverage also keeps crossings from darkening.
    for (const auto stroke : strokes) coverage = std::max(coverage, StrokeCoverage(stroke(x * sx, y * sy), 3.0f / sx));
    return Covered(kBonusSepia, 0.85f * coverage);
  });
  return canvas;
}

// Every stroke below is drawn in the 720 x 540 pixels of the large sketch.
float BonusHallArch(float x, float y) {
  return std::max(RoundedBoxDistance(x, y, 360, 330, 150, 200, 150), -(y - 130));
}
float BonusHallDoor(float x, float y) { return RoundedBoxDistance(x, y, 360, 420, 60, 110, 50); }
float BonusHallPortrait(float x, float y) { return RoundedBoxDistance(x, y, 140, 220, 60, 80, 4); }
float BonusHallTable(float x, float y) { return RoundedBoxDistance(x, y, 590, 440, 80, 10, 3); }
// The distance to an endless level line, so the floor runs across the whole sketch.
float BonusHallFloor(float /*x*/, float y) { return std::fabs(y - 500); }

float BonusStudyDesk(float x, float y) { return RoundedBoxDistance(x, y, 300, 400, 180, 16, 4); }
float BonusStudyDeskLegs(float x, float y) {
  return std::min(RoundedBoxDistance(x, y, 140, 460, 8, 60, 2), RoundedBoxDistance(x, y, 460, 460, 8, 60, 2));
}
float BonusStudyWindow(float x, float y) {
  // The absolute value turns the filled window into its outline. At the middle (560, 200) the box
  // gives -90, which would swallow the bar's 0; as 90 it lets the bar be drawn. The added term
  // grows beyond 120 pixels from the middle, ending the bar at the frame's top and bottom.
  return std::min(std::fabs(RoundedBoxDistance(x, y, 560, 200, 90, 120, 40)), std::fabs(x - 560) + std::max(0.0f, std::fabs(y - 200) - 120));
}
float BonusStudyShelf(float x, float y) {
  float nearest = std::fabs(RoundedBoxDistance(x, y, 130, 200, 90, 140, 2));
  // Boards at 130, 200 and 270 split the case, which runs from 60 to 340, into four equal
  // compartments.
  for (int i = 1; i < 4; ++i) nearest = std::min(nearest, std::fabs(y - (60.0f + 70 * i)) + std::max(0.0f, std::fabs(x - 130) - 90));
  return nearest;
}
float BonusStudyScale(float x, float y) {
  // The post starts at 384, the desk's top edge, and each pan hangs 20 pixels below its end of the
  // tilted beam; moving the desk or the beam means moving these with it.
  return std::min({CapsuleDistance(x, y, {300, 384}, {300, 320}, 1), CapsuleDistance(x, y, {250, 325}, {350, 315}, 1),
                   CircleDistance(x, y, 250, 345, 16), CircleDistance(x, y, 350, 335, 16)});
}

float BonusTowerWalls(float x, float y) {
  // Two upright lines; the added term ends them at row 60, while downwards they run off the
  // sketch.
  return std::min(std::fabs(x - 200), std::fabs(x - 520)) + std::max(0.0f, 60 - y);
}
float BonusTowerBeam(float x, float y) { return RoundedBoxDistance(x, y, 360, 110, 170, 12, 2); }
float BonusTowerBell(float x, float y) {
  const std::vector<Point> bell = {{320, 150}, {400, 150}, {430, 300}, {290, 300}};
  // The short hanger spans the gap from the beam's lower edge at 122 to the bell's top at 150.
  return std::min(PolygonDistance(x, y, bell), CapsuleDistance(x, y, {360, 122}, {360, 150}, 2));
}
float BonusTowerClockwork(float x, float y) {
  return std::min(CircleDistance(x, y, 360, 420, 60), CircleDistance(x, y, 360, 420, 12));
}

const BonusStrokes kBonusHallStrokes = {&BonusHallArch, &BonusHallDoor, &BonusHallPortrait, &BonusHallTable, &BonusHallFloor};
const BonusStrokes kBonusStudyStrokes = {&BonusStudyDesk, &BonusStudyDeskLegs, &BonusStudyWindow, &BonusStudyShelf, &BonusStudyScale};
const BonusStrokes kBonusTowerStrokes = {&BonusTowerWalls, &BonusTowerBeam, &BonusTowerBell, &BonusTowerClockwork};

// ---- the replay lists' icons: a sign of each story and game on a dark tablet ----

using BonusSign = float (*)(float, float);

// Signs are filled, unlike the sketches' outlined strokes, and are not scaled: changing the icon's
// size would leave them where they are.
Canvas BonusReplayIcon(BonusSign sign, const Colour& colour) {
  Canvas canvas = GoldEdgedTablet(kBonusReplayIconWidth, kBonusReplayIconHeight, 10, 0.9f);
  canvas.Paint([sign, &colour](float x, float y) { return Covered(colour, Coverage(sign(x, y))); });
  return canvas;
}

// Each sign is drawn in the icon's 200 x 112 pixels.
float BonusLetterSign(float x, float y) {
  // A hole of radius 10 round a seal of radius 7 leaves a ring three pixels wide, without which
  // the seal would vanish into the envelope's single colour.
  return std::min(std::max(RoundedBoxDistance(x, y, 100, 56, 50, 32, 3), -CircleDistance(x, y, 100, 60, 10)),
                  CircleDistance(x, y, 100, 60, 7));
}
float BonusBellSign(float x, float y) {
  const std::vector<Point> bell = {{86, 28}, {114, 28}, {126, 80}, {74, 80}};
  // The clapper reaches from 79 to 93, so most of it shows below the bell's mouth at 80.
  return std::min(PolygonDistance(x, y, bell), CircleDistance(x, y, 100, 86, 7));
}
float BonusDawnSign(float x, float y) {
  // The larger distance keeps only the disc's half above row 76; the horizon bar starts at 77,
  // leaving a thin gap.
  return std::min(std::max(CircleDistance(x, y, 100, 76, 30), y - 76), RoundedBoxDistance(x, y, 100, 80, 60, 3, 1));
}
float BonusCabinetSign(float x, float y) {
  float shape = RoundedBoxDistance(x, y, 100, 56, 36, 40, 3);
  // Drawers are cut at rows 21 to 39, 47 to 65 and 73 to 91, leaving rails eight pixels high
  // between them.
  for (int i = 0; i < 3; ++i) shape = std::max(shape, -RoundedBoxDistance(x, y, 100, 30.0f + 26 * i, 30, 9, 2));
  return shape;
}
float BonusCardsSign(float x, float y) {
  return std::min(RoundedBoxDistance(x, y, 84, 56, 22, 32, 4), RoundedBoxDistance(x, y, 118, 52, 22, 32, 4));
}
float BonusScalesSign(float x, float y) {
  // Each pan is the lower half of a disc, 26 pixels below its end of the beam.
  return std::min({CapsuleDistance(x, y, {100, 90}, {100, 30}, 3), CapsuleDistance(x, y, {60, 34}, {140, 30}, 3),
                   std::max(CircleDistance(x, y, 60, 60, 18), 60 - y), std::max(CircleDistance(x, y, 140, 56, 18), 56 - y)});
}
float BonusClockworkSign(float x, float y) {
  const float angle = std::atan2(y - 56, x - 100);
  // The cosine of eight times the angle changes sign sixteen times round the wheel, giving eight
  // teeth of radius 38 with gaps of radius 32 between them. The radius jumps at a tooth's sides,
  // so the result is no true distance there.
  const float radius = 32 + 6 * (std::cos(angle * 8) > 0 ? 1.0f : 0.0f);
  return std::max(std::hypot(x - 100, y - 56) - radius, -CircleDistance(x, y, 100, 56, 10));
}

float BonusPeaksSign(float x, float y) {
  float shape = 1e9f;
  for (int i = 0; i < 3; ++i) {
    // Centres 40 apart with half bases of 22 make neighbouring peaks overlap at the foot and form
    // one range.
    const float cx = 60.0f + 40 * i;
    shape = std::min(shape, PolygonDistance(x, y, {{cx, 30}, {cx + 22, 86}, {cx - 22, 86}}));
  }
  return shape;
}
float BonusTapestrySign(float x, float y) {
  float shape = RoundedBoxDistance(x, y, 100, 56, 42, 40, 2);
  // Counting from 1 to 2 cuts only the inner seams, at 86 and 114 across and about 43 and 69 down,
  // giving nine patches; 0 and 3 would fall on the cloth's edges.
  for (int i = 1; i < 3; ++i) {
    shape = std::max(shape, -RoundedBoxDistance(x, y, 58.0f + 28 * i, 56, 2, 40, 0));
    shape = std::max(shape, -RoundedBoxDistance(x, y, 100, 16.0f + 26.7f * i, 42, 2, 0));
  }
  return shape;
}
float BonusLetterRackSign(float x, float y) {
  float shape = RoundedBoxDistance(x, y, 100, 88, 54, 5, 2);
  for (int i = 0; i < 4; ++i) shape = std::min(shape, RoundedBoxDistance(x, y, 67.0f + 22 * i, 56, 8, 24, 2));
  return shape;
}
float BonusBeadSign(float x, float y) {
  float shape = 1e9f;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) shape = std::min(shape, CircleDistance(x, y, 72.0f + 28 * col, 28.0f + 28 * row, 9));
  }
  return shape;
}
float BonusStrongboxSign(float x, float y) {
  // The inner expression is a ring between radii 13 and 20. Cutting it out leaves the disc inside
  // standing as a dial.
  return std::max(RoundedBoxDistance(x, y, 100, 56, 44, 38, 4),
                  -std::max(CircleDistance(x, y, 100, 56, 20), -CircleDistance(x, y, 100, 56, 13)));
}
float BonusTangramSign(float x, float y) {
  return std::min({PolygonDistance(x, y, {{60, 90}, {100, 22}, {140, 90}}), RoundedBoxDistance(x, y, 152, 34, 12, 12, 1)});
}
float BonusPaneSign(float x, float y) {
  float shape = RoundedBoxDistance(x, y, 100, 56, 36, 42, 3);
  // The three cracks meet at (104, 60) and stop short of the pane's edges, so the pieces stay
  // joined round the rim.
  shape = std::max(shape, -CapsuleDistance(x, y, {72, 26}, {104, 60}, 2));
  shape = std::max(shape, -CapsuleDistance(x, y, {104, 60}, {126, 92}, 2));
  return std::max(shape, -CapsuleDistance(x, y, {104, 60}, {70, 80}, 2));
}
float BonusChimesSign(float x, float y) {
  float shape = CapsuleDistance(x, y, {56, 18}, {144, 18}, 3);
  for (int i = 0; i < 4; ++i) {
    const float cx = 66.0f + 22 * i;
    // The tubes end at 96, 84, 72 and 60, less their rounded ends. Their rounded tops reach up to
    // 19, into the rail that ends at 21, so they hang from it without a gap.
    shape = std::min(shape, CapsuleDistance(x, y, {cx, 24}, {cx, 96.0f - 12 * i}, 5));
  }
  return shape;
}
float BonusSignalSign(float x, float y) {
  // Cutting a box four pixels smaller on each side leaves a thin frame, which keeps the three
  // lamps inside it visible.
  float shape = std::max(RoundedBoxDistance(x, y, 100, 56, 60, 26, 6), -RoundedBoxDistance(x, y, 100, 56, 56, 22, 4));
  for (int i = 0; i < 3; ++i) shape = std::min(shape, CircleDistance(x, y, 66.0f + 34 * i, 56, 13));
  return shape;
}

// ---- the soundtrack's buttons ----

float BonusPlayTriangle(float x, float y) {
  const std::vector<Point> triangle = {{16, 12}, {38, 24}, {16, 36}};
  return PolygonDistance(x, y, triangle);
}
float BonusPauseBars(float x, float y) {
  return std::min(RoundedBoxDistance(x, y, 17, 24, 5, 12, 1), RoundedBoxDistance(x, y, 31, 24, 5, 12, 1));
}

// Takes the same function type as the icons, but the shape must be laid out in 48 x 48 pixels; a
// 200 x 112 sign would fall mostly outside the button.
Canvas BonusTrackButton(BonusSign sign, const Colour& colour) {
  Canvas canvas = GoldEdgedTablet(kBonusTrackButtonSize, kBonusTrackButtonSize, 8, 0.85f);
  canvas.Paint([sign, &colour](float x, float y) { return Covered(colour, Coverage(sign(x, y))); });
  return canvas;
}

void BonusAddPreviews(std::vector<Picture>& pictures, const std::string& name, Canvas (*scene)(int, int)) {
  const struct {
    const char* aspect;
    int width;
  } shapes[] = {{"4x3", kBonusRegularPreviewWidth}, {"16x9", kBonusWidePreviewWidth}};
  for (const auto& shape : shapes) {
    // The scene is drawn anew for each shape instead of being scaled, giving for instance
    // "ce/bonus/wallpaper_manor_dusk_4x3.png".
    pictures.push_back({"ce/bonus/wallpaper_" + name + "_" + shape.aspect + ".png", scene(shape.width, kBonusPreviewHeight)});
  }
}

void BonusAddSketch(std::vector<Picture>& pictures, const std::string& name, const BonusStrokes& strokes) {
  Canvas icon = BonusSketch(strokes, kBonusSketchIconWidth, kBonusSketchIconHeight);
  // The framed copy has to be made before the plain canvas is moved into the list; in the other
  // order the frame would be laid over a moved-from canvas.
  pictures.push_back({"ce/bonus/sketch_" + name + "_icon_over.png", BonusWithGoldFrame(icon)});
  pictures.push_back({"ce/bonus/sketch_" + name + "_icon.png", std::move(icon)});
  Canvas large = BonusSketch(strokes, kBonusSketchWidth, kBonusSketchHeight);
  pictures.push_back({"ce/bonus/sketch_" + name + "_over.png", BonusWithGoldFrame(large)});
  pictures.push_back({"ce/bonus/sketch_" + name + ".png", std::move(large)});
}

}  // namespace

std::vector<Picture> DrawBonusPictures() {
  std::vector<Picture> pictures;
  BonusAddPreviews(pictures, "manor_dusk", &BonusManorDusk);
  BonusAddPreviews(pictures, "tower_snow", &BonusTowerSnow);
  BonusAddSketch(pictures, "hall", kBonusHallStrokes);
  BonusAddSketch(pictures, "study", kBonusStudyStrokes);
  BonusAddSketch(pictures, "tower", kBonusTowerStrokes);
  const struct {
    const char* name;
    BonusSign sign;
    Colour colour;
  } icons[] = {
      {"replay_letter_story", &BonusLetterSign, kPaper},  {"replay_bell_night", &BonusBellSign, kGold},
      {"replay_sample_end", &BonusDawnSign, kEmber},      {"replay_cabinet_scene", &BonusCabinetSign, kGold},
      {"replay_card_memory", &BonusCardsSign, kPaper},    {"replay_scales_balance", &BonusScalesSign, kGold},
      {"replay_bell_clockwork", &BonusClockworkSign, kPaleGold},
      {"replay_card_peaks", &BonusPeaksSign, kPaper},     {"replay_tapestry_swap", &BonusTapestrySign, kEmber},
      {"replay_letter_sort", &BonusLetterRackSign, kPaper}, {"replay_bead_board", &BonusBeadSign, kEmber},
      {"replay_strongbox", &BonusStrongboxSign, kGold},   {"replay_box_tangram", &BonusTangramSign, kPaleGold},
      {"replay_pane_jigsaw", &BonusPaneSign, kPaleGold},  {"replay_chimes", &BonusChimesSign, kGold},
      {"replay_signal_lamps", &BonusSignalSign, kEmber},
  };
  for (const auto& icon : icons) {
    Canvas normal = BonusReplayIcon(icon.sign, icon.colour);
    // Framed first, as the next line gives the canvas away.
    pictures.push_back({std::string("ce/bonus/") + icon.name + "_over.png", BonusWithGoldFrame(normal)});
    pictures.push_back({std::string("ce/bonus/") + icon.name + ".png", std::move(normal)});
  }
  pictures.push_back({"ce/bonus/track_play.png", BonusTrackButton(&BonusPlayTriangle, kGold)});
  pictures.push_back({"ce/bonus/track_play_over.png", BonusTrackButton(&BonusPlayTriangle, kPaleGold)});
  // This pair differs in shape as well as colour: "btn_play" carries the two bars, "btn_stop" the
  // triangle.
  pictures.push_back({"ce/bonus/btn_play.png", BonusTrackButton(&BonusPauseBars, kGold)});
  pictures.push_back({"ce/bonus/btn_stop.png", BonusTrackButton(&BonusPlayTriangle, kEmber)});
  pictures.push_back({"ce/bonus/track_slider_bg.png", GoldEdgedTablet(320, 16, 6, 0.9f)});
  // The screens' frames, each of its screen's size.
  const int frames[][2] = {{640, 600}, {1120, 520}, {1080, 660}, {900, 420}, {960, 700}, {800, 420}};
  for (const auto& size : frames) {
    const std::string name = std::to_string(size[0]) + "x" + std::to_string(size[1]);
    // The file's name comes from the size itself, as in "panel_640x600.png", so changing a size
    // here also renames its picture.
    pictures.push_back({"ce/bonus/panel_" + name + ".png", PopupFrame(size[0], size[1])});
  }
  return pictures;
}

std::vector<Picture> DrawWallpaperFiles() {
  // Each path must be paired with the size of its own form, as the painters fill whatever size
  // they are given.
  return {
      {kManorWallpaperWide, BonusManorDusk(kWideWallpaperWidth, kWideWallpaperHeight)},
      {kManorWallpaperRegular, BonusManorDusk(kRegularWallpaperWidth, kRegularWallpaperHeight)},
      {kTowerWallpaperWide, BonusTowerSnow(kWideWallpaperWidth, kWideWallpaperHeight)},
      {kTowerWallpaperRegular, BonusTowerSnow(kRegularWallpaperWidth, kRegularWallpaperHeight)},
  };
}

Sound SynthesiseHallAirMusic() {
  constexpr double kSeconds = 12.0;
  Sound sound = MakeSound("music/hall_air.ogg", 2, kSeconds);
  NoiseSource noise;
  BandPass left, right;
  // The samples of the two channels alternate, so a frame is a pair and the count is halved.
  const size_t frames = sound.samples.size() / 2;
  // A low fifth that breathes twice over the loop, and wind whose swell repeats whole cycles, so
  // that the end meets the start.
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const double phase = kTwoPi * t / kSeconds;
    const float breath = static_cast<float>(0.6 + 0.4 * std::sin(2 * phase));
    // Both tones close the loop because they fit it in whole cycles: 110 x 12 = 1320 and 165 x 12
    // = 1980. A length of 12.1 seconds would give 1996.5 cycles of the upper tone and a jump at
    // the seam.
    const float drone = 0.06f * breath * static_cast<float>(std::sin(kTwoPi * 110.0 * t) + 0.6 * std::sin(kTwoPi * 165.0 * t));
    const float centre = static_cast<float>(450.0 + 250.0 * std::sin(phase));
    // Loudness moves between 0.02 and 0.1, shifted against the sweep of the filter's centre from
    // 200 to 700, so the wind is not loudest just when it is highest.
    const float wind = 0.1f * static_cast<float>(0.6 + 0.4 * std::sin(phase + 2.0));
    sound.samples[2 * i] = drone + wind * left.Run(noise.Next(), centre, kEffectRate, 0.6f);
    // The right channel draws its own noise value and has its own filter, tuned a tenth higher,
    // which spreads the wind across the stereo field while the drone stays in the middle. One
    // filter shared by both would mix the channels' histories.
    sound.samples[2 * i + 1] = drone + wind * right.Run(noise.Next(), centre * 1.1f, kEffectRate, 0.6f);
  }
  return sound;
}

}  // namespace sample
