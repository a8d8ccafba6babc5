/*
 * Paints the parts of a colour picker: a hue ring, a saturation and lightness square, an alpha
 * bar, a plain white swatch and a marker. The ring takes its colours from ColorWheelHue, so a
 * caller that maps a point to a hue with it agrees with the picture.
 */
#include "tools/sample_content/editor_artwork.h"

#include <cmath>

namespace sample {

namespace {

constexpr float kRingHalfWidth = 10.0f;
constexpr int kAlphaBarWidth = 32;
constexpr int kSwatchWidth = 200;
constexpr int kSwatchHeight = 40;
constexpr int kMarkerSize = 12;

float HueChannel(float p, float q, float t) {
  // One wrap is enough, as PureHue passes a hue from 0 to 1 shifted by at most a third.
  if (t < 0.0f) t += 1.0f;
  if (t > 1.0f) t -= 1.0f;
  if (6.0f * t < 1.0f) return p + (q - p) * 6.0f * t;
  if (2.0f * t < 1.0f) return q;
  if (3.0f * t < 2.0f) return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
  return p;
}

// Full saturation at half lightness.
Colour PureHue(float hue) {
  return Colour{HueChannel(0.0f, 1.0f, hue + 1.0f / 3.0f), HueChannel(0.0f, 1.0f, hue),
                HueChannel(0.0f, 1.0f, hue - 1.0f / 3.0f), 1.0f};
}

Canvas Wheel() {
  Canvas canvas(kColorWheelSize, kColorWheelSize);
  const float centre = kColorWheelSize / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float distance = std::hypot(x - centre, y - centre);
    // Fully opaque to 9.5 pixels either side of the ring's radius, then fading out by 10.5.
    return Covered(PureHue(ColorWheelHue(x, y)), Clamp01(kRingHalfWidth + 0.5f - std::fabs(distance - kColorWheelRingRadius)));
  });
  return canvas;
}

// Over a backdrop of the pure hue H, a grey g at alpha a gives a·g + (1 − a)·H; the colour of
// saturation s and lightness l is p + (q − p)·H, so a = 1 − (q − p) and g = p / a.
Canvas SquareOverlay() {
  Canvas canvas(kColorSquareSize, kColorSquareSize);
  canvas.Paint([&](float x, float y) {
    const float s = x / kColorSquareSize;
    const float l = 1.0f - y / kColorSquareSize;
    const float q = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float p = 2.0f * l - q;
    const float alpha = Clamp01(1.0f - (q - p));
    // Pure colour, s = 1 and l = 0.5, has alpha 0, so the division needs its guard. At s = 0.5 and
    // l = 0.5, q is 0.75 and p 0.25, giving grey 0.5 at alpha 0.5.
    const float grey = alpha > 0.0f ? Clamp01(p / alpha) : 0.0f;
    return Colour{grey, grey, grey, alpha};
  });
  return canvas;
}

Canvas AlphaBar() {
  Canvas canvas(kAlphaBarWidth, kColorWheelSize);
  canvas.Paint([&](float, float y) { return Colour{1.0f, 1.0f, 1.0f, y / kColorWheelSize}; });
  return canvas;
}

Canvas Marker() {
  Canvas canvas(kMarkerSize, kMarkerSize);
  const float centre = kMarkerSize / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float d = std::hypot(x - centre, y - centre);
    const Colour ring = d < 3.5f ? Colour{1.0f, 1.0f, 1.0f, 1.0f} : Colour{0.0f, 0.0f, 0.0f, 1.0f};
    // The first factor fades the outer edge, the second leaves a hole in the middle. White inside
    // black keeps the ring visible on light and dark colours.
    return Covered(ring, Clamp01(centre - 0.5f - d) * Clamp01(d - 1.5f));
  });
  return canvas;
}

}  // namespace

float ColorWheelHue(float x, float y) {
  const float centre = kColorWheelSize / 2.0f;
  // Swapping the usual arguments puts hue 0 at the top and runs clockwise: right is 0.25, below
  // 0.5, and left comes out as -0.25, which the next line turns into 0.75.
  float hue = std::atan2(x - centre, centre - y) / (2.0f * kPi);
  if (hue < 0.0f) hue += 1.0f;
  return hue;
}

std::vector<Picture> DrawEditorPictures() {
  std::vector<Picture> pictures;
  const auto add = [&](const char* path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  add("framework/color_wheel.png", Wheel());
  add("framework/color_mask.png", SquareOverlay());
  add("framework/alpha_mask.png", AlphaBar());
  add("framework/color_current.png", Canvas(kSwatchWidth, kSwatchHeight, Colour{1.0f, 1.0f, 1.0f, 1.0f}));
  add("framework/color_marker.png", Marker());
  return pictures;
}

}  // namespace sample
