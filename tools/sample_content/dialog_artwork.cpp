#include "tools/sample_content/dialog_artwork.h"

#include <algorithm>
#include <string>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kCoat = Rgb(0x23263A);
const Colour kCoatShade = Rgb(0x12131E);
const Colour kShirt = Rgb(0xE8E2D4);
const Colour kSkin = Rgb(0xE0B494);
const Colour kSkinShade = Rgb(0xB98A6C);
const Colour kHair = Rgb(0xC8C8CC);
const Colour kEye = Rgb(0x20140C);
const Colour kLips = Rgb(0x9A4A40);
const Colour kMouthInside = Rgb(0x4A1010);
const Colour kBubblePaper = Rgb(0xF6EEDA);
const Colour kAnswerPaperOver = Rgb(0xFCE3A6);

// The layers' sizes: the body below the head, the head on top; see the offsets of
// "character/steward.lua".
constexpr int kBodyWidth = 100, kBodyHeight = 184;
constexpr int kHeadWidth = 64, kHeadHeight = 96;
constexpr int kEyesWidth = 36, kEyesHeight = 12;
constexpr int kMouthWidth = 24, kMouthHeight = 16;
// Where the face lies in the head's picture.
constexpr float kFaceX = 32.0f, kFaceY = 50.0f, kFaceRadius = 28.0f;

// The coat from the shoulders down, the shirt front and the buttons; the left arm hangs, the
// right one hangs too or is raised to point up towards the tower.
Canvas StewardBody(bool pointing) {
  Canvas canvas(kBodyWidth, kBodyHeight);
  const float h = static_cast<float>(kBodyHeight);
  canvas.Paint([&](float x, float y) {
    const std::vector<Point> coat = {{28, 4}, {72, 4}, {86, 20}, {80, h - 4}, {20, h - 4}, {14, 20}};
    return Covered(Mix(kCoat, kCoatShade, y / h), Coverage(PolygonDistance(x, y, coat)));
  });
  canvas.Paint([&](float x, float y) {
    const std::vector<Point> shirt = {{40, 4}, {60, 4}, {50, 60}};
    return Covered(kShirt, Coverage(PolygonDistance(x, y, shirt)));
  });
  canvas.Paint([&](float x, float y) {
    float d = 1000.0f;
    for (float button = 72.0f; button < 150.0f; button += 24.0f) d = std::min(d, CircleDistance(x, y, 50, button, 2.5f));
    return Covered(kGold, Coverage(d));
  });
  const Point rightShoulder{80, 20};
  const Point rightHand = pointing ? Point{95, 4} : Point{90, 110};
  canvas.Paint([&](float x, float y) {
    const float left = CapsuleDistance(x, y, {20, 20}, {10, 110}, 7.0f);
    const float right = CapsuleDistance(x, y, rightShoulder, rightHand, 7.0f);
    return Covered(kCoatShade, Coverage(std::min(left, right)));
  });
  canvas.Paint([&](float x, float y) {
    const float hands = std::min(CircleDistance(x, y, 10, 114, 5.0f), CircleDistance(x, y, rightHand.x, rightHand.y, 4.5f));
    return Covered(kSkin, Coverage(hands));
  });
  return canvas;
}

// The head: grey hair and whiskers round a face without eyes or mouth (layers of their own).
Canvas StewardHead() {
  Canvas canvas(kHeadWidth, kHeadHeight);
  canvas.Paint([](float x, float y) {
    const float neck = RoundedBoxDistance(x, y, kFaceX, 88.0f, 10.0f, 10.0f, 3.0f);
    return Covered(kSkinShade, Coverage(neck));
  });
  canvas.Paint([](float x, float y) {
    const float hair = CircleDistance(x, y, kFaceX, kFaceY - 4.0f, kFaceRadius + 3.0f);
    return Covered(kHair, Coverage(hair));
  });
  canvas.Paint([](float x, float y) {
    const float face = CircleDistance(x, y, kFaceX, kFaceY + 4.0f, kFaceRadius - 2.0f);
    const float shade = Clamp01((x - kFaceX) / kFaceRadius * 0.5f + 0.2f);
    return Covered(Mix(kSkin, kSkinShade, shade), Coverage(face));
  });
  canvas.Paint([](float x, float y) {
    const float whiskers =
        std::min(CapsuleDistance(x, y, {8, 50}, {10, 72}, 4.0f), CapsuleDistance(x, y, {56, 50}, {54, 72}, 4.0f));
    return Covered(kHair, Coverage(whiskers));
  });
  canvas.Paint([](float x, float y) {
    return Covered(kSkinShade, Coverage(CapsuleDistance(x, y, {kFaceX, 46}, {kFaceX + 2, 58}, 2.5f)));
  });
  return canvas;
}

