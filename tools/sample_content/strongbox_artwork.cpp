/*
 * Draws the strongbox pictures pixel by pixel and returns them with their paths.
 * DrawStrongboxPictures is the entry: it calls one helper per picture, and each helper fills a
 * canvas sized by the header's places or by the icon size and hands it back. The dial, the digit
 * windows and the plate take their digits from SegmentDigitDistance, so its segment table decides
 * how numbers look in all three. The helpers share constants but no changing state; within a
 * helper the order of painting matters, as later shapes cover earlier ones.
 */
#include "tools/sample_content/strongbox_artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kBoxSteel = Rgb(0x5A6068);
const Colour kBoxDarkSteel = Rgb(0x262A30);
const Colour kBoxRivet = Rgb(0x9AA0A8);
const Colour kBoxBrass = Rgb(0xC8A050);
const Colour kBoxDarkBrass = Rgb(0x6A4A18);
const Colour kBoxSilver = Rgb(0xD8DCE4);

// The segments a … g of each digit, as bits from a (bit 0) to g (bit 6).
constexpr unsigned kBoxSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// A plate of riveted steel with a darker rim.
Canvas StrongboxSteel(int width, int height, float radius) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  Canvas canvas(width, height);
  canvas.Paint([=](float x, float y) {
    const float outer = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, radius);
    const float grain = Fractal(x / 120.0f, y / 60.0f, 3, 733);
    Colour steel = Mix(kBoxDarkSteel, kBoxSteel, 0.45f + 0.45f * grain);
    steel = Mix(steel, kBlack, StrokeCoverage(outer + 8, 4.0f) * 0.6f);
    return Covered(steel, Coverage(outer));
  });
  for (float rx : {16.0f, w - 16.0f}) {
    for (float ry : {16.0f, h - 16.0f}) {
      FillShape(canvas, [=](float x, float y) { return CircleDistance(x, y, rx, ry, 6); }, kBoxRivet, kBoxDarkSteel, kBlack, 1.0f);
    }
  }
  return canvas;
}

// The safe dial: a knurled silver ring round a dark face with ten ticks, the top mark above it
// and the number the dial points at in a small window under the mark.
Canvas StrongboxDial(int number) {
  const float s = static_cast<float>(kStrongboxDialPlace.width), c = s * 0.5f;
  Canvas canvas(kStrongboxDialPlace.width, kStrongboxDialPlace.height);
  // The cast keeps the division from being done in integers, which would give 0 for each number
  // from 0 to 9. Number 3 gives three tenths of a turn, 108 degrees.
  const float turn = static_cast<float>(number) / kStrongboxPositions * 2.0f * kPi;
  canvas.Paint([=](float x, float y) {
    const float r = std::hypot(x - c, y - c);
    const float angle = std::atan2(y - c, x - c);
    // A whole number of ridges round the circle lets the pattern meet itself at the left, where
    // atan2 jumps from pi to -pi.
    const float knurl = 0.5f + 0.5f * std::sin(angle * 60.0f);
    Colour colour = Mix(Mix(kBoxSilver, kBoxDarkSteel, 0.5f * knurl), Rgb(0x1A1C20), Coverage(r - (c - 22)));
    // The ticks turn with the dial: tick n stands at the top when the dial shows n.
    for (int tick = 0; tick < kStrongboxPositions; ++tick) {
      // Angle 0 points right and y grows downwards, so the quarter turn taken off brings the shown
      // number to the top. With number 3, tick 3 lies at 108 - 108 - 90 = -90 degrees, the top,
      // and tick 4 at -54, clockwise of it.
      const float a = (static_cast<float>(tick) / kStrongboxPositions) * 2.0f * kPi - turn - kPi * 0.5f;
      const Point inner{c + std::cos(a) * (c - 46), c + std::sin(a) * (c - 46)};
      const Point outer{c + std::cos(a) * (c - 28), c + std::sin(a) * (c - 28)};
      colour = Mix(colour, kBoxSilver, Coverage(CapsuleDistance(x, y, inner, outer, tick == 0 ? 4.0f : 2.0f)));
    }
    return Covered(colour, Coverage(r - (c - 2)));
  });
  // The fixed top mark and the window with the number.
  FillShape(canvas, [=](float x, float y) { return PolygonDistance(x, y, {{c - 9, 2}, {c + 9, 2}, {c, 18}}); }, Rgb(0xE83A2A),
            Rgb(0x8A1A10), kBlack, 1.0f);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, c, c, 26, 36, 4); }, Rgb(0x101214),
            Rgb(0x101214), kBoxSilver, 2.0f);
  canvas.Paint([=](float x, float y) {
    // The 32 by 52 digit box is centred in the 52 by 72 window, 10 pixels clear on each side.
    // Being painted after the ticks and without the turn, it stays upright in every position.
    return Covered(kBoxSilver, Coverage(SegmentDigitDistance(number, x - (c - 16), y - (c - 26), 32, 52, 3.5f)));
  });
  return canvas;
}

