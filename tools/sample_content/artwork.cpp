/*
 * Draws the sample game's pictures from formulas. Each helper makes a Canvas and paints it in
 * layers, through lambdas that give a colour for a point, so the order of the calls decides what
 * covers what. Shapes are signed distances, negative inside, which are turned into filled areas
 * and edges; min joins two shapes and max with a negated distance cuts one out of another. The
 * picture lists pair the finished canvases with their paths, while the boot frames are drawn one
 * at a time from their number. Stars, embers and mist take fixed seeds.
 */
#include "tools/sample_content/artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kDeepViolet = Rgb(0x1B1636);
const Colour kNight = Rgb(0x0E0B20);

// Ramps from 0 at from to 1 at to, flat at both ends and clamped beyond them. The two bounds must
// differ, as their difference divides. SmoothStep(0, 0.8, 0.2) has t = 0.25 and gives 0.156.
float SmoothStep(float from, float to, float value) {
  const float t = std::min(1.0f, std::max(0.0f, (value - from) / (to - from)));
  return t * t * (3.0f - 2.0f * t);
}

// A round spot of light fading out from its centre.
void Spark(Canvas& canvas, float x, float y, float radius, const Colour& colour, float strength) {
  canvas.AddLight(
      [&](float px, float py) {
        // Distance in radii: at one radius e^-2.5 leaves 8% of the strength, and at two, where the
        // painted area ends, practically nothing, so no edge shows.
        const float d = std::hypot(px - x, py - y) / radius;
        return WithAlpha(colour, strength * std::exp(-d * d * 2.5f));
      },
      Around(x, y, radius * 2.0f));
}

// Sky, mist, stars, hills and rising embers: the backdrop of the boot, loading and menu screens.
Canvas NightScene(int width, int height, uint32_t seed, float glow) {
  Canvas canvas(width, height, kBlack);
  const Colour top = Rgb(0x070A1F), middle = Rgb(0x221338), bottom = Rgb(0x5A2418);
  const Colour mist = Rgb(0x8A6AA8);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.Paint([&](float x, float y) {
    const float t = y / h;
    // Both blends give the middle colour at t = 0.6, so the two halves of the sky meet without a
    // seam.
    Colour sky = t < 0.6f ? Mix(top, middle, t / 0.6f) : Mix(middle, bottom, (t - 0.6f) / 0.4f);
    // Noise below 0.45 leaves the sky bare. The larger divisor for x stretches the mist sideways,
    // and the last factor thickens it from 0.25 at the top to 0.75 at the bottom.
    const float veil = SmoothStep(0.45f, 0.8f, Fractal(x / 260.0f, y / 90.0f, 4, seed)) * (0.25f + 0.5f * t);
    return Mix(sky, mist, veil * 0.35f);
  });
  // Stars and embers draw from this one sequence, so a change in the number of draws per star also
  // moves every ember.
  Scatter scatter(seed);
  for (int i = 0; i < 260; ++i) {
    const float x = scatter.Next() * w, y = scatter.Next() * h * 0.55f;
    // For draws between 0 and 1 the product is mostly small, so large stars are rare: sizes run
    // from 0.8 to 2.4.
    const float size = 0.8f + 1.6f * scatter.Next() * scatter.Next();
    Spark(canvas, x, y, size, Mix(kWhite, Rgb(0xB8C8FF), scatter.Next()), 0.35f + 0.6f * scatter.Next());
  }
  // The horizon's glow behind the hills, then two ranges of hills, the nearer one darker.
  canvas.AddLight([&](float x, float y) {
    const float dx = (x - w * 0.5f) / (w * 0.6f), dy = (y - h * 0.78f) / (h * 0.22f);
    return WithAlpha(kEmber, glow * std::exp(-(dx * dx + dy * dy)));
  });
  const struct {
    float base, height, scale;
    Colour colour;
  } ranges[] = {{0.70f, 0.10f, 420.0f, Rgb(0x1D1230)}, {0.80f, 0.09f, 260.0f, Rgb(0x0A0612)}};
  for (size_t r = 0; r < 2; ++r) {
    const auto& range = ranges[r];
    canvas.Paint([&](float x, float y) {
      // The ridge depends on x alone, and r picks another row of the noise so that the two ranges
      // differ. As y grows downwards, ridge - y is negative below the ridge and the hill fills
      // down to the bottom. With h = 1000 and noise 0.5 the far ridge lies at 650.
      const float ridge = h * (range.base - range.height * Fractal(x / range.scale, 0.5f + r, 3, seed + 7));
      return Covered(range.colour, Coverage(ridge - y));
    });
  }
  for (int i = 0; i < 70; ++i) {
    const float x = w * (0.2f + 0.6f * scatter.Next()), y = h * (0.35f + 0.6f * scatter.Next());
    const float size = 1.5f + 3.0f * scatter.Next();
    // A wide faint halo that follows glow, then a small bright core that does not, so embers stay
    // visible in a dim scene.
    Spark(canvas, x, y, size * 3.0f, kEmber, 0.25f * glow);
    Spark(canvas, x, y, size, kPaleGold, 0.9f);
  }
  // Darkens the edges last, so that it falls on every layer. Distances are fractions of the
  // picture: the middle of a side, at 0.5, gets about 22% black and a corner, at 0.71, about 68%.
  canvas.Paint([&](float x, float y) {
    const float dx = x / w - 0.5f, dy = y / h - 0.5f;
    return WithAlpha(kBlack, SmoothStep(0.35f, 0.75f, std::sqrt(dx * dx + dy * dy)) * 0.7f);
  });
  return canvas;
}

