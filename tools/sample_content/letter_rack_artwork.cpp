/*
 * Draws the letter puzzle's pictures: the rack in two sizes, the desk and the letters. One
 * function paints both racks from the same screen places, scaled, so that the small one in the
 * hall matches the close one. Seal numbers 0, 1 and 2 tie the parts together: they stand for a
 * pigeonhole, a wax colour and a word in a letter's name, and halving a letter's index gives its
 * seal.
 */
#include "tools/sample_content/letter_rack_artwork.h"

#include <algorithm>
#include <cmath>

#include "tools/sample_content/palette.h"

namespace sample {
namespace {

const Colour kLetterRackWood = Rgb(0x7A5030);
const Colour kLetterRackDarkWood = Rgb(0x2E1A0C);
const Colour kLetterWall = Rgb(0x3A2E26);
const Colour kLetterDeskWood = Rgb(0x5A3A20);
// Must keep the order of SealColour and kPigeonholePlaces, as one seal number serves all three.
const char* const kLetterSealNames[kPigeonholeCount] = {"red", "green", "blue"};

// The desk seen close: the wall behind the rack down to the desk's edge, the desk's top below.
Canvas LetterDeskPicture() {
  // In the picture's own pixels: 76 + 380 puts the edge at y = 456 on the screen, 30 below the
  // rack's foot at 426 and above the highest letters at 480.
  const float edge = 380.0f;
  Canvas canvas(kLetterDeskPlace.width, kLetterDeskPlace.height);
  canvas.Paint([=](float x, float y) {
    const float grain = Fractal(x / 140.0f, y / 14.0f, 3, 881);
    if (y < edge) return Mix(kLetterWall, kBlack, 0.2f + 0.2f * grain);
    return Mix(Mix(kLetterRackDarkWood, kLetterDeskWood, 0.4f + 0.5f * grain), kBlack, StrokeCoverage(y - edge - 3, 3.0f) * 0.7f);
  });
  return canvas;
}

// The rack: a wooden case with three dark openings, a wax seal of each hole's colour below it.
// Drawn at the close rack's size or scaled down to the given width.
Canvas LetterRackPicture(int width) {
  const float scale = static_cast<float>(width) / kLetterRackPlace.width;
  // For the hall, 330 * 200 / 700 is about 94.3, which rounds to the 94 pixels of
  // kHallLetterRackPlace.
  const int height = static_cast<int>(std::lround(kLetterRackPlace.height * scale));
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  Canvas canvas(width, height);
  canvas.Paint([=](float x, float y) {
    const float outer = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 10 * scale);
    const float grain = Fractal(x / (80.0f * scale), y / (10.0f * scale), 3, 419);
    Colour wood = Mix(kLetterRackDarkWood, kLetterRackWood, 0.35f + 0.55f * grain);
    for (int i = 0; i < kPigeonholeCount; ++i) {
      const ItemPlace& hole = kPigeonholePlaces[i];
      // The holes are given in screen positions, so the rack's corner is taken off before scaling:
      // at full size the first opening starts at (30, 30).
      const float hx = (hole.x - kLetterRackPlace.x) * scale, hy = (hole.y - kLetterRackPlace.y) * scale;
      const float d = RoundedBoxDistance(x, y, hx + hole.width * scale * 0.5f, hy + hole.height * scale * 0.5f,
                                         hole.width * scale * 0.5f, hole.height * scale * 0.5f, 2);
      wood = Mix(wood, Rgb(0x120A06), Coverage(d));
      const float seal = CircleDistance(x, y, hx + hole.width * scale * 0.5f, hy + (hole.height + 30) * scale, 14 * scale);
      wood = Mix(wood, SealColour(i), Coverage(seal));
    }
    return Covered(wood, Coverage(outer));
  });
  return canvas;
}

// A letter: a folded sheet of paper with its flap's lines and a wax seal of its colour.
Canvas LetterPicture(int seal) {
  const float w = static_cast<float>(kLetterWidth), h = static_cast<float>(kLetterHeight);
  Canvas canvas(kLetterWidth, kLetterHeight);
  canvas.Paint([=](float x, float y) {
    const float sheet = RoundedBoxDistance(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 2, h * 0.5f - 2, 3);
    const float flap = std::min(CapsuleDistance(x, y, {4, 4}, {w * 0.5f, h * 0.55f}, 0.8f),
                                CapsuleDistance(x, y, {w - 4, 4}, {w * 0.5f, h * 0.55f}, 0.8f));
    Colour paper = Mix(kPaper, kInk, Coverage(flap) * 0.5f);
    paper = Mix(paper, kInk, StrokeCoverage(sheet + 1, 1.0f) * 0.6f);
    // Painted after the flap's lines, so that the wax covers the point where they meet.
    paper = Mix(paper, SealColour(seal), Coverage(CircleDistance(x, y, w * 0.5f, h * 0.55f, 12)));
    return Covered(paper, Coverage(sheet));
  });
  return canvas;
}

}  // namespace

// Index 3 gives "letter_green_2": 3 / 2 is seal 1 and 3 % 2 + 1 is 2. The index must lie from 0 to
// 5, as its half picks straight from the name table.
std::string LetterName(int index) {
  return std::string("letter_") + kLetterSealNames[index / 2] + "_" + std::to_string(index % 2 + 1);
}

Colour SealColour(int seal) {
  if (seal == 0) return Rgb(0xC02030);
  if (seal == 1) return Rgb(0x20A040);
  return Rgb(0x2050D0);
}

std::vector<Picture> DrawLetterRackPictures() {
  std::vector<Picture> pictures;
  pictures.push_back({"rooms/hall_letter_rack.png", LetterRackPicture(kHallLetterRackPlace.width)});
  pictures.push_back({"rooms/letter_desk.png", LetterDeskPicture()});
  pictures.push_back({"rooms/letter_rack.png", LetterRackPicture(kLetterRackPlace.width)});
  for (int i = 0; i < kLetterCount; ++i) pictures.push_back({"rooms/" + LetterName(i) + ".png", LetterPicture(i / 2)});
  return pictures;
}

}  // namespace sample
