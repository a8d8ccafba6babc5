#include "tools/sample_content/bell_scene_artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kBellSceneNightTop = Rgb(0x060A22);
const Colour kBellSceneNightLow = Rgb(0x2A2452);
const Colour kBellSceneStone = Rgb(0x4A4E62);
const Colour kBellSceneDarkStone = Rgb(0x1C1E2C);
const Colour kBellSceneBronze = Rgb(0xB07A30);
const Colour kBellSceneMoon = Rgb(0xF2EED8);
const Colour kBellSceneBat = Rgb(0x0C0A12);

// Signed distance to the belfry's opening (negative inside), in screen pixels.
float BelfryArchDistance(float x, float y) {
  const float half = kBelfryArchHalfWidth;
  const float sides = (kBelfryArchBottom - kBelfryArchSpring) * 0.5f;
  const float box = RoundedBoxDistance(x, y, kBelfryArchCentreX, kBelfryArchSpring + sides, half, sides, 0.0f);
  return std::min(box, CircleDistance(x, y, kBelfryArchCentreX, kBelfryArchSpring, half));
}

// The night: deep blue above, violet at the horizon, scattered stars of a few sizes.
Canvas BellSky() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.Paint([](float /*x*/, float y) { return Mix(kBellSceneNightTop, kBellSceneNightLow, y / kScreenHeight); });
  Scatter scatter(205);
  for (int star = 0; star < 160; ++star) {
    const float sx = scatter.Next() * kScreenWidth, sy = scatter.Next() * kScreenHeight * 0.8f;
    const float radius = 0.6f + 1.4f * scatter.Next() * scatter.Next();
    const float bright = 0.4f + 0.6f * scatter.Next();
    canvas.AddLight([&](float x, float y) { return Covered(WithAlpha(kPaleGold, bright), Coverage(CircleDistance(x, y, sx, sy, radius))); },
                    Around(sx, sy, radius + 2.0f));
  }
  return canvas;
}

// The tower against the sky: stone blocks with crenellations, the belfry open in its top and a
// dark hill at its foot; the sky around it and through the arch is left clear.
Canvas BellTower() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.Paint([](float x, float y) {
    const float hill = y - (610.0f - 50.0f * std::cos((x - kBelfryArchCentreX) / 420.0f));
    if (hill > -0.5f) return Covered(Mix(kBellSceneDarkStone, kBlack, 0.5f), Coverage(-hill));
    const float merlon = std::fmod(x - kBellTowerLeft, 64.0f) < 36.0f ? 36.0f : 62.0f;
    const float top = y - merlon;
    const float body = std::max({kBellTowerLeft - x, x - kBellTowerRight, -top});
    const float solid = std::max(body, -BelfryArchDistance(x, y));
    if (solid > 0.5f) return Colour{};
    const float row = std::floor(y / 40.0f);
    const float u = std::fmod(x + std::fmod(row, 2.0f) * 30.0f, 60.0f), v = std::fmod(y, 40.0f);
    const Colour block = Mix(kBellSceneDarkStone, kBellSceneStone, 0.55f + 0.45f * Fractal(x / 40.0f, y / 30.0f, 3, 205));
    const Colour stone = u < 3.0f || v < 3.0f ? Mix(block, kBellSceneDarkStone, 0.7f) : block;
    return Covered(stone, Coverage(solid));
  });
  return canvas;
}

// The full moon with a faint halo.
Canvas BellMoon() {
  constexpr int kSize = 160;
  constexpr float kCentre = kSize * 0.5f;
  Canvas canvas(kSize, kSize);
  canvas.Paint([](float x, float y) {
    const float d = CircleDistance(x, y, kCentre, kCentre, 46.0f);
    const float halo = std::exp(-std::max(d, 0.0f) / 14.0f) * 0.35f;
    const Colour face = Mix(kBellSceneMoon, Rgb(0xC8C4B0), 0.5f * Fractal(x / 18.0f, y / 18.0f, 2, 52));
    const Colour disc = Covered(face, Coverage(d));
    return disc.a >= halo ? disc : WithAlpha(kBellSceneMoon, halo);
  });
  return canvas;
}