// The game's emblem: a flame inside a gold ring, veiled by crescents on either side. The
// emblem is 480 x 240 at scale 1; kindle (0..1) is how brightly it burns.
void DrawEmblem(Canvas& canvas, float cx, float cy, float scale, float kindle) {
  // The halo goes down first, so the crescents, disc and flame cover it.
  canvas.AddLight(
      [&](float x, float y) {
        const float d = std::hypot(x - cx, y - cy) / (120.0f * scale);
        return WithAlpha(kEmber, 0.55f * kindle * std::exp(-d * d * 1.8f));
      },
      Around(cx, cy, 240.0f * scale));
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 3; ++i) {
      // Each further crescent sits 22 units farther out and is 14 smaller: radii 70, 56 and 42 at
      // scale 1.
      const float ox = cx + side * scale * (112.0f + 22.0f * i), r = scale * (70.0f - 14.0f * i);
      canvas.Paint(
          [&](float x, float y) {
            const float outer = CircleDistance(x, y, ox, cy, r);
            // The cutting circle is shifted towards the emblem's centre and slightly up, so what
            // remains of the outer circle is thickest on the side away from the centre.
            const float inner = CircleDistance(x, y, ox - side * r * 0.45f, cy - r * 0.15f, r * 0.95f);
            return Covered(Mix(Rgb(0x9B83C9), kPaleGold, 0.2f * i), 0.75f * Coverage(std::max(outer, -inner)));
          },
          Around(ox, cy, r + 2.0f));
    }
  }
  // Painted after the crescents, so the disc hides their inner ends and the ring then closes its
  // rim.
  canvas.Paint(
      [&](float x, float y) {
        const float d = std::hypot(x - cx, y - cy) / (90.0f * scale);
        return Covered(Mix(Rgb(0x2C1E4A), kNight, d), 0.95f * Coverage(CircleDistance(x, y, cx, cy, 90.0f * scale)));
      },
      Around(cx, cy, 92.0f * scale));
  canvas.Paint(
      [&](float x, float y) {
        const float ring = CircleDistance(x, y, cx, cy, 96.0f * scale);
        return Covered(Mix(kPaleGold, kGold, (y - cy) / (96.0f * scale) * 0.5f + 0.5f), StrokeCoverage(ring, 7.0f * scale));
      },
      Around(cx, cy, 101.0f * scale));
  // The flame: a drop pointing up, with a brighter drop inside it.
  for (int layer = 0; layer < 2; ++layer) {
    // The second drop is 55% of the first but shares its base, so it sits low inside the larger
    // one.
    const float k = layer == 0 ? 1.0f : 0.55f;
    const float base = cy + 38.0f * scale, radius = 34.0f * scale * k;
    // The triangle's lower corners lie at 0.95 and 0.3 radii from the circle's centre, 0.996 in
    // all, just inside the circle, so the two shapes join without a notch.
    const std::vector<Point> tip = {{cx - radius * 0.95f, base - radius * 0.3f},
                                    {cx, base - 100.0f * scale * k},
                                    {cx + radius * 0.95f, base - radius * 0.3f}};
    const Colour from = layer == 0 ? kEmber : kPaleGold, to = layer == 0 ? Rgb(0xFFB347) : kWhite;
    canvas.Paint(
        [&](float x, float y) {
          const float d = std::min(CircleDistance(x, y, cx, base, radius), PolygonDistance(x, y, tip));
          // Measured over the large drop's height for both layers, so the small drop's tip only
          // gets to 0.55 of its blend.
          const float t = (base - y) / (100.0f * scale);
          // At kindle 0 the flame keeps 40% of its cover: it dims but does not vanish.
          return Covered(Mix(from, to, t), (0.4f + 0.6f * kindle) * Coverage(d));
        },
        Around(cx, base - 33.0f * scale * k, 70.0f * scale * k));
  }
}