// A digit window: the dark glass, and the digit's segments lit in amber (none for the blank).
Canvas StrongboxWindow(int digit) {
  // The first place gives the size for all the windows, so the three places must stay equally
  // large for one picture to serve each of them.
  const ItemPlace& place = kStrongboxDigitPlaces[0];
  const float w = static_cast<float>(place.width), h = static_cast<float>(place.height);
  Canvas canvas(place.width, place.height);
  canvas.Paint([=](float x, float y) {
    const float outer = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 4);
    Colour colour = Mix(StrongboxWindowColour(), kBoxDarkBrass, StrokeCoverage(outer + 3, 3.0f));
    if (digit >= 0) {
      // The digit's box is 70 high and starts at 10, so the middle segment lies at 10 + 35 = 45,
      // half the window's height. Digits 0, 1 and 7 leave that segment dark.
      colour = Mix(colour, StrongboxDigitColour(), Coverage(SegmentDigitDistance(digit, x - 10, y - 10, w - 20, h - 20, 5.0f)));
    }
    return Covered(colour, Coverage(outer));
  });
  return canvas;
}

// The brass plate engraved with the combination, its numbers parted by dots.
Canvas StrongboxPlate() {
  const float w = static_cast<float>(kStrongboxPlatePlace.width), h = static_cast<float>(kStrongboxPlatePlace.height);
  Canvas canvas(kStrongboxPlatePlace.width, kStrongboxPlatePlace.height);
  FillShape(canvas, [=](float x, float y) { return RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 8); },
            Rgb(0xE8C878), kBoxBrass, kBoxDarkBrass, 2.5f);
  canvas.Paint([=](float x, float y) {
    float d = 1e9f;
    for (int i = 0; i < kStrongboxDigits; ++i) {
      // The numbers start at 30, 94 and 158, each 30 wide. The gap from 60 to 94 has its middle at
      // 77, which is the second number's left less 17, where the dot goes.
      const float left = 30.0f + i * 64.0f;
      d = std::min(d, SegmentDigitDistance(kStrongboxCombination[i], x - left, y - 16, 30, 48, 3.0f));
      if (i > 0) d = std::min(d, CircleDistance(x, y, left - 17, h * 0.5f, 3.5f));
    }
    return Covered(kBoxDarkBrass, Coverage(d));
  });
  return canvas;
}

// The strongbox as it stands in the study: a squat iron box on feet with its dial and handle.
Canvas StudyStrongboxPicture() {
  const float w = static_cast<float>(kStudyStrongboxPlace.width), h = static_cast<float>(kStudyStrongboxPlace.height);
  // The body is 12 pixels shorter than the whole picture, which leaves the feet showing below it.
  Canvas canvas = StrongboxSteel(kStudyStrongboxPlace.width, kStudyStrongboxPlace.height - 12, 10);
  Canvas whole(kStudyStrongboxPlace.width, kStudyStrongboxPlace.height);
  for (float fx : {18.0f, w - 30.0f}) {
    FillShape(whole, [=](float x, float y) { return RoundedBoxDistance(x, y, fx + 6, h - 8, 8, 8, 2); }, kBoxDarkSteel, kBlack, kBlack, 1.0f);
  }
  // Drawn after the feet, so that the body hides their tops.
  whole.Draw(canvas, 0, 0);
  FillShape(whole, [=](float x, float y) { return CircleDistance(x, y, w * 0.38f, h * 0.45f, 26); }, kBoxSilver, kBoxSteel, kBlack, 2.0f);
  FillShape(whole, [=](float x, float y) { return CapsuleDistance(x, y, {w * 0.72f, h * 0.3f}, {w * 0.72f, h * 0.6f}, 5); }, kBoxBrass,
            kBoxDarkBrass, kBlack, 1.5f);
  return whole;
}