// The bell on its yoke, hanging from the picture's centre: the upper half stays clear so that
// the picture turns about the pivot.
Canvas SwingingBell() {
  Canvas canvas(kSceneBellWidth, kSceneBellHeight);
  const float cx = kSceneBellWidth * 0.5f, top = kSceneBellHeight * 0.5f;
  canvas.Paint([cx, top](float x, float y) {
    const float yoke = RoundedBoxDistance(x, y, cx, top + 6.0f, 26.0f, 7.0f, 3.0f);
    if (yoke < 0.5f) return Covered(Rgb(0x3A2410), Coverage(yoke));
    const std::vector<Point> body = {{cx - 28, top + 36}, {cx + 28, top + 36}, {cx + 56, top + 140}, {cx - 56, top + 140}};
    const float bell = std::min(PolygonDistance(x, y, body), CircleDistance(x, y, cx, top + 40, 28));
    const float lip = RoundedBoxDistance(x, y, cx, top + 140, 60.0f, 5.0f, 4.0f);
    const float clapper = CircleDistance(x, y, cx, top + 150, 8.0f);
    const float d = std::min({bell, lip, clapper});
    const float shine = std::exp(-std::pow((x - (cx - 18.0f)) / 10.0f, 2.0f));
    return Covered(Mix(Mix(kBellSceneBronze, kGold, 0.2f + 0.5f * shine), kDarkGold, (y - top) / 300.0f), Coverage(d));
  });
  return canvas;
}

// The warm light behind the bell, opaque everywhere: the arch's mask decides where it shows.
Canvas BellGlow() {
  Canvas canvas(kBellGlowPlace.width, kBellGlowPlace.height);
  const float cx = kBelfryArchCentreX - kBellGlowPlace.x, cy = kBelfryArchSpring - kBellGlowPlace.y;
  canvas.Paint([cx, cy](float x, float y) {
    const float r = std::hypot(x - cx, (y - cy) * 0.8f) / 180.0f;
    return Mix(kPaleGold, kEmber, Clamp01(r));
  });
  return canvas;
}

// The arch's shape in opaque white at the glow's place, clear outside: the scene's mask.
Canvas BellArchMask() {
  Canvas canvas(kBellGlowPlace.width, kBellGlowPlace.height);
  canvas.Paint([](float x, float y) {
    return Covered(kWhite, Coverage(BelfryArchDistance(x + kBellGlowPlace.x, y + kBellGlowPlace.y)));
  });
  return canvas;
}

// A soft round light: the embers' and the sparks' particle.
Canvas SoftLight(int size, const Colour& colour, float sharpness) {
  Canvas canvas(size, size);
  const float c = size * 0.5f;
  canvas.Paint([&](float x, float y) {
    const float r = std::hypot(x - c, y - c) / c;
    return WithAlpha(colour, Clamp01(std::pow(Clamp01(1.0f - r), sharpness)));
  });
  return canvas;
}

// A bat with its wings spread, seen from below.
Canvas Bat() {
  Canvas canvas(96, 48);
  canvas.Paint([](float x, float y) {
    const float body = RoundedBoxDistance(x, y, 48, 24, 7, 12, 6);
    const float head = CircleDistance(x, y, 48, 10, 6);
    const std::vector<Point> left = {{44, 18}, {24, 6}, {4, 14}, {12, 22}, {20, 20}, {26, 30}, {34, 28}, {44, 32}};
    const std::vector<Point> right = {{52, 18}, {72, 6}, {92, 14}, {84, 22}, {76, 20}, {70, 30}, {62, 28}, {52, 32}};
    const float d = std::min({body, head, PolygonDistance(x, y, left), PolygonDistance(x, y, right)});
    return Covered(kBellSceneBat, Coverage(d));
  });
  return canvas;
}

}  // namespace

bool InsideBelfryArch(float x, float y) { return BelfryArchDistance(x, y) < 0.0f; }

std::vector<Picture> DrawBellScenePictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"effects/bell_sky.png", BellSky()});
  pictures.push_back({"effects/bell_tower.png", BellTower()});
  pictures.push_back({"effects/bell_moon.png", BellMoon()});
  pictures.push_back({"effects/bell_swing.png", SwingingBell()});
  pictures.push_back({"effects/bell_glow.png", BellGlow()});
  pictures.push_back({"effects/bell_arch_mask.png", BellArchMask()});
  pictures.push_back({"effects/bell_ember.png", SoftLight(24, kEmber, 1.5f)});
  pictures.push_back({"effects/bell_spark.png", SoftLight(16, kPaleGold, 3.0f)});
  pictures.push_back({"effects/bell_bat.png", Bat()});
  return pictures;
}

}  // namespace sample
