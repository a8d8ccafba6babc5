#include "tools/sample_content/tower_effects_artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kSkyOpeningFrame = Rgb(0x1C3A2E);
const Colour kStormNightTop = Rgb(0x070B1E);
const Colour kStormNightLow = Rgb(0x1A2450);
const Colour kStormFlashTop = Rgb(0x8A86B8);
const Colour kStormFlashLow = Rgb(0x5A5890);
const Colour kStormBoltCore = Rgb(0xF4F0FF);
const Colour kStormBoltGlow = Rgb(0x9A8CFF);
const Colour kOwlFeathers = Rgb(0x6A4A2A);
const Colour kOwlFace = Rgb(0xC8A878);
const Colour kOwlEye = Rgb(0xF0B030);
const Colour kHookIron = Rgb(0x3A3A40);
const Colour kRopeHemp = Rgb(0xB89A60);

constexpr int kOwlEyeBackSize = 16;
constexpr int kOwlPupilSize = 8;
constexpr int kBoltStripWidth = 8;
// The stone frame round the opening's sky, inside the arch's outline.
constexpr float kSkyFrameWidth = 8.0f;
constexpr int kBoltStripHeight = 32;

// Distance to the opening's arch: a box with a round top, inside the place's frame.
float SkyArchDistance(float x, float y) {
  const float w = static_cast<float>(kTowerSkyPlace.width), h = static_cast<float>(kTowerSkyPlace.height);
  const float r = w * 0.5f - 8.0f;
  return std::min(RoundedBoxDistance(x, y, w * 0.5f, (h + r + 8.0f) * 0.5f, r, (h - r - 16.0f) * 0.5f, 0.0f),
                  CircleDistance(x, y, w * 0.5f, r + 8.0f, r));
}

// The opening in its stone frame, the sky given per pixel.
template <typename Sky>
Canvas SkyOpening(Sky sky) {
  Canvas canvas(kTowerSkyPlace.width, kTowerSkyPlace.height);
  canvas.Paint([&sky](float x, float y) {
    const float arch = SkyArchDistance(x, y);
    const Colour framed =
        Mix(sky(x, y), kSkyOpeningFrame, StrokeCoverage(arch + kSkyFrameWidth * 0.5f, kSkyFrameWidth));
    return Covered(framed, Coverage(arch - 4.0f));
  });
  return canvas;
}

Canvas NightSky() {
  const float h = static_cast<float>(kTowerSkyPlace.height);
  return SkyOpening([h](float x, float y) {
    const Colour sky = Mix(kStormNightTop, kStormNightLow, y / h);
    const float star = Noise(x * 0.9f, y * 0.9f, 404);
    return star > 0.93f ? Mix(sky, kWhite, (star - 0.93f) * 10.0f) : sky;
  });
}

// The same sky lit by a strike: pale violet, darker than the bolts' cores so that they show on it.
Canvas FlashSky() {
  const float h = static_cast<float>(kTowerSkyPlace.height);
  return SkyOpening([h](float /*x*/, float y) { return Mix(kStormFlashTop, kStormFlashLow, y / h); });
}

// The bolt's strip: across its rows a white core fading through violet to nothing; along its
// columns the same everywhere, so that the strip joins up along a bolt.
Canvas BoltStrip() {
  Canvas canvas(kBoltStripWidth, kBoltStripHeight);
  const float c = kBoltStripHeight * 0.5f;
  canvas.Paint([c](float /*x*/, float y) {
    const float d = std::fabs(y - c) / c;
    return WithAlpha(Mix(kStormBoltCore, kStormBoltGlow, Clamp01(d * 1.6f)), Clamp01(1.0f - d * d));
  });
  return canvas;
}

// An iron ring on a plate.
Canvas RopeHook() {
  const float c = kRopeHookPlace.width * 0.5f;
  Canvas canvas(kRopeHookPlace.width, kRopeHookPlace.height);
  canvas.Paint([c](float x, float y) {
    const float plate = RoundedBoxDistance(x, y, c, c, 7.0f, 7.0f, 2.0f);
    const float ring = std::fabs(CircleDistance(x, y, c, c + 4.0f, 9.0f)) - 2.0f;
    return Covered(kHookIron, Coverage(std::min(plate, ring)));
  });
  return canvas;
}