// The company mark of the first boot page: three chevrons in flight inside a silver ring.
Canvas BootLogo() {
  Canvas canvas(600, 300);
  const float cx = 300.0f, cy = 150.0f;
  canvas.Paint([&](float x, float y) {
    return Covered(Mix(Rgb(0xF2F4FA), Rgb(0x8C93A8), (y - 40.0f) / 220.0f),
                   StrokeCoverage(CircleDistance(x, y, cx, cy, 118.0f), 6.0f));
  });
  for (int i = 0; i < 3; ++i) {
    const float size = 70.0f - 16.0f * i, left = cx - 70.0f + 52.0f * i, thick = 16.0f - 3.0f * i;
    // The points must follow the outline in turn: down the leading edge by way of the tip, then
    // back up the trailing edge, thick pixels to the left.
    const std::vector<Point> chevron = {{left, cy - size},         {left + size, cy},         {left, cy + size},
                                        {left - thick, cy + size}, {left + size - thick, cy}, {left - thick, cy - size}};
    canvas.Paint([&](float x, float y) {
      return Covered(Mix(kWhite, Rgb(0x9AA3BC), (y - cy + size) / (2.0f * size)), Coverage(PolygonDistance(x, y, chevron)));
    });
  }
  return canvas;
}

// The alphas of top and bottom matter beyond the fill: Button fades the whole shape by the larger
// one.
struct ButtonStyle {
  Colour top;
  Colour bottom;
  Colour border;
  float shine;  // strength of the light band on the upper half
  float glow;   // strength of the inner glow along the edge
};

Canvas Button(int width, int height, const ButtonStyle& style) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float radius = h * 0.3f;
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1.5f, h / 2 - 1.5f, radius);
    Colour fill = Mix(style.top, style.bottom, y / h);
    // d is negative inside, so the glow is strongest at the edge and falls to 37% of that six
    // pixels in.
    fill = Mix(fill, kPaleGold, style.glow * std::exp(d / 6.0f));
    // The band fades to nothing at half height, so it ends without a line. On a button 56 high, a
    // shine of 0.18 is 0.09 at y = 14.
    if (y < h * 0.5f) fill = Mix(fill, kWhite, style.shine * (1.0f - y / (h * 0.5f)));
    const Colour edged = Mix(fill, style.border, StrokeCoverage(d + 1.0f, 2.0f));
    // Multiplying by the fill's alpha makes the border fade with the face, as the disabled button
    // with its 0.7 fills needs.
    return Covered(edged, Coverage(d) * std::max(style.top.a, style.bottom.a));
  });
  return canvas;
}

