/*
 * Paints a snowy night view of a manor and a separate lit window that can be laid over one of its
 * dark ones. Each shape is a function giving the distance from a pixel to its edge, negative
 * inside; std::min joins shapes, and Coverage turns the distance into opacity. Every Paint call
 * goes over the earlier ones, so the order of calls is the depth order, from sky to falling
 * flakes. Both pictures take the window's size from the same constants, which keeps the lit glass
 * matched to the dark glass.
 */
#include "tools/sample_content/bell_night_artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kNightTop = Rgb(0x070A1C);
const Colour kNightLow = Rgb(0x1E2A50);
const Colour kWall = Rgb(0x2A2C3C);
const Colour kRoof = Rgb(0x151624);
const Colour kSnow = Rgb(0xDCE4F2);
const Colour kDarkGlass = Rgb(0x0C1020);
const Colour kWarmGlass = Rgb(0xFFC468);
const Colour kMullion = Rgb(0x3A2410);

// In picture pixels with y growing downward. It parts sky from snow, ends the walls and bounds the
// stars, but the window rows have heights of their own and do not follow it.
constexpr float kGroundLine = 640.0f;
// The manor's main block with the study wing on its right, and the tower at its left.
constexpr float kBlockLeft = 380.0f, kBlockRight = 1240.0f, kBlockTop = 300.0f;
// The tower's right side equals the block's left side, so the two join without a gap.
constexpr float kTowerLeft = 250.0f, kTowerRight = 380.0f, kTowerTop = 120.0f;

float ManorDistance(float x, float y) {
  const float block = RoundedBoxDistance(x, y, (kBlockLeft + kBlockRight) / 2, (kBlockTop + kGroundLine) / 2,
                                         (kBlockRight - kBlockLeft) / 2, (kGroundLine - kBlockTop) / 2, 1.0f);
  const float tower = RoundedBoxDistance(x, y, (kTowerLeft + kTowerRight) / 2, (kTowerTop + kGroundLine) / 2,
                                         (kTowerRight - kTowerLeft) / 2, (kGroundLine - kTowerTop) / 2, 1.0f);
  return std::min(block, tower);
}

// Both triangles reach 2 pixels below the wall tops, so no sky shows between wall and roof. The
// peaks at 810 and 315 are the midpoints of block and tower and must be moved along with them.
float RoofDistance(float x, float y) {
  const std::vector<Point> roof = {{kBlockLeft - 20, kBlockTop + 2}, {810, 170}, {kBlockRight + 20, kBlockTop + 2}};
  const std::vector<Point> spire = {{kTowerLeft - 14, kTowerTop + 2}, {315, 20}, {kTowerRight + 14, kTowerTop + 2}};
  return std::min(PolygonDistance(x, y, roof), PolygonDistance(x, y, spire));
}

// The windows in rows along the block, the study's among them; all dark.
float WindowsDistance(float x, float y) {
  float d = 1000.0f;
  // The columns fall at 460, 595, 730, 865, 1000 and 1135; the next, 1270, is past the limit of
  // 1200. The fifth column in the upper row is the study's window.
  for (float wx = 460.0f; wx < kBlockRight - 40.0f; wx += 135.0f) {
    for (const float wy : {kStudyWindowCentre[1], 540.0f}) {
      d = std::min(d, RoundedBoxDistance(x, y, wx, wy, kLitWindowWidth / 2.0f - 4, kLitWindowHeight / 2.0f - 4, 4.0f));
    }
  }
  // Joining the study's window by its own centre keeps dark glass under the lit picture even if
  // the column spacing changes.
  return std::min(d, RoundedBoxDistance(x, y, kStudyWindowCentre[0], kStudyWindowCentre[1], kLitWindowWidth / 2.0f - 4,
                                        kLitWindowHeight / 2.0f - 4, 4.0f));
}