// Twisted hemp along the picture's length.
Canvas RopePicture() {
  Canvas canvas(kBellRopePlace.width, kBellRopePlace.height);
  const float c = kBellRopePlace.height * 0.5f;
  canvas.Paint([c](float x, float y) {
    const float strand = 0.5f + 0.5f * std::sin((x + y * 1.5f) * 0.7f);
    const float d = std::fabs(y - c) - (c - 1.5f);
    return Covered(Mix(kRopeHemp, kDarkGold, 0.5f * strand), Coverage(d));
  });
  return canvas;
}

// A brown owl seen from the front, perched: round body, ear tufts, a pale face whose two dark
// sockets the eyes are drawn into.
Canvas Owl() {
  const float w = static_cast<float>(kOwlPlace.width);
  const float faceY = static_cast<float>(kOwlEyesPlace.y - kOwlPlace.y) + kOwlEyesPlace.height * 0.5f;
  const float eyeX = static_cast<float>(kOwlEyesPlace.x - kOwlPlace.x) + kOwlEyesPlace.width * 0.5f;
  Canvas canvas(kOwlPlace.width, kOwlPlace.height);
  canvas.Paint([w, faceY, eyeX](float x, float y) {
    const float body = CircleDistance(x, y * 1.25f, w * 0.5f, 50.0f * 1.25f, 24.0f);
    const float head = CircleDistance(x, y, w * 0.5f, faceY, 20.0f);
    const float tufts = std::min(PolygonDistance(x, y, {{w * 0.5f - 18, 4}, {w * 0.5f - 6, 12}, {w * 0.5f - 16, 16}}),
                                 PolygonDistance(x, y, {{w * 0.5f + 18, 4}, {w * 0.5f + 16, 16}, {w * 0.5f + 6, 12}}));
    const float owl = std::min({body, head, tufts});
    const float face = std::min(CircleDistance(x, y, eyeX - kOwlEyeSpacing * 0.5f, faceY, 10.0f),
                                CircleDistance(x, y, eyeX + kOwlEyeSpacing * 0.5f, faceY, 10.0f));
    const float beak = PolygonDistance(x, y, {{eyeX - 3, faceY + 6}, {eyeX + 3, faceY + 6}, {eyeX, faceY + 13}});
    Colour colour = Mix(kOwlFeathers, kOwlFace, Coverage(face));
    colour = Mix(colour, kDarkGold, Coverage(beak));
    return Covered(colour, Coverage(owl));
  });
  return canvas;
}

Canvas OwlDisc(int size, const Colour& colour) {
  const float c = size * 0.5f;
  Canvas canvas(size, size);
  canvas.Paint([c, &colour](float x, float y) { return Covered(colour, Coverage(CircleDistance(x, y, c, c, c - 1.0f))); });
  return canvas;
}

// The lids: a feathered rim around the eye and a heavy upper lid over its top.
Canvas OwlLids() {
  const float c = kOwlEyeBackSize * 0.5f;
  Canvas canvas(kOwlEyeBackSize, kOwlEyeBackSize);
  canvas.Paint([c](float x, float y) {
    const float rim = std::fabs(CircleDistance(x, y, c, c, c - 1.5f)) - 1.0f;
    const float lid = std::max(CircleDistance(x, y, c, c, c - 1.0f), y - c * 0.55f);
    return Covered(kOwlFeathers, Coverage(std::min(rim, lid)));
  });
  return canvas;
}

}  // namespace

float TowerSkyDistance(float x, float y) { return SkyArchDistance(x, y) + kSkyFrameWidth; }

std::vector<Picture> DrawTowerEffectPictures() {
  std::vector<Picture> pictures;
  pictures.push_back(Picture{"rooms/tower_sky.png", NightSky()});
  pictures.push_back(Picture{"rooms/tower_flash.png", FlashSky()});
  pictures.push_back(Picture{"rooms/rope_hook.png", RopeHook()});
  pictures.push_back(Picture{"rooms/tower_owl.png", Owl()});
  pictures.push_back(Picture{"effects/lightning.png", BoltStrip()});
  pictures.push_back(Picture{"effects/bell_rope.png", RopePicture()});
  pictures.push_back(Picture{"effects/owl_eye_back.png", OwlDisc(kOwlEyeBackSize, kOwlEye)});
  pictures.push_back(Picture{"effects/owl_pupil.png", OwlDisc(kOwlPupilSize, kBlack)});
  pictures.push_back(Picture{"effects/owl_lids.png", OwlLids()});
  return pictures;
}

}  // namespace sample