// The tick depends on checked alone; enabled changes only the box's border and ground.
Canvas CheckBox(bool checked, bool enabled) {
  Canvas canvas(32, 32);
  const Colour border = enabled ? kGold : Rgb(0x77737F);
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, 16, 16, 14.5f, 14.5f, 6);
    return Covered(Mix(Rgb(0x120F26, enabled ? 0.95f : 0.6f), border, StrokeCoverage(d + 1.0f, 2.0f)), Coverage(d));
  });
  if (checked) {
    canvas.Paint([&](float x, float y) {
      // The two strokes share the point (13.5, 22.5), so their union has a rounded elbow and no
      // gap.
      const float d = std::min(CapsuleDistance(x, y, {8, 16.5f}, {13.5f, 22.5f}, 2.6f),
                               CapsuleDistance(x, y, {13.5f, 22.5f}, {24.5f, 9}, 2.6f));
      return Covered(Mix(kPaleGold, kEmber, y / 32.0f), Coverage(d));
    });
  }
  return canvas;
}

// A rounded groove of the given size: the slider's track and the progress bar's empty state.
Canvas Groove(int width, int height, float grooveHeight) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, grooveHeight / 2, grooveHeight / 2);
    // The blend spans the groove, not the canvas: a groove of 10 in a height of 20 shades from y =
    // 5 to y = 15.
    const Colour fill = Mix(Rgb(0x05040C, 0.9f), Rgb(0x2A2440, 0.9f), (y - h / 2 + grooveHeight / 2) / grooveHeight);
    return Covered(Mix(fill, Rgb(0x8D7A5A), StrokeCoverage(d + 0.75f, 1.5f)), Coverage(d));
  });
  return canvas;
}

Canvas ProgressFull(int width, int height) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.Paint([&](float x, float y) {
    // The radius equals the half height, so the ends are half circles. At 32 high the bar is 24
    // thick, which leaves one pixel of the 26-pixel groove above and below it.
    const float d = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 4, h / 2 - 4);
    Colour fill = Mix(Rgb(0xC2410C), Rgb(0xFFD27A), x / w);
    fill = Mix(fill, kWhite, 0.45f * std::exp(-std::pow((y - h * 0.38f) / (h * 0.12f), 2.0f)));
    return Covered(fill, Coverage(d));
  });
  return canvas;
}

Canvas SliderKnob() {
  Canvas canvas(22, 34);
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, 11, 17, 10, 16, 6);
    Colour fill = Mix(kPaleGold, Rgb(0xA4752C), y / 34.0f);
    // A dark grip line two pixels wide at the knob's middle; the last factor switches it off
    // outside y = 9 to 25.
    fill = Mix(fill, Rgb(0x4A3310), Coverage(std::fabs(x - 11.0f) - 1.0f) * (y > 9 && y < 25 ? 1.0f : 0.0f));
    return Covered(Mix(fill, Rgb(0x3A2A12), StrokeCoverage(d + 0.75f, 1.5f)), Coverage(d));
  });
  return canvas;
}

// A popup's frame: a dark violet pane with a gold border and a gold diamond in each corner. The
// pane is opaque: nothing of the screen behind may read through a popup's words.
Canvas Frame(int width, int height) {
  constexpr float kRim = 2.0f;
  // The box is inset by the rim, so rim plus radius puts the end of the corner's curve exactly at
  // kPanelCornerReach from the picture's edge. The diamond's centre is derived likewise from
  // kPanelDiamondReach. Keep both derived, or the picture stops matching those shared constants.
  constexpr float kRadius = kPanelCornerReach - kRim;
  constexpr float kDiamond = 7.0f, kDiamondCentre = kPanelDiamondReach - kDiamond;
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - kRim, h / 2 - kRim, kRadius);
    Colour fill = Mix(kDeepViolet, kNight, y / h);
    // d counts from the inset box, so the rim is taken off to place the line kPanelInnerLine from
    // the picture's edge.
    fill = Mix(fill, kGold, 0.4f * StrokeCoverage(d + (kPanelInnerLine - kRim), 1.0f));
    return Covered(Mix(fill, kGold, StrokeCoverage(d + 1.5f, 3.0f)), Coverage(d));
  });
  // Painted after the pane, so the diamonds lie over its border.
  for (float cx : {kDiamondCentre, w - kDiamondCentre}) {
    for (float cy : {kDiamondCentre, h - kDiamondCentre}) {
      const std::vector<Point> diamond = {{cx, cy - kDiamond}, {cx + kDiamond, cy}, {cx, cy + kDiamond}, {cx - kDiamond, cy}};
      canvas.Paint([&](float x, float y) { return Covered(kPaleGold, Coverage(PolygonDistance(x, y, diamond))); },
                   Around(cx, cy, kDiamond + 2.0f));
    }
  }
  return canvas;
}

