/*
 * Paints the game layer's effects, journal portraits and blocked-click cursor from formulas, with
 * fixed seeds for the noise and scatter so that the shapes come from constants alone. Solid shapes
 * are signed distances turned into alpha by Coverage and laid down with Paint; glows are added
 * with AddLight from falloffs clamped to 0..1. DrawGameLayerPictures gathers the named pictures,
 * and DrawNoClickCursor returns the cursor separately. Where a picture has several layers, the
 * later call lies over the earlier one.
 */
#include "tools/sample_content/game_layer_artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kShadeSmoke = Rgb(0x0C0814);
const Colour kInkBlack = Rgb(0x06040C);
const Colour kHintRing = Rgb(0xFFD46A);
const Colour kIndirectRing = Rgb(0xB8D8FF);
const Colour kJournalQuill = Rgb(0xF4EEDC);

constexpr int kWispSize = 320;
constexpr int kBlotSize = 512;
constexpr int kDropSize = 24;
constexpr int kGlintSize = 96;
constexpr int kHintSize = 160;
constexpr int kJournalSize = 96;
constexpr int kPortraitSize = 96;

// A soft round cloud whose edge the noise frays: alpha falls from the middle outwards.
Canvas Wisp() {
  Canvas canvas(kWispSize, kWispSize);
  const float c = kWispSize / 2.0f;
  canvas.Paint([c](float x, float y) {
    const float r = std::hypot(x - c, y - c) / c;
    const float fray = 0.35f * Fractal(x / 48.0f, y / 48.0f, 4, 17u);
    // Alpha holds at 0.85 while r + fray is at most 0.2 and reaches zero at 1. With no fray, r =
    // 0.6 gives 1 - 0.4 / 0.8 = 0.5, so an alpha of about 0.43.
    return WithAlpha(kShadeSmoke, 0.85f * Clamp01(1.0f - (r + fray - 0.2f) / 0.8f));
  });
  return canvas;
}

// An ink splash: a round body with a ragged rim and a few round drops flung about it.
float BlotDistance(float x, float y) {
  const float c = kBlotSize / 2.0f;
  const float angle = std::atan2(y - c, x - c);
  // The rim must meet itself where atan2 jumps from pi to -pi. Whole multiples of the angle in the
  // sines ensure that, and so does reading the noise along a circle (cosine and sine) instead of
  // along the angle itself.
  const float rim = 150.0f + 28.0f * std::sin(5.0f * angle) + 18.0f * std::sin(11.0f * angle + 1.3f) +
                    30.0f * Fractal(std::cos(angle) * 2.0f + 3.0f, std::sin(angle) * 2.0f + 3.0f, 3, 29u);
  float d = std::hypot(x - c, y - c) - rim;
  // Seeded afresh on every call, because this runs once per pixel and each pixel must see the same
  // nine drops. The order of the draws (angle, reach, radius) fixes the picture too.
  Scatter scatter(41);
  for (int drop = 0; drop < 9; ++drop) {
    const float a = 2.0f * kPi * scatter.Next(), reach = 200.0f + 45.0f * scatter.Next();
    const float radius = 8.0f + 14.0f * scatter.Next();
    d = std::min(d, CircleDistance(x, y, c + reach * std::cos(a), c + reach * std::sin(a), radius));
  }
  return d;
}

Canvas Inkblot() {
  Canvas canvas(kBlotSize, kBlotSize);
  canvas.Paint([](float x, float y) { return Covered(kInkBlack, Coverage(BlotDistance(x, y))); });
  return canvas;
}

Canvas InkDrop() {
  Canvas canvas(kDropSize, kDropSize);
  const float c = kDropSize / 2.0f;
  canvas.Paint([c](float x, float y) { return Covered(Rgb(0x1A1030), Coverage(CircleDistance(x, y, c, c, c - 3.0f))); });
  return canvas;
}

// A four-pointed star of light with a round core.
Canvas GlintStar(int size, const Colour& colour) {
  Canvas canvas(size, size);
  const float c = size / 2.0f;
  canvas.AddLight([c, colour](float x, float y) {
    const float dx = std::fabs(x - c) / c, dy = std::fabs(y - c) / c;
    // Each ray is eight times narrower than it is long: on the 96 pixel glint it is 6 pixels to
    // either side at the middle and tapers to nothing 48 pixels out.
    const float rays = Clamp01(1.0f - dx * 8.0f - dy) + Clamp01(1.0f - dy * 8.0f - dx);
    // The round core fades out at a third of the half size, 16 pixels on the glint.
    const float core = Clamp01(1.0f - std::hypot(dx, dy) * 3.0f);
    return WithAlpha(colour, Clamp01(rays + core));
  });
  return canvas;
}

// A ring of light with a soft inner glow.
Canvas HintRing(const Colour& colour, float width) {
  Canvas canvas(kHintSize, kHintSize);
  const float c = kHintSize / 2.0f;
  canvas.AddLight([c, colour, width](float x, float y) {
    const float r = std::hypot(x - c, y - c);
    // The ring is brightest at radius c - width - 4 and fades over width pixels both ways, so its
    // outer end stays 4 pixels inside the picture whatever the width. For width 7 the peak is at
    // 69 and the light runs from 62 to 76.
    const float ring = Clamp01(1.0f - std::fabs(r - (c - width - 4.0f)) / width);
    const float glow = 0.25f * Clamp01(1.0f - r / (c - 4.0f));
    return WithAlpha(colour, Clamp01(ring + glow));
  });
  return canvas;
}