// The strongbox standing open and empty: its dark inside, and the door swung out to the right.
Canvas StudyStrongboxOpen() {
  const float w = static_cast<float>(kStudyStrongboxPlace.width), h = static_cast<float>(kStudyStrongboxPlace.height);
  // Starts from the closed box; the dark opening painted next must stay large enough to cover the
  // dial and the handle.
  Canvas whole = StudyStrongboxPicture();
  FillShape(whole, [=](float x, float y) { return RoundedBoxDistance(x, y, w * 0.46f, h * 0.45f, w * 0.36f, h * 0.33f, 3); },
            Rgb(0x0C0A08), Rgb(0x1C1814), kBlack, 1.5f);
  FillShape(whole, [=](float x, float y) {
    return PolygonDistance(x, y, {{w * 0.84f, h * 0.1f}, {w - 2, h * 0.02f}, {w - 2, h * 0.9f}, {w * 0.84f, h * 0.8f}});
  }, kBoxSteel, kBoxDarkSteel, kBlack, 1.5f);
  return whole;
}

// The bell's dome and flared body are joined by the smaller of two distances, so one outline runs
// round both. The clapper comes second and overlaps the rim slightly. Only the horizontal
// positions follow kIconSize; the heights are fixed pixels.
Canvas StrongboxBellIcon() {
  Canvas canvas(kIconSize, kIconSize);
  const float c = kIconSize * 0.5f;
  FillShape(canvas, [c](float x, float y) {
    const float body = PolygonDistance(x, y, {{c - 14, 22}, {c + 14, 22}, {c + 30, 72}, {c - 30, 72}});
    return std::min(body, CircleDistance(x, y, c, 24, 14));
  }, kWhite, kBoxSilver, Rgb(0x6A7080), 2.0f);
  FillShape(canvas, [c](float x, float y) { return CircleDistance(x, y, c, 78, 7); }, kBoxSilver, Rgb(0x8A90A0), kBlack, 1.0f);
  return canvas;
}

}  // namespace

float SegmentDigitDistance(int digit, float x, float y, float width, float height, float thickness) {
  // Guards the table below; the huge distance leaves nothing covered, so such a digit is simply
  // not drawn.
  if (digit < 0 || digit > 9) return 1e9f;
  // The ends are drawn in by the thickness to keep the strokes inside the box. A 40 by 70 box with
  // thickness 5 gives l 5, r 35, t 5, m 35 and b 65.
  const float l = thickness, r = width - thickness, t = thickness, m = height * 0.5f, b = height - thickness;
  // The rows must keep the order a to g of the bits in kBoxSegments: top, upper right, lower
  // right, bottom, lower left, upper left, middle. Digit 7 is 0x07, so it lights the first three.
  const Point ends[7][2] = {{{l, t}, {r, t}}, {{r, t}, {r, m}}, {{r, m}, {r, b}}, {{l, b}, {r, b}},
                            {{l, m}, {l, b}}, {{l, t}, {l, m}}, {{l, m}, {r, m}}};
  float d = 1e9f;
  for (int segment = 0; segment < 7; ++segment) {
    if ((kBoxSegments[digit] >> segment) & 1u) d = std::min(d, CapsuleDistance(x, y, ends[segment][0], ends[segment][1], thickness));
  }
  return d;
}

// Gives the bare name; DrawStrongboxPictures adds the folder and the extension.
std::string StrongboxDialImage(int number) {
  char name[32];
  std::snprintf(name, sizeof(name), "strongbox_dial_%03d", number + 1);
  return name;
}

Colour StrongboxDigitColour() { return Rgb(0xFFB830); }

Colour StrongboxWindowColour() { return Rgb(0x14100A); }

std::vector<Picture> DrawStrongboxPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/study_strongbox.png", StudyStrongboxPicture()});
  pictures.push_back({"rooms/study_strongbox_done.png", StudyStrongboxOpen()});
  pictures.push_back({"rooms/strongbox_front.png", StrongboxSteel(kStrongboxFrontPlace.width, kStrongboxFrontPlace.height, 18)});
  // One loop serves both sets because the dial's positions and the digits are both 0 to 9. A
  // position past 9 would yield a window without a digit.
  for (int number = 0; number < kStrongboxPositions; ++number) {
    pictures.push_back({"rooms/" + StrongboxDialImage(number) + ".png", StrongboxDial(number)});
    pictures.push_back({"rooms/strongbox_num" + std::to_string(number) + ".png", StrongboxWindow(number)});
  }
  pictures.push_back({"rooms/strongbox_num_blank.png", StrongboxWindow(-1)});
  pictures.push_back({"rooms/strongbox_plate.png", StrongboxPlate()});
  pictures.push_back({"ui_img/items/icon_silver_bell_lg.png", StrongboxBellIcon()});
  return pictures;
}

}  // namespace sample