Canvas ArrowButton(bool up, bool over) {
  Canvas canvas(40, 40);
  canvas.Paint([&](float x, float y) {
    const float d = CircleDistance(x, y, 20, 20, 18);
    const Colour fill = over ? Rgb(0x3D2F66) : Rgb(0x201A3C);
    return Covered(Mix(fill, kGold, StrokeCoverage(d + 1.0f, 2.0f)), Coverage(d));
  });
  // Mirrors the triangle about y = 20: pointing down its tip is at 27 and its base at 15, pointing
  // up they are at 13 and 25.
  const float s = up ? -1.0f : 1.0f;
  const std::vector<Point> triangle = {{11, 20 - 5 * s}, {29, 20 - 5 * s}, {20, 20 + 7 * s}};
  canvas.Paint([&](float x, float y) {
    return Covered(over ? kPaleGold : kGold, Coverage(PolygonDistance(x, y, triangle)));
  });
  return canvas;
}

Canvas Rounded(int width, int height, float radius, const Colour& fill, const Colour& border, float borderWidth) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, radius);
    // The stroke is centred half its width inside the edge, so the border lies wholly within the
    // shape and is not cut in half.
    return Covered(Mix(fill, border, StrokeCoverage(d + borderWidth / 2, borderWidth)), Coverage(d));
  });
  return canvas;
}

Canvas TopBar() {
  Canvas canvas(kScreenWidth, 64);
  canvas.Paint([](float, float y) {
    const Colour shade = WithAlpha(kNight, 0.8f - 0.35f * y / 64.0f);
    // A gold line two pixels thick around y = 62, over a shade whose alpha falls from 0.8 at the
    // top to 0.45 at the bottom.
    return Mix(shade, WithAlpha(kGold, 0.8f), Coverage(std::fabs(y - 62.0f) - 1.0f));
  });
  return canvas;
}

// The flag of England: a red cross on white.
Canvas Flag() {
  Canvas canvas(64, 40, kWhite);
  canvas.Paint([](float x, float y) {
    // The larger cover of the two bars is taken, not the sum, so their crossing is no stronger
    // than the arms.
    return Covered(Rgb(0xCE1124), std::max(Coverage(std::fabs(x - 32) - 4), Coverage(std::fabs(y - 20) - 4)));
  });
  return canvas;
}

// Eight frames side by side: a ring of dots whose bright dot goes round.
Canvas Spinner() {
  // kFrames is also the number of dots, so the bright dot moves on by one dot per frame and the
  // last frame leads back to the first.
  constexpr int kFrames = 8, kSide = 64;
  Canvas canvas(kFrames * kSide, kSide);
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int dot = 0; dot < kFrames; ++dot) {
      const float angle = 2.0f * kPi * dot / kFrames - kPi / 2;
      const float x = kSide * (frame + 0.5f) + 22.0f * std::cos(angle), y = kSide * 0.5f + 22.0f * std::sin(angle);
      // Steps since the bright dot stood here; adding kFrames keeps the remainder from going
      // negative. In frame 0, dot 7 is (0 - 7 + 8) % 8 = 1 behind and has strength 0.81; from four
      // behind on it stays at 0.25.
      const int behind = (frame - dot + kFrames) % kFrames;
      const float strength = 0.25f + 0.75f * std::max(0.0f, 1.0f - behind / 4.0f);
      canvas.Paint([&](float px, float py) { return Covered(Mix(kGold, kPaleGold, strength), strength * Coverage(CircleDistance(px, py, x, y, 5))); },
                   Around(x, y, 7));
    }
  }
  return canvas;
}

