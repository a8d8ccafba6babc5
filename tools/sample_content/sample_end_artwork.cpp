/*
 * Paints the manor at dawn as one full-screen picture, from distance functions turned into pixel
 * coverage. DawnManor lays sky, building and ground in a first pass, then the belfry's opening and
 * the bell over it, so the order of the passes decides what hides what.
 */
#include "tools/sample_content/sample_end_artwork.h"

#include <algorithm>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kEndDawnTop = Rgb(0x3A4A8A);
const Colour kEndDawnLow = Rgb(0xF0A060);
const Colour kEndManorShade = Rgb(0x2A1E2A);
const Colour kEndManorDark = Rgb(0x140C16);
const Colour kEndBellBronze = Rgb(0xB88A3A);

constexpr int kEndDawnWidth = 1366;
constexpr int kEndDawnHeight = 768;
constexpr float kEndGround = 620.0f;

// The smallest distance joins the four shapes into one silhouette. Block and tower are built from
// their top edge and the ground: the block's centre is (360 + 620) / 2 = 490 and its half height
// 130, so it spans 360 to 620. Roof and spire reach two pixels below those tops, which leaves no
// gap.
float DawnManorDistance(float x, float y) {
  const float block = RoundedBoxDistance(x, y, 800, (360 + kEndGround) / 2, 400, (kEndGround - 360) / 2, 1);
  const float tower = RoundedBoxDistance(x, y, 320, (150 + kEndGround) / 2, 70, (kEndGround - 150) / 2, 1);
  const std::vector<Point> roof = {{380, 362}, {800, 240}, {1220, 362}};
  const std::vector<Point> spire = {{236, 152}, {320, 50}, {404, 152}};
  return std::min({block, tower, PolygonDistance(x, y, roof), PolygonDistance(x, y, spire)});
}

Canvas DawnManor() {
  Canvas canvas(kEndDawnWidth, kEndDawnHeight);
  canvas.Paint([](float x, float y) {
    if (y >= kEndGround) return Mix(Rgb(0x3A2A20), Rgb(0x1A120C), (y - kEndGround) / (kEndDawnHeight - kEndGround));
    const Colour sky = Mix(kEndDawnTop, kEndDawnLow, Clamp01(y / kEndGround));
    const Colour manor = Mix(kEndManorShade, kEndManorDark, Clamp01(y / kEndGround));
    return Mix(sky, manor, Coverage(DawnManorDistance(x, y)));
  });
  // The belfry's opening and the bell hanging still in it.
  canvas.Paint([](float x, float y) {
    return Covered(kEndDawnLow, Coverage(RoundedBoxDistance(x, y, 320, 215, 34, 44, 14)));
  });
  canvas.Paint([](float x, float y) {
    // The bell spans 178 to 240 with its round crown, inside the opening's 171 to 259.
    const std::vector<Point> bell = {{306, 188}, {334, 188}, {346, 240}, {294, 240}};
    return Covered(kEndBellBronze, Coverage(std::min(PolygonDistance(x, y, bell), CircleDistance(x, y, 320, 190, 12))));
  });
  return canvas;
}

}  // namespace

Colour DawnSkyTopColour() { return kEndDawnTop; }

std::vector<Picture> DrawSampleEndPictures() { return {{"cutscenes/sample_end/manor_dawn.png", DawnManor()}}; }

}  // namespace sample
