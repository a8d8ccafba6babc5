#include "tools/sample_content/bead_artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kBoardWood = Rgb(0x5A3A22);
const Colour kBoardDarkWood = Rgb(0x2A180C);
const Colour kBrass = Rgb(0xC8A050);
const Colour kDarkBrass = Rgb(0x6A4A18);

// A bead: a glossy ball of its colour with a pale highlight up on the left.
Canvas Bead(const Colour& colour) {
  Canvas canvas(kBeadSize, kBeadSize);
  const float c = kBeadSize * 0.5f;
  canvas.Paint([c, &colour](float x, float y) {
    const float d = CircleDistance(x, y, c, c, c - 2.0f);
    const float shade = std::hypot(x - c * 0.7f, y - c * 0.7f) / (c * 1.6f);
    const Colour ball = Mix(Mix(colour, kWhite, 0.25f), Mix(colour, kBlack, 0.45f), Clamp01(shade));
    return Covered(Mix(ball, kBlack, StrokeCoverage(d + 1, 2) * 0.6f), Coverage(d));
  });
  canvas.Paint([c](float x, float y) { return Covered(kWhite, 0.7f * Coverage(CircleDistance(x, y, c * 0.7f, c * 0.65f, 5))); });
  return canvas;
}

// The sign of the lever's mark (from 1) centred on (cx, cy), as a distance.
float MarkDistance(int lever, float x, float y, float cx, float cy) {
  const float r = kMarkRadius;
  if (lever == 1) return PolygonDistance(x, y, {{cx, cy - r}, {cx + r, cy + r * 0.8f}, {cx - r, cy + r * 0.8f}});
  if (lever == 2) return RoundedBoxDistance(x, y, cx, cy, r * 0.8f, r * 0.8f, 1.5f);
  return PolygonDistance(x, y, {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}});
}

// The lever's mark in its enamel with a dark brass rim, centred on (cx, cy).
void PaintMark(Canvas& canvas, int lever, float cx, float cy) {
  FillShape(canvas, [=](float x, float y) { return MarkDistance(lever, x, y, cx, cy); }, LeverMarkColour(lever),
            LeverMarkColour(lever), kDarkBrass, 1.5f);
}

// A lever: a brass handle with a round knob standing in a slot of its wooden base, on a plate
// that fills the lever's place, so that a click anywhere on it pulls the lever; the lever's mark
// beside the knob.
Canvas BeadLever(int lever) {
  const float w = static_cast<float>(kBeadLeverPlaces[0].width), h = static_cast<float>(kBeadLeverPlaces[0].height);
  Canvas canvas(kBeadLeverPlaces[0].width, kBeadLeverPlaces[0].height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 8); },
            Rgb(0x3A2414), Rgb(0x24160A), kDarkBrass, 2.0f);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w * 0.5f, h - 16, w * 0.5f - 8, 10, 4); },
            kBoardWood, kBoardDarkWood, Rgb(0x140804), 2.0f);
  FillShape(canvas, [=](float x, float y) { return CapsuleDistance(x, y, {w * 0.5f, h - 18}, {w * 0.5f - 10, 24}, 5); },
            kBrass, kDarkBrass, Rgb(0x3A2808), 1.5f);
  FillShape(canvas, [=](float x, float y) { return CircleDistance(x, y, w * 0.5f - 10, 18, 13); }, Rgb(0xE8C070),
            kDarkBrass, Rgb(0x3A2808), 2.0f);
  PaintMark(canvas, lever, static_cast<float>(kLeverMarkX), static_cast<float>(kLeverMarkY));
  return canvas;
}

// The board seen close: dark wood with a groove along the beads' row, a socket under each bead,
// and below the socket of each lever's bead that lever's mark.
Canvas BeadBoard() {
  const float w = static_cast<float>(kBeadBoardPlace.width), h = static_cast<float>(kBeadBoardPlace.height);
  const float rowY = static_cast<float>(kBeadRowY - kBeadBoardPlace.y);
  Canvas canvas(kBeadBoardPlace.width, kBeadBoardPlace.height);
  canvas.Paint([=](float x, float y) {
    const float outer = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 18);
    const float grain = Fractal(x / 80.0f, y / 10.0f, 3, 401);
    Colour wood = Mix(kBoardDarkWood, kBoardWood, 0.35f + 0.55f * grain);
    const float groove = std::fabs(y - rowY) - 3.0f;
    const float firstX = static_cast<float>(kFirstBeadX - kBeadBoardPlace.x);
    const float lastX = firstX + (kBeadCount - 1) * kBeadSpacing;
    if (x > firstX && x < lastX) wood = Mix(wood, kBoardDarkWood, Coverage(groove) * 0.8f);
    float socket = 1e9f;
    for (int i = 0; i < kBeadCount; ++i) socket = std::min(socket, CircleDistance(x, y, firstX + i * kBeadSpacing, rowY, kBeadSize * 0.5f + 4));
    wood = Mix(wood, Rgb(0x140804), Coverage(socket) * 0.7f);
    return Covered(Mix(wood, kDarkGold, StrokeCoverage(outer + 6, 2.0f)), Coverage(outer));
  });
  for (int lever = 1; lever <= kLeverCount; ++lever) {
    const int uid = kLeverTargets[lever - 1];
    PaintMark(canvas, lever, static_cast<float>(BeadCentreX(uid) - kBeadBoardPlace.x), rowY + kBeadMarkDrop);
  }
  return canvas;
}

