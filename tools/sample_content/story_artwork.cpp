#include "tools/sample_content/story_artwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kDesk = Rgb(0x2A170C);
const Colour kFlame = Rgb(0xFFC870);
const Colour kNightSky = Rgb(0x1C2C5C);
const Colour kHorizonGlow = Rgb(0x4A3A6A);
const Colour kHills = Rgb(0x0E1A14);
const Colour kMoon = Rgb(0xF4F0DC);
const Colour kBar = Rgb(0x07060B);

// The letter's sheet on the page, its rows of writing, and the band left blank between them
// (where the test looks for the paper while the camera pans).
constexpr float kSheetLeft = 233.0f, kSheetRight = 1133.0f, kSheetTop = 30.0f, kSheetBottom = 760.0f;
constexpr float kFirstRows[2] = {110.0f, 254.0f};
constexpr float kLastRows[2] = {420.0f, 560.0f};
constexpr float kRowSpacing = 36.0f;
// The tower page: the horizon's height and the tower's foot.
constexpr float kHorizon = 470.0f;
constexpr float kTowerX = 590.0f;

// A row of handwriting without letters: a wavy stroke broken into words.
float WritingDistance(float x, float y, float row, float left, float right) {
  if (x < left || x > right) return 1000.0f;
  const float word = std::fmod(x - left, 110.0f);
  if (word > 92.0f) return 1000.0f;
  const float wave = row + 5.0f * std::sin(x / 7.0f) * std::sin(x / 23.0f + row);
  return std::fabs(y - wave) - 1.6f;
}

// The first page: the letter unfolded on a dark desk, lit by a candle at its left.
Canvas LetterPage() {
  Canvas canvas(kScreenWidth, kScreenHeight, kDesk);
  canvas.AddLight([](float x, float y) {
    const float d = std::hypot((x - 120.0f) / 260.0f, (y - 380.0f) / 300.0f);
    return WithAlpha(kFlame, 0.35f * std::exp(-d * d));
  });
  const float cx = (kSheetLeft + kSheetRight) / 2, cy = (kSheetTop + kSheetBottom) / 2;
  canvas.Paint([&](float x, float y) {
    const float sheet = RoundedBoxDistance(x, y, cx, cy, (kSheetRight - kSheetLeft) / 2, (kSheetBottom - kSheetTop) / 2, 4);
    const Colour paper = Mix(kPaper, kInk, 0.04f * Fractal(x / 180.0f, y / 140.0f, 3, 29));
    return Covered(paper, Coverage(sheet));
  });
  canvas.Paint([&](float x, float y) {
    float d = 1000.0f;
    for (const float* rows : {kFirstRows, kLastRows}) {
      for (float row = rows[0]; row <= rows[1]; row += kRowSpacing) {
        d = std::min(d, WritingDistance(x, y, row, kSheetLeft + 70.0f, kSheetRight - 70.0f));
      }
    }
    // The signature, a loop under the last row.
    d = std::min(d, std::fabs(CircleDistance(x, y, 820.0f, 630.0f, 26.0f)) - 1.6f);
    return Covered(kInk, Coverage(d));
  });
  canvas.Paint([](float x, float y) { return Covered(kSeal, Coverage(CircleDistance(x, y, 960.0f, 680.0f, 30.0f))); });
  return canvas;
}

// The second page: the night over the hills, the moon, and the tower far off with a lit window.
Canvas TowerPage() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.Paint([](float x, float y) {
    const float hill = kHorizon + 24.0f * std::sin(x / 140.0f) + 12.0f * std::sin(x / 37.0f);
    if (y >= hill) return Mix(kHills, kBlack, (y - hill) / 400.0f);
    // The sky is one colour down to the glow just above the hills.
    return Mix(kNightSky, kHorizonGlow, (y - (kHorizon - 90.0f)) / 90.0f);
  });
  canvas.Paint([](float x, float y) { return Covered(kMoon, Coverage(CircleDistance(x, y, 1080.0f, 150.0f, 50.0f))); });
  canvas.Paint([](float x, float y) {
    const float body = RoundedBoxDistance(x, y, kTowerX, (300.0f + kHorizon) / 2, 26.0f, (kHorizon - 300.0f) / 2, 2.0f);
    const std::vector<Point> roof = {{kTowerX - 36.0f, 304.0f}, {kTowerX, 240.0f}, {kTowerX + 36.0f, 304.0f}};
    return Covered(kHills, Coverage(std::min(body, PolygonDistance(x, y, roof))));
  });
  canvas.Paint([](float x, float y) {
    return Covered(kFlame, Coverage(RoundedBoxDistance(x, y, kTowerX, 340.0f, 6.0f, 10.0f, 3.0f)));
  });
  return canvas;
}

