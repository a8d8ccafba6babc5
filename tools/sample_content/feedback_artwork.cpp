/*
 * Draws the small feedback pictures with distance functions: each shape is a signed distance,
 * negative inside, that Coverage turns into an antialiased alpha, and std::min of two distances
 * joins their shapes. DrawFeedbackPictures is the one entry point and pairs each finished canvas
 * with its path. An achievement icon goes through three stages: Medallion paints the disc, a Motif
 * paints over it, and Locked derives the grey form from the finished icon. Every motif places its
 * parts relative to the centre it is given, while radii and offsets are fixed pixels meant for the
 * 64 pixel icon.
 */
#include "tools/sample_content/feedback_artwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

constexpr int kAchievementIconSize = 64;
constexpr int kNewAreaBadgeSize = 120;
constexpr int kTipWidth = 700;
constexpr int kTipHeight = 56;

// A soft ring of ember light around an area's mark, brightest just outside the mark's edge.
Canvas NewAreaBadge() {
  Canvas canvas(kNewAreaBadgeSize, kNewAreaBadgeSize);
  const float c = kNewAreaBadgeSize / 2.0f;
  canvas.AddLight([c](float x, float y) {
    const float d = std::hypot(x - c, y - c);
    // A bell curve over the distance from the centre: alpha peaks at 0.85 on radius 50 and drops
    // to about 0.31 seven pixels to either side, since exp(-1) is 0.37.
    return WithAlpha(kEmber, 0.85f * std::exp(-std::pow((d - 50.0f) / 7.0f, 2.0f)));
  });
  return canvas;
}

using Motif = std::function<void(Canvas& canvas, float centre)>;

// The medallion every achievement icon is drawn on: a dark violet disc with a gold rim.
void Medallion(Canvas& canvas, float c) {
  canvas.Paint([c](float x, float y) {
    const float d = CircleDistance(x, y, c, c, c - 2.0f);
    const Colour ground = Mix(Rgb(0x3A2C66), Rgb(0x140F2A), (y - 2.0f) / (2.0f * c));
    // The disc has a radius of 30 on the 64 pixel icon. Adding 1.5 moves the 3 pixel stroke wholly
    // inside the edge, so the rim is not cut by the disc's own coverage.
    return Covered(Mix(ground, kGold, StrokeCoverage(d + 1.5f, 3.0f)), Coverage(d));
  });
}

void MagnifierMotif(Canvas& canvas, float c) {
  canvas.Paint([c](float x, float y) {
    // Taking fabs of a circle's distance turns the disc into a ring; less 2.5 it is 5 pixels
    // thick, here from radius 9.5 to 14.5.
    const float lens = std::fabs(CircleDistance(x, y, c - 5, c - 5, 12)) - 2.5f;
    const float handle = CapsuleDistance(x, y, {c + 4, c + 4}, {c + 16, c + 16}, 3.5f);
    return Covered(kPaleGold, Coverage(std::min(lens, handle)));
  });
}

void AmuletMotif(Canvas& canvas, float c) {
  canvas.Paint([c](float x, float y) {
    const float ring = std::fabs(CircleDistance(x, y, c, c + 3, 15)) - 3.0f;
    const float chain = CapsuleDistance(x, y, {c - 9, c - 20}, {c + 9, c - 20}, 1.5f);
    return Covered(kGold, Coverage(std::min(ring, chain)));
  });
  // Painted after the ring so that the stone lies on top; its radius of 7 leaves a gap to the
  // ring, which begins at radius 12.
  canvas.Paint([c](float x, float y) { return Covered(kSeal, Coverage(CircleDistance(x, y, c, c + 3, 7))); });
}