Canvas ManorNight() {
  Canvas canvas(kManorNightWidth, kManorNightHeight);
  canvas.Paint([](float x, float y) {
    if (y >= kGroundLine) return Mix(kSnow, Rgb(0x8A96B4), (y - kGroundLine) / 400.0f + 0.1f * Noise(x / 60.0f, y / 20.0f, 3));
    return Mix(kNightTop, kNightLow, y / kGroundLine);
  });
  Scatter stars(17);
  for (int i = 0; i < 90; ++i) {
    const float sx = stars.Next() * kManorNightWidth, sy = stars.Next() * (kGroundLine - 200.0f), size = 0.8f + stars.Next();
    canvas.Paint([&](float x, float y) { return Covered(WithAlpha(kWhite, 0.7f), Coverage(CircleDistance(x, y, sx, sy, size))); },
                 Around(sx, sy, size + 2.0f));
  }
  // Painted after the stars, so that the walls hide those behind them.
  canvas.Paint([](float x, float y) { return Covered(kWall, Coverage(ManorDistance(x, y))); });
  canvas.Paint([](float x, float y) { return Covered(kRoof, Coverage(RoofDistance(x, y))); });
  // Snow lies along the roofs' slopes and on the ground against the walls.
  canvas.Paint([](float x, float y) {
    const float roof = RoofDistance(x, y);
    // Adding 3 moves the stroke's middle to 3 pixels inside the roof's edge, and the factor
    // removes whatever lies 2 pixels or more outside it.
    return Covered(kSnow, StrokeCoverage(roof + 3.0f, 5.0f) * (roof < 2.0f ? 1.0f : 0.0f));
  });
  canvas.Paint([](float x, float y) { return Covered(kDarkGlass, Coverage(WindowsDistance(x, y))); });
  Scatter flakes(23);
  for (int i = 0; i < 260; ++i) {
    const float fx = flakes.Next() * kManorNightWidth, fy = flakes.Next() * kManorNightHeight;
    const float size = 1.0f + 1.8f * flakes.Next();
    canvas.Paint([&](float x, float y) { return Covered(WithAlpha(kSnow, 0.85f), Coverage(CircleDistance(x, y, fx, fy, size))); },
                 Around(fx, fy, size + 2.0f));
  }
  return canvas;
}

// The study's window lit from inside: warm glass behind a cross of dark mullions, glowing out
// over the wall around it.
Canvas LitWindow() {
  Canvas canvas(kLitWindowWidth, kLitWindowHeight);
  const float cx = kLitWindowWidth / 2.0f, cy = kLitWindowHeight / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float glass = RoundedBoxDistance(x, y, cx, cy, cx - 4, cy - 4, 4.0f);
    // The glow is 0.6 at the glass edge and about 0.16 at the picture's border, 4 pixels out.
    const float glow = std::exp(-std::max(0.0f, glass) / 3.0f) * 0.6f;
    const Colour lit = Mix(kPaleGold, kWarmGlass, std::hypot(x - cx, y - cy) / cy);
    return glass <= 0.0f ? Covered(lit, Coverage(glass)) : WithAlpha(kWarmGlass, glow);
  });
  canvas.Paint([&](float x, float y) {
    const float bars = std::min(std::fabs(x - cx) - 1.5f, std::fabs(y - cy) - 1.5f);
    const float glass = RoundedBoxDistance(x, y, cx, cy, cx - 4, cy - 4, 4.0f);
    // The bars are 3 pixels wide and stop at the glass, leaving the glow unbroken.
    return Covered(kMullion, glass < 0.0f ? Coverage(bars) : 0.0f);
  });
  return canvas;
}

}  // namespace

Colour ManorSnowColour() { return kSnow; }
Colour LitWindowColour() { return kWarmGlass; }

std::vector<Picture> DrawBellNightPictures() {
  return {
      {"cutscenes/bell_night/manor_night.png", ManorNight()},
      {"cutscenes/bell_night/study_window_lit.png", LitWindow()},
  };
}

}  // namespace sample