// A portrait in a gilded frame: a cloaked figure against a dusky ground.
Canvas Portrait() {
  Canvas canvas(kPortraitPlace.width, kPortraitPlace.height);
  const float w = static_cast<float>(kPortraitPlace.width), h = static_cast<float>(kPortraitPlace.height);
  canvas.Paint([&](float x, float y) {
    const float frame = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 6);
    const float inside = RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 16, h / 2 - 16, 2);
    const Colour ground = Mix(Rgb(0x3A4A3A), Rgb(0x182018), y / h);
    const Colour gilded = Mix(kGold, kDarkGold, std::fabs(x - y * w / h) / w);
    return Covered(Mix(ground, gilded, Coverage(-inside)), Coverage(frame));
  });
  canvas.Paint([&](float x, float y) {
    const float head = CircleDistance(x, y, w / 2, h * 0.38f, 20.0f);
    const std::vector<Point> cloak = {{w / 2 - 20, h * 0.5f}, {w / 2 + 20, h * 0.5f}, {w - 20, h - 18}, {20, h - 18}};
    const float d = std::min(head, PolygonDistance(x, y, cloak));
    return Covered(Mix(Rgb(0x5A3A5A), Rgb(0x2A1A2A), y / h), Coverage(d));
  });
  return canvas;
}

// A letterbox bar: the dark ground with a gold line along its edge towards the picture.
Canvas StoryBar(bool top) {
  Canvas canvas(kScreenWidth, kStoryBarHeight, kBar);
  const float edge = top ? kStoryBarHeight - 3.0f : 3.0f;
  canvas.Paint([edge](float, float y) { return Covered(kGold, StrokeCoverage(y - edge, 2.0f)); });
  return canvas;
}

// The frame around the picture between the bars: a thin gold line, the middle left clear.
Canvas PictureFrame() {
  const int height = kScreenHeight - 2 * kStoryBarHeight;
  Canvas canvas(kScreenWidth, height);
  const float w = static_cast<float>(kScreenWidth), h = static_cast<float>(height);
  canvas.Paint([&](float x, float y) {
    return Covered(kGold, 0.8f * StrokeCoverage(RoundedBoxDistance(x, y, w / 2, h / 2, w / 2 - 12, h / 2 - 12, 8), 3.0f));
  });
  return canvas;
}

}  // namespace

Colour LetterPaperColour() { return kPaper; }

Colour NightSkyColour() { return kNightSky; }

Colour StoryBarColour() { return kBar; }

std::vector<Picture> DrawStoryPictures() {
  std::vector<Picture> pictures;
  const auto add = [&pictures](const std::string& path, Canvas canvas) { pictures.push_back({path, std::move(canvas)}); };
  // The storyboard's own ground before a page's scene has loaded.
  add("ui_img/blank_storyboard.jpg", Canvas(kScreenWidth, kScreenHeight, kBar));
  add("storyboard/letter_page.png", LetterPage());
  add("storyboard/tower_page.png", TowerPage());
  add("rooms/hall_portrait.png", Portrait());
  add("ui_img/story_bar_top.png", StoryBar(true));
  add("ui_img/story_bar_bottom.png", StoryBar(false));
  add("ui_img/story_frame.png", PictureFrame());
  // Opaque, so that the page's picture never reads through the caption.
  add("ui_img/story_text_frame.png", GoldEdgedTablet(1000, 120, 12, 1.0f));
  return pictures;
}

}  // namespace sample