// A white shape with a black outline, as cursors are drawn.
Canvas CursorShape(const std::function<float(float x, float y)>& distance) {
  Canvas canvas(32, 32);
  canvas.Paint([&](float x, float y) {
    const float d = distance(x, y);
    // White begins 1.5 pixels inside the shape and the cover ends half a pixel outside it, which
    // leaves a black outline about two pixels wide. Shapes need that margin to the canvas's edge.
    return Covered(Mix(kBlack, kWhite, Coverage(d + 1.5f)), Coverage(d - 0.5f));
  });
  return canvas;
}

// A hand pointing up with its index finger: palm, thumb and two folded fingers.
float PointingHandDistance(float x, float y) {
  // The parts are joined by min before any colour is chosen, so CursorShape outlines the whole
  // hand and not each finger.
  float d = CapsuleDistance(x, y, {11, 5}, {11, 17}, 3);
  d = std::min(d, RoundedBoxDistance(x, y, 16, 22, 8, 7, 4));
  d = std::min(d, CapsuleDistance(x, y, {7, 20}, {4, 15}, 2.5f));
  d = std::min(d, CapsuleDistance(x, y, {16, 14}, {16, 17}, 2.5f));
  return std::min(d, CapsuleDistance(x, y, {20.5f, 15}, {20.5f, 18}, 2.5f));
}

}  // namespace

std::vector<Picture> DrawMenuPictures() {
  std::vector<Picture> pictures;
  // Takes the canvas by value and moves it into the list; a named canvas such as the logo has to
  // be moved in and not used afterwards.
  const auto add = [&](const char* path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  add("distro/boot_logo.png", BootLogo());
  add("ui_img/loading_bg.png", NightScene(kScreenWidth, kScreenHeight, 11, 0.55f));
  add("ui_img/menu_bg.png", NightScene(kScreenWidth, kScreenHeight, 23, 0.8f));
  // Tall enough for the emblem's glow to fade out before the picture's edge: a cut glow shows as
  // a step of brightness along the picture's rectangle.
  Canvas logo(kLogoWidth, kLogoHeight);
  DrawEmblem(logo, kLogoWidth / 2.0f, kLogoHeight / 2.0f, 1.0f, 1.0f);
  add("ui_img/logo.png", std::move(logo));
  // The four button states share one size, so swapping the picture leaves the outline in place.
  add("ui_img/button_off.png", Button(240, 56, {Rgb(0x3A2C66), Rgb(0x1A1436), kGold, 0.12f, 0.0f}));
  add("ui_img/button_over.png", Button(240, 56, {Rgb(0x5A3F8E), Rgb(0x2A1E52), kPaleGold, 0.18f, 0.35f}));
  // Dark above and light below, with no shine: the reverse of the resting button, which makes it
  // look pressed in.
  add("ui_img/button_click.png", Button(240, 56, {Rgb(0x150F2C), Rgb(0x33265E), kPaleGold, 0.0f, 0.2f}));
  add("ui_img/button_disabled.png", Button(240, 56, {Rgb(0x3A3A44, 0.7f), Rgb(0x24242C, 0.7f), Rgb(0x6E6E78), 0.05f, 0.0f}));
  add("ui_img/checkbox_on.png", CheckBox(true, true));
  add("ui_img/checkbox_off.png", CheckBox(false, true));
  add("ui_img/checkbox_disabled.png", CheckBox(false, false));
  add("ui_img/slider_track.png", Groove(280, 20, 10));
  add("ui_img/slider_knob.png", SliderKnob());
  // The empty and full bars have the same size, so one can be laid over the other without an
  // offset.
  add("ui_img/progress_empty.png", Groove(512, 32, 26));
  add("ui_img/progress_full.png", ProgressFull(512, 32));
  add("ui_img/loading_spinner.png", Spinner());
  add("ui_img/panel_small.png", Frame(500, 260));
  add("ui_img/panel_medium.png", Frame(520, 420));
  add("ui_img/panel_large.png", Frame(640, 560));
  add("ui_img/panel_tall.png", Frame(640, 648));
  add("ui_img/arrow_up.png", ArrowButton(true, false));
  add("ui_img/arrow_up_over.png", ArrowButton(true, true));
  add("ui_img/arrow_down.png", ArrowButton(false, false));
  add("ui_img/arrow_down_over.png", ArrowButton(false, true));
  add("ui_img/arrow_none.png", Canvas(8, 8));
  add("ui_img/entry_over.png", Rounded(340, 40, 8, WithAlpha(kGold, 0.22f), WithAlpha(kPaleGold, 0.55f), 1.5f));
  add("ui_img/text_field.png", Rounded(400, 48, 10, Rgb(0x0B0A18, 0.92f), Rgb(0x9C8AB8), 1.5f));
  add("ui_img/bar.png", TopBar());
  add("ui_img/flag_english.png", Flag());
  add("ui_img/white.png", Canvas(8, 8, kWhite));
  add("ui_img/blue.png", Canvas(8, 8, Rgb(0x000096)));
  add("ui_img/cursor.png", Canvas(4, 32, kWhite));
  return pictures;
}

std::vector<Picture> DrawCursorPictures() {
  std::vector<Picture> pictures;
  const std::vector<Point> arrow = {{2, 2}, {2, 25}, {8, 19.5f}, {12.5f, 29}, {16.5f, 27}, {12, 18}, {20, 18}};
  // The lambda refers to the local outline, which is fine because the shape is painted before
  // CursorShape returns.
  pictures.push_back(
      {"cursors/cursor_01.png", CursorShape([&](float x, float y) { return PolygonDistance(x, y, arrow); })});
  pictures.push_back({"cursors/cursor_04.png", CursorShape(PointingHandDistance)});
  // Over what can be taken or used the cursor is a hand, as the README tells the player.
  pictures.push_back({"cursors/take.png", CursorShape(PointingHandDistance)});
  return pictures;
}

// groundAlpha thins only the dark ground; the gold edge keeps its own alpha. The box stops two
// pixels short of the picture's sides.
Canvas GoldEdgedTablet(int width, int height, float radius, float groundAlpha) {
  Canvas canvas(width, height);
  const float cx = static_cast<float>(width) / 2.0f, cy = static_cast<float>(height) / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, cx, cy, cx - 2.0f, cy - 2.0f, radius);
    return Covered(Mix(Rgb(0x0A0816, groundAlpha), kGold, StrokeCoverage(d + 1.0f, 2.0f)), Coverage(d));
  });
  return canvas;
}