// A quill feather over a small gold glow, the journal's new entry flying to its button.
Canvas JournalQuill() {
  Canvas canvas(kJournalSize, kJournalSize);
  const float c = kJournalSize / 2.0f;
  canvas.AddLight([c](float x, float y) { return WithAlpha(kGold, 0.5f * Clamp01(1.0f - std::hypot(x - c, y - c) / c)); });
  const std::vector<Point> vane = {{70, 14}, {80, 20}, {40, 66}, {26, 76}, {32, 58}};
  canvas.Paint([&vane](float x, float y) {
    // The vane and the shaft's tip are joined into one shape, so the ink outline runs round both
    // without a line between them.
    const float d = std::min(PolygonDistance(x, y, vane), CapsuleDistance(x, y, {26, 76}, {16, 86}, 1.5f));
    return Covered(Mix(kJournalQuill, kInk, StrokeCoverage(d + 1.0f, 1.5f)), Coverage(d));
  });
  return canvas;
}

// A journal portrait: the figure on a dark plum ground in a thin frame, gold when the portrait is
// the selected one.
Canvas Portrait(const std::function<float(float, float)>& figure, const Colour& colour, bool selected) {
  // The figure's distance function works in the portrait's own 96 pixel coordinates, not relative
  // to a centre, so changing kPortraitSize means moving the figures too.
  Canvas canvas(kPortraitSize, kPortraitSize);
  const float c = kPortraitSize / 2.0f;
  const Colour edge = selected ? kGold : Rgb(0x5A4A66);
  canvas.Paint([c, &edge, selected](float x, float y) {
    const float d = RoundedBoxDistance(x, y, c, c, c - 2.0f, c - 2.0f, 10.0f);
    // The selected frame is also wider, 4 pixels instead of 2, both centred 2 pixels inside the
    // tablet's edge.
    return Covered(Mix(Rgb(0x241A30), edge, StrokeCoverage(d + 2.0f, selected ? 4.0f : 2.0f)), Coverage(d));
  });
  canvas.Paint([&figure, &colour](float x, float y) { return Covered(colour, Coverage(figure(x, y))); });
  return canvas;
}

// The steward: a head over broad shoulders.
float StewardDistance(float x, float y) {
  return std::min(CircleDistance(x, y, 48, 34, 15), RoundedBoxDistance(x, y, 48, 76, 28, 20, 14));
}

// The tower's bell: a flared body under its crown, with its clapper.
float BellDistance(float x, float y) {
  const std::vector<Point> body = {{36, 26}, {60, 26}, {70, 70}, {26, 70}};
  return std::min({PolygonDistance(x, y, body), CircleDistance(x, y, 48, 26, 10), CircleDistance(x, y, 48, 76, 6)});
}

}  // namespace

// Plain and selected portraits share figure and colour, so a pair differs in its frame alone.
std::vector<Picture> DrawGameLayerPictures() {
  return {
      {"cutscenes/penalty_shade/wisp.png", Wisp()},
      {"fx/inkblot.png", Inkblot()},
      {"fx/ink_drop.png", InkDrop()},
      {"fx/vfx_glint.png", GlintStar(kGlintSize, kPaleGold)},
      {"fx/vfx_hint.png", HintRing(kHintRing, 7.0f)},
      {"fx/vfx_hint_indirect.png", HintRing(kIndirectRing, 4.0f)},
      {"fx/vfx_add_journal.png", JournalQuill()},
      {"ui_img/journal/char_steward.png", Portrait(StewardDistance, Rgb(0xC8B8A0), false)},
      {"ui_img/journal/char_stewardb.png", Portrait(StewardDistance, Rgb(0xC8B8A0), true)},
      {"ui_img/journal/char_bell.png", Portrait(BellDistance, Rgb(0xB88A3A), false)},
      {"ui_img/journal/char_bellb.png", Portrait(BellDistance, Rgb(0xB88A3A), true)},
  };
}

Picture DrawNoClickCursor() {
  Canvas canvas(32, 32);
  canvas.Paint([](float x, float y) {
    const float ring = std::fabs(CircleDistance(x, y, 16, 16, 11)) - 2.5f;
    // The bar's ends lie about 10.6 pixels from the centre, near the middle of the ring's band
    // (8.5 to 13.5), so the two merge without a gap.
    const float bar = CapsuleDistance(x, y, {8.5f, 8.5f}, {23.5f, 23.5f}, 2.5f);
    const float d = std::min(ring, bar);
    // Red shows where the shape is more than about 1.5 pixels deep, and black fills from there to
    // half a pixel beyond the edge. This gives a dark outline of about 2 pixels.
    return Covered(Mix(kBlack, Rgb(0xE03030), Coverage(d + 1.5f)), Coverage(d - 0.5f));
  });
  return {"cursors/noclick.png", canvas};
}

}  // namespace sample