// The beads of the board in the study: as the player finds them, and all of the colour that
// solves it.
constexpr int kStandingBeads[kBeadCount] = {1, 0, 1, 1, 1, 1, 0};
constexpr int kSolvedBeads[kBeadCount] = {2, 2, 2, 2, 2, 2, 2};

// The board as it stands in the study: a small easel-framed board with a row of coloured beads.
Canvas StudyBeadBoard(const int (&values)[kBeadCount]) {
  const float w = static_cast<float>(kStudyBeadBoardPlace.width), h = static_cast<float>(kStudyBeadBoardPlace.height);
  Canvas canvas(kStudyBeadBoardPlace.width, kStudyBeadBoardPlace.height);
  for (float legX : {30.0f, w - 30.0f}) {
    FillShape(canvas, [=](float x, float y) { return CapsuleDistance(x, y, {legX, 60}, {legX + (legX < w * 0.5f ? -12 : 12), h - 4}, 5); },
              kBoardWood, kBoardDarkWood, Rgb(0x140804), 1.5f);
  }
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w * 0.5f, 60, w * 0.5f - 6, 50, 8); },
            kBoardWood, kBoardDarkWood, Rgb(0x140804), 2.5f);
  for (int i = 0; i < kBeadCount; ++i) {
    const float bx = 36.0f + i * (w - 72.0f) / (kBeadCount - 1);
    const Colour colour = BeadColour(values[i]);
    canvas.Paint([=](float x, float y) { return Covered(colour, Coverage(CircleDistance(x, y, bx, 50, 10))); });
  }
  return canvas;
}

// The thread: a twisted linen cord across the picture's height, pale in its middle.
Canvas Thread() {
  Canvas canvas(kThreadWidth, kThreadWidth);
  const float c = kThreadWidth * 0.5f;
  canvas.Paint([c](float x, float y) {
    const float across = std::fabs(x - c) / c;
    const float twist = 0.15f * std::sin((x + y) * 1.2f);
    return Covered(Mix(ThreadColour(), Rgb(0x8A6A30), Clamp01(across * across + twist)), Coverage(std::fabs(x - c) - (c - 1.0f)));
  });
  return canvas;
}

Canvas AmberBeadIcon() {
  Canvas canvas(kIconSize, kIconSize);
  canvas.Draw(Bead(BeadColour(2)), (kIconSize - kBeadSize) / 2, (kIconSize - kBeadSize) / 2);
  return canvas;
}

}  // namespace

int BeadCentreX(int uid) { return kFirstBeadX + (uid - 1) * kBeadSpacing; }

Colour BeadColour(int value) {
  if (value == 0) return Rgb(0xC8283A);
  if (value == 1) return Rgb(0x2A9A4A);
  return Rgb(0xF0A020);
}

Colour LeverMarkColour(int lever) {
  if (lever == 1) return Rgb(0x3A8AE8);
  if (lever == 2) return Rgb(0xB070F0);
  return Rgb(0xE8E8F4);
}

Colour ThreadColour() { return Rgb(0xF8ECC8); }

std::vector<Picture> DrawBeadPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/study_bead_board.png", StudyBeadBoard(kStandingBeads)});
  pictures.push_back({"rooms/study_bead_board_done.png", StudyBeadBoard(kSolvedBeads)});
  pictures.push_back({"rooms/bead_board.png", BeadBoard()});
  for (int value = 0; value < kBeadColours; ++value) {
    pictures.push_back({"rooms/bead" + std::to_string(value) + ".png", Bead(BeadColour(value))});
  }
  for (int lever = 1; lever <= kLeverCount; ++lever) {
    pictures.push_back({"rooms/bead_lever" + std::to_string(lever) + ".png", BeadLever(lever)});
  }
  pictures.push_back({"rooms/bead_thread.png", Thread()});
  pictures.push_back({"ui_img/items/icon_amber_bead_lg.png", AmberBeadIcon()});
  return pictures;
}

}  // namespace sample