// The eyes, open (dark with a glint) or shut (two lids' lines).
Canvas StewardEyes(bool open) {
  Canvas canvas(kEyesWidth, kEyesHeight);
  const float centres[2] = {7.0f, 29.0f};
  canvas.Paint([&](float x, float y) {
    float d = 1000.0f;
    for (const float cx : centres) {
      d = std::min(d, open ? CircleDistance(x, y, cx, 6.0f, 3.5f) : CapsuleDistance(x, y, {cx - 4, 7}, {cx + 4, 7}, 0.9f));
    }
    return Covered(kEye, Coverage(d));
  });
  if (open) {
    canvas.Paint([&](float x, float y) {
      return Covered(kWhite, Coverage(std::min(CircleDistance(x, y, 8, 5, 1.0f), CircleDistance(x, y, 30, 5, 1.0f))));
    });
  }
  return canvas;
}

// Mouth `frame` of kStewardMouthFrames: closed lips, then wider and wider open.
Canvas StewardMouth(int frame) {
  Canvas canvas(kMouthWidth, kMouthHeight);
  const float open = 2.0f * static_cast<float>(frame);
  const float cx = kMouthWidth / 2.0f, cy = kMouthHeight / 2.0f;
  canvas.Paint([&](float x, float y) {
    const float lips = RoundedBoxDistance(x, y, cx, cy, 8.0f, 1.5f + open * 0.5f + 1.0f, 1.5f + open * 0.5f);
    return Covered(kLips, Coverage(lips));
  });
  if (frame > 0) {
    canvas.Paint([&](float x, float y) {
      const float inside = RoundedBoxDistance(x, y, cx, cy, 6.0f, open * 0.5f, open * 0.5f);
      return Covered(kMouthInside, Coverage(inside));
    });
  }
  return canvas;
}

// The speech bubble: paper with a gold edge, its tail at the left pointing to the speaker.
Canvas SpeechBubble() {
  constexpr int kWidth = 780, kHeight = 120;
  constexpr float kTailReach = 40.0f;
  Canvas canvas(kWidth, kHeight);
  const float w = static_cast<float>(kWidth), h = static_cast<float>(kHeight);
  canvas.Paint([&](float x, float y) {
    const float body = RoundedBoxDistance(x, y, (w + kTailReach) / 2, h / 2, (w - kTailReach) / 2 - 2, h / 2 - 2, 18);
    const std::vector<Point> tail = {{2, 44}, {kTailReach + 10, 30}, {kTailReach + 10, 66}};
    const float d = std::min(body, PolygonDistance(x, y, tail));
    return Covered(Mix(kBubblePaper, kGold, StrokeCoverage(d + 1.5f, 2.5f)), Coverage(d));
  });
  return canvas;
}

// An answer button: an opaque strip of the bubble's paper with its gold edge, so that the dark
// brown answer reads on it whatever the room shows behind; pointed at, the paper warms to gold.
Canvas AnswerButton(bool over) {
  constexpr int kWidth = 560, kHeight = 44;
  Canvas canvas(kWidth, kHeight);
  const Colour paper = over ? kAnswerPaperOver : kBubblePaper;
  canvas.Paint([&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, kWidth / 2.0f, kHeight / 2.0f, kWidth / 2.0f - 2, kHeight / 2.0f - 2, 10);
    return Covered(Mix(paper, kGold, StrokeCoverage(d + 1.5f, 2.5f)), Coverage(d));
  });
  return canvas;
}

}  // namespace

Colour StewardCoatColour() { return kCoat; }
Colour AnswerPaperColour() { return kBubblePaper; }

std::vector<Picture> DrawDialogPictures() {
  std::vector<Picture> pictures = {
      {"character/steward_body.png", StewardBody(false)},
      {"character/steward_body_point.png", StewardBody(true)},
      {"character/steward_head.png", StewardHead()},
      {"character/steward_eyes_open.png", StewardEyes(true)},
      {"character/steward_eyes_closed.png", StewardEyes(false)},
      {"ui_img/dialog_bubble.png", SpeechBubble()},
      {"ui_img/dialog_option.png", AnswerButton(false)},
      {"ui_img/dialog_option_over.png", AnswerButton(true)},
  };
  for (int frame = 0; frame < kStewardMouthFrames; ++frame) {
    pictures.push_back({"character/steward_mouth" + std::to_string(frame) + ".png", StewardMouth(frame)});
  }
  return pictures;
}

}  // namespace sample