// Each frame is drawn from scratch from its number, so frames can be made in any order. Time runs
// from 0 in the first to 1 in the last: frame 2 of 5 is 0.5. A single frame counts as the end,
// which also avoids dividing by zero.
Canvas DrawBootFrame(int frame, int frameCount, int width, int height) {
  const float t = frameCount > 1 ? static_cast<float>(frame) / (frameCount - 1) : 1.0f;
  Canvas canvas(width, height, kBlack);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.Paint([&](float x, float y) {
    const float d = std::hypot(x / w - 0.5f, y / h - 0.55f);
    return Mix(Rgb(0x1E1030), kBlack, d * 1.6f);
  });
  // Reseeded alike for every frame, so each spark keeps its column, speed and start; only t moves
  // it. A seed that changed per frame would make the sparks jump.
  Scatter scatter(5);
  for (int i = 0; i < 40; ++i) {
    const float x = w * scatter.Next(), speed = 0.3f + 0.7f * scatter.Next(), start = scatter.Next();
    // Sparks rise from 1.1 heights, below the picture, to -0.1, above it, so the wrap happens out
    // of sight. With start 0.5, speed 1 and t = 1, the remainder 0.3 puts one at 0.8 of the
    // height.
    const float y = h * (1.1f - std::fmod(start + speed * t, 1.2f));
    Spark(canvas, x, y, 2.0f + 2.0f * scatter.Next(), kEmber, 0.8f);
  }
  // The emblem grows from 85% to full size over the whole clip but burns fully from t = 0.8 on.
  DrawEmblem(canvas, w / 2, h / 2, h / 400.0f * (0.85f + 0.15f * t), SmoothStep(0.0f, 0.8f, t));
  return canvas;
}

// Gives callers outside this file the same frame as the panel pictures, at a size of their choice.
Canvas PopupFrame(int width, int height) { return Frame(width, height); }

}  // namespace sample