void LetterMotif(Canvas& canvas, float c) {
  canvas.Paint([c](float x, float y) {
    return Covered(kPaper, Coverage(RoundedBoxDistance(x, y, c, c, 18, 12, 2)));
  });
  canvas.Paint([c](float x, float y) {
    const float flap = std::min(CapsuleDistance(x, y, {c - 17, c - 11}, {c, c + 2}, 1.0f),
                                CapsuleDistance(x, y, {c + 17, c - 11}, {c, c + 2}, 1.0f));
    return Covered(kInk, Coverage(flap));
  });
  canvas.Paint([c](float x, float y) { return Covered(kSeal, Coverage(CircleDistance(x, y, c, c + 3, 5))); });
}

void BellMotif(Canvas& canvas, float c) {
  const std::vector<Point> body = {{c - 15, c + 10}, {c - 10, c - 6}, {c - 7, c - 15}, {c, c - 18},
                                   {c + 7, c - 15}, {c + 10, c - 6}, {c + 15, c + 10}};
  canvas.Paint([&](float x, float y) {
    const float d = std::min(PolygonDistance(x, y, body), CircleDistance(x, y, c, c + 14, 4));
    return Covered(Mix(kPaleGold, kDarkGold, (y - c + 18) / 36.0f), Coverage(d));
  });
}

Canvas AchievementIcon(const Motif& motif) {
  Canvas canvas(kAchievementIconSize, kAchievementIconSize);
  const float c = kAchievementIconSize / 2.0f;
  Medallion(canvas, c);
  // The motif has to follow the medallion, whose opaque ground would otherwise cover it.
  motif(canvas, c);
  return canvas;
}

// The icon as it shows before it is earned: grey and dimmed.
Canvas Locked(const Canvas& icon) {
  Canvas canvas(icon.Width(), icon.Height());
  canvas.Paint([&icon](float x, float y) {
    const Colour& pixel = icon.At(static_cast<int>(x), static_cast<int>(y));
    // Weighted brightness squeezed into 0.1 to 0.55: black becomes 0.1 and white 0.55, so dark
    // parts stay visible while the whole is dimmed. Alpha is kept, and with it the icon's outline.
    const float grey = 0.45f * (0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b) + 0.1f;
    return Colour{grey, grey, grey, pixel.a};
  });
  return canvas;
}

Motif MotifOf(const std::string& name) {
  if (name == "first_find") return MagnifierMotif;
  if (name == "amulet") return AmuletMotif;
  if (name == "letter") return LetterMotif;
  // Any other name falls through to the bell, so a name added to kAchievementIcons needs its own
  // case above to get its own motif.
  return BellMotif;
}

// The soft shadow a mini-game's overlay casts: black, fading out over the outer sixth of each side.
// The overlay stretches it around its own rectangle, so it is drawn small.
Canvas DropShadow() {
  constexpr int kShadowSize = 128;
  constexpr float kHalf = kShadowSize * 0.5f;
  Canvas canvas(kShadowSize, kShadowSize);
  canvas.Paint([](float x, float y) {
    const float inside = -RoundedBoxDistance(x, y, kHalf, kHalf, kHalf, kHalf, 24.0f);
    const float fade = Clamp01(inside / (kShadowSize / 6.0f));
    // Smoothstep of the fade: 0 at the border, 0.3 alpha about 10.7 pixels in, and the full 0.6
    // from about 21.3 pixels in.
    return WithAlpha(Colour{}, 0.6f * fade * fade * (3.0f - 2.0f * fade));
  });
  return canvas;
}

}  // namespace

std::vector<Picture> DrawFeedbackPictures() {
  std::vector<Picture> pictures;
  const auto add = [&pictures](const std::string& path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  add("ui_img/tip_ground.png", GoldEdgedTablet(kTipWidth, kTipHeight, 14.0f, 0.9f));
  add("fx/new_area.png", NewAreaBadge());
  add("ui_img/dropshadow.png", DropShadow());
  for (const char* name : kAchievementIcons) {
    Canvas icon = AchievementIcon(MotifOf(name));
    const std::string path = std::string("ui_img/achievements/") + name;
    // The locked form is made first because the next call moves the icon's canvas away.
    add(path + "_locked.png", Locked(icon));
    add(path + ".png", std::move(icon));
  }
  return pictures;
}

}  // namespace sample
