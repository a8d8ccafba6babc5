/*
 * Paints the fireplace and the four smoke puffs pixel by pixel from distance functions and seeded
 * noise, and returns them with their file names. The shapes are laid out from the header's places
 * and sizes. DrawHearthPictures is the one way in; the helpers share no changing state, so the
 * pictures could be drawn in any order.
 */
#include "tools/sample_content/hearth_artwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kHearthStone = Rgb(0x5A4E6E);
const Colour kHearthMortar = Rgb(0x2A2236);
const Colour kHearthSoot = Rgb(0x140E0A);

// A stone fireplace with a low arch, the fire glowing on its floor and a chimney mouth above.
Canvas Hearth() {
  const float w = static_cast<float>(kHearthPlace.width), h = static_cast<float>(kHearthPlace.height);
  Canvas canvas(kHearthPlace.width, kHearthPlace.height);
  canvas.Paint([w, h](float x, float y) {
    const float body = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f + 6.0f, w * 0.5f - 1.0f, h * 0.5f - 7.0f, 4.0f);
    const float chimney = RoundedBoxDistance(x, y, w * 0.5f - 15.0f, 8.0f, 34.0f, 10.0f, 2.0f);
    const float outline = std::min(body, chimney);
    // Odd rows shift by 20 pixels, half a 40-pixel block, so that the joints are staggered: at y =
    // 20 (row 1) one falls at x = 20, where row 0 has none.
    const float course = std::fmod(y, 18.0f), joint = std::fmod(x + (std::fmod(std::floor(y / 18.0f), 2.0f)) * 20.0f, 40.0f);
    const Colour block = Mix(kHearthStone, kHearthMortar, 0.25f * Fractal(x / 20.0f, y / 14.0f, 2, 31));
    const Colour stone = (course < 2.0f || joint < 2.0f) ? kHearthMortar : block;
    const float arch = std::min(RoundedBoxDistance(x, y, w * 0.5f, h - 22.0f, 62.0f, 22.0f, 0.0f),
                                CircleDistance(x, y, w * 0.5f, h - 44.0f, 62.0f));
    const float fire = std::exp(-std::pow((x - w * 0.5f) / 34.0f, 2.0f) - std::pow((y - (h - 10.0f)) / 18.0f, 2.0f));
    const Colour opening = Mix(kHearthSoot, kEmber, Clamp01(fire * 1.2f));
    return Covered(Mix(stone, opening, Coverage(arch)), Coverage(outline));
  });
  return canvas;
}

// A soft, lumpy white puff; the smoke's states tint it. Each variant has its own lumps.
Canvas SmokePuff(int variant) {
  const float c = kSmokePuffSize * 0.5f;
  Canvas canvas(kSmokePuffSize, kSmokePuffSize);
  const uint32_t seed = 90u + static_cast<uint32_t>(variant);
  canvas.Paint([c, seed](float x, float y) {
    const float r = std::hypot(x - c, y - c) / c;
    const float lumps = 0.55f + 0.45f * Fractal(x / 14.0f, y / 14.0f, 3, seed);
    // r is 0 in the middle and 1 on the circle touching the picture's edges. The clamped part
    // stays at 1 up to about r = 0.55, then falls to nothing at r = 1, so no puff shows a square
    // border.
    return WithAlpha(kWhite, Clamp01((1.0f - r) * 2.2f) * lumps);
  });
  return canvas;
}

}  // namespace

std::vector<Picture> DrawHearthPictures() {
  std::vector<Picture> pictures;
  pictures.push_back(Picture{"rooms/hearth.png", Hearth()});
  for (int variant = 1; variant <= kSmokePuffVariants; ++variant) {
    pictures.push_back(Picture{"effects/hearth_puff_" + std::to_string(variant) + ".png", SmokePuff(variant)});
  }
  return pictures;
}

}  // namespace sample
