/*
 * Builds the window's icon from the back forward: tablet, violet panel, flame and glow, each laid
 * over the one before, so their order matters.
 */
#include "tools/sample_content/icon_artwork.h"

#include <vector>

#include "tools/sample_content/canvas.h"
#include "tools/sample_content/palette.h"

namespace sample {

Picture DrawGameIcon() {
  Canvas canvas = GoldEdgedTablet(kIconSide, kIconSide, 12.0f, 1.0f);
  canvas.Paint([](float x, float y) {
    const float d = RoundedBoxDistance(x, y, 32.0f, 32.0f, 26.0f, 26.0f, 9.0f);
    return Covered(Mix(Rgb(0x3A1F5C), Rgb(0x170B26), y / kIconSide), Coverage(d));
  });
  // The ember: a drop of flame pointing up, its heart pale.
  const std::vector<Point> flame = {{32, 10}, {42, 28}, {44, 38}, {38, 50}, {26, 50}, {20, 38}, {22, 28}};
  canvas.Paint([&](float x, float y) {
    const float d = PolygonDistance(x, y, flame);
    // The mix is plain pale gold above y = 19.2 and full ember below y = 43.2.
    return Covered(Mix(kPaleGold, kEmber, Clamp01((y - 24.0f) / 24.0f + 0.2f)), Coverage(d));
  });
  canvas.AddLight([](float x, float y) {
    const float d = CircleDistance(x, y, 32.0f, 40.0f, 7.0f);
    // The glow fades from 0.8 at its centre to nothing 7 pixels out.
    return Covered(kPaleGold, Clamp01(-d / 7.0f) * 0.8f);
  });
  return {"morrowfane2.png", canvas};
}

}  // namespace sample
