#include "tools/sample_content/achievement_list_artwork.h"

#include <utility>

#include "tools/sample_content/canvas.h"

namespace sample {

namespace {

constexpr int kSlotSize = 88;
constexpr int kDetailsWidth = 560;
constexpr int kDetailsHeight = 330;

// A dark well with a gold ring, a little wider than the icon it frames, so that an entry reads
// as a place to point at even while its icon is greyed.
Canvas Slot() {
  Canvas canvas(kSlotSize, kSlotSize);
  const float centre = kSlotSize / 2.0f;
  canvas.Paint([centre](float x, float y) {
    const float d = CircleDistance(x, y, centre, centre, centre - 2.0f);
    const Colour well = Mix(Rgb(0x1C1626, 0.85f), Rgb(0x0C0A12, 0.85f), y / kSlotSize);
    return Covered(Mix(well, Rgb(0xC8A04A), StrokeCoverage(d + 1.5f, 3.0f)), Coverage(d));
  });
  return canvas;
}

}  // namespace

std::vector<Picture> DrawAchievementListPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"ui_img/achievement_slot.png", Slot()});
  pictures.push_back({"ui_img/achievement_details.png", GoldEdgedTablet(kDetailsWidth, kDetailsHeight, 14.0f, 0.75f)});
  return pictures;
}

}  // namespace sample
