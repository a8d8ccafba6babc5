#include "tools/sample_content/level_list_artwork.h"

#include <utility>

namespace sample {

namespace {

constexpr int kTileSize = 8;
constexpr int kFieldWidth = 128;
constexpr int kFieldHeight = 32;
constexpr int kKnobSize = 16;

// A grey rounded field with a lighter rim: readable under white or black text.
Canvas Field() {
  Canvas canvas(kFieldWidth, kFieldHeight);
  const float w = kFieldWidth, h = kFieldHeight;
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 4.0f);
    const Colour fill = Mix(Rgb(0x4A4A58), Rgb(0x2C2C36), y / h);
    return Covered(Mix(fill, Rgb(0xB8B8C8), StrokeCoverage(d + 0.75f, 1.5f)), Coverage(d));
  });
  return canvas;
}

// A light disc with a dark rim, so it stands out on any track.
Canvas Knob() {
  Canvas canvas(kKnobSize, kKnobSize);
  const float centre = kKnobSize / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float d = CircleDistance(x, y, centre, centre, centre - 1.0f);
    return Covered(Mix(Rgb(0xE0E0EC), Rgb(0x30303C), StrokeCoverage(d + 0.75f, 1.5f)), Coverage(d));
  });
  return canvas;
}

}  // namespace

std::vector<Picture> DrawLevelListPictures() {
  std::vector<Picture> pictures;
  const auto add = [&](const char* path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  add("framework/blue.png", Canvas(kTileSize, kTileSize, Rgb(0x000096, 0.85f)));
  add("framework/dark.png", Canvas(kTileSize, kTileSize, Rgb(0x0C0C18, 0.9f)));
  add("framework/button_off.png", Field());
  add("framework/slider_button.png", Knob());
  return pictures;
}

}  // namespace sample
